/*
 * Lists the serial adapters that QSerialPortInfo reports, sorted by device path. Each adapter gets
 * as its stable name the first link, by name, in the stable-name folder that leads to the same
 * device. It is marked busy when another process holds it open, which is found by reading the fd
 * links under /proc, so no device is opened. resolve() makes every path canonical, so that links,
 * relative names and /proc link targets all compare as equal strings.
 */
#include "comm/qt/qt_serial_adapters.h"

#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <algorithm>
#include <filesystem>
#include <set>

namespace {

namespace fs = std::filesystem;

bool IsNumber(const std::string& name) {
  return !name.empty() &&
         std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Walks every numeric /proc entry except this process's own and reads each fd link. A target that
// is exactly one of the wanted strings is kept. The set makes the result sorted and free of
// duplicates: two processes holding /dev/ttyUSB0 yield it once.
std::vector<std::string> DevicesHeldByOthers(const std::vector<std::string>& devices) {
  std::set<std::string> held;
  // With nothing wanted, /proc is not scanned at all.
  if (devices.empty()) return {};
  const std::set<std::string> wanted(devices.begin(), devices.end());
  const std::string self = std::to_string(::getpid());
  std::error_code error;
  // If /proc cannot be listed, the error code leaves the iterator at its end and the result is
  // empty.
  for (const fs::directory_entry& process : fs::directory_iterator("/proc", error)) {
    const std::string pid = process.path().filename().string();
    // Non-numeric entries such as "self" are not processes; skipping this process's pid keeps the
    // program's own open port from counting as busy.
    if (!IsNumber(pid) || pid == self) continue;
    std::error_code fdError;  // a process that is gone or not ours is skipped
    for (const fs::directory_entry& fd : fs::directory_iterator(process.path() / "fd", fdError)) {
      std::error_code linkError;
      const fs::path target = fs::read_symlink(fd.path(), linkError);
      // Only an exact string match counts, so callers must pass canonical paths; a link name would
      // never match a fd target.
      if (!linkError && wanted.count(target.string())) held.insert(target.string());
    }
  }
  return {held.begin(), held.end()};
}

QtSerialAdapters::QtSerialAdapters(QString stableNameFolder)
    : stableNameFolder_(std::move(stableNameFolder)) {}

std::string QtSerialAdapters::resolve(const std::string& path) {
  // A relative path is taken from the working directory; canonicalFilePath follows every link.
  const QString absolute = QDir::current().absoluteFilePath(QString::fromStdString(path));
  return QFileInfo(absolute).canonicalFilePath().toStdString();  // empty when nothing is there
}

bool QtSerialAdapters::isCharacterDevice(const std::string& device) {
  std::error_code error;
  // The error_code overload turns a missing path into false instead of throwing.
  return fs::is_character_file(device, error);
}

std::vector<SerialAdapter> QtSerialAdapters::adapters() {
  std::vector<SerialAdapter> found;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    SerialAdapter adapter;
    adapter.device = info.systemLocation().toStdString();
    adapter.description = info.description().toStdString();
    adapter.manufacturer = info.manufacturer().toStdString();
    adapter.serialNumber = info.serialNumber().toStdString();
    if (info.hasVendorIdentifier()) adapter.vendorId = info.vendorIdentifier();
    if (info.hasProductIdentifier()) adapter.productId = info.productIdentifier();
    found.push_back(std::move(adapter));
  }
  // Sorting by device path gives the stable order that the enumerator promises.
  std::sort(found.begin(), found.end(),
            [](const SerialAdapter& a, const SerialAdapter& b) { return a.device < b.device; });

  // The first link (by name) that leads to an adapter is its stable name.
  const QDir folder(stableNameFolder_);
  for (const QFileInfo& link :
       folder.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
    const std::string target = link.canonicalFilePath().toStdString();
    for (SerialAdapter& adapter : found) {
      // The empty check keeps the first link found; later links to the same device are ignored.
      if (adapter.stableName.empty() && resolve(adapter.device) == target)
        adapter.stableName = link.absoluteFilePath().toStdString();
    }
  }

  std::vector<std::string> devices;
  // Canonical paths are passed so that they compare with the targets read from /proc.
  for (const SerialAdapter& adapter : found) devices.push_back(resolve(adapter.device));
  const std::vector<std::string> held = DevicesHeldByOthers(devices);
  for (SerialAdapter& adapter : found) {
    adapter.busy = std::find(held.begin(), held.end(), resolve(adapter.device)) != held.end();
  }
  return found;
}
