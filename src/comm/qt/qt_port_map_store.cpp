/*
 * Keeps the mapping from COM numbers to device paths in an ini file through QSettings, building a
 * fresh QSettings for every read and write so that nothing is cached between calls. Each access
 * first asks problem(), which refuses a path that is not a regular file: saved() then returns
 * empty and save() fails without touching the file. The process-wide store and adapter enumeration
 * are function-local statics, built at their first call.
 */
#include "comm/qt/qt_port_map_store.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <memory>

#include "comm/qt/qt_serial_adapters.h"
#include "core/text_file.h"

namespace {

// Where the toolkit keeps the user's settings of organisation "tavrel", application "ports".
QString UserIniFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         "/tavrel/ports.ini";
}

std::unique_ptr<QSettings> OpenStore(const QString& iniFile) {
  return std::make_unique<QSettings>(iniFile, QSettings::IniFormat);
}

// The key is the COM number's name inside the "ports" group of the ini file.
QString KeyOf(int comNumber) { return QString::fromStdString("ports/" + ComName(comNumber)); }

}  // namespace

QtPortMapStore::QtPortMapStore() : iniFile_(UserIniFile()) {}

QtPortMapStore::QtPortMapStore(QString iniFile) : iniFile_(std::move(iniFile)) {}

// An empty result means either no saved mapping or a refused file; the two are told apart only by
// problem().
std::string QtPortMapStore::saved(int comNumber) const {
  if (!problem().empty()) return {};
  return OpenStore(iniFile_)->value(KeyOf(comNumber)).toString().toStdString();
}

bool QtPortMapStore::save(int comNumber, const std::string& device) {
  if (!problem().empty()) return false;
  const std::unique_ptr<QSettings> store = OpenStore(iniFile_);
  // An empty device removes the key instead of storing an empty value, so saved() reads empty
  // either way.
  if (device.empty()) {
    store->remove(KeyOf(comNumber));
  } else {
    store->setValue(KeyOf(comNumber), QString::fromStdString(device));
  }
  // sync() writes at once, so status() reports this write's errors; true only for NoError.
  store->sync();
  return store->status() == QSettings::NoError;
}

// The path is encoded as the file system sees it, and a refusal reads as "path: reason".
std::string QtPortMapStore::problem() const {
  const std::string path = QFile::encodeName(iniFile_).toStdString();
  const FileError error = RefuseIfNotRegularFile(path);
  return error ? path + ": " + FileErrorText(error, 0) : std::string();
}

PortMapStore& UserPortMapStore() {
  static QtPortMapStore store;
  return store;
}

SerialAdapterEnumerator& SystemSerialAdapters() {
  static QtSerialAdapters adapters;
  return adapters;
}
