#include "comm/qt/qt_port_map_store.h"

#include <QSettings>
#include <memory>

#include "comm/qt/qt_serial_adapters.h"

namespace {

std::unique_ptr<QSettings> OpenStore(const QString& iniFile) {
  if (!iniFile.isEmpty()) return std::make_unique<QSettings>(iniFile, QSettings::IniFormat);
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "tavrel", "ports");
}

QString KeyOf(int comNumber) { return QString::fromStdString("ports/" + ComName(comNumber)); }

}  // namespace

QtPortMapStore::QtPortMapStore() = default;

QtPortMapStore::QtPortMapStore(QString iniFile) : iniFile_(std::move(iniFile)) {}

std::string QtPortMapStore::saved(int comNumber) const {
  return OpenStore(iniFile_)->value(KeyOf(comNumber)).toString().toStdString();
}

bool QtPortMapStore::save(int comNumber, const std::string& device) {
  const std::unique_ptr<QSettings> store = OpenStore(iniFile_);
  if (device.empty()) {
    store->remove(KeyOf(comNumber));
  } else {
    store->setValue(KeyOf(comNumber), QString::fromStdString(device));
  }
  store->sync();
  return store->status() == QSettings::NoError;
}

PortMapStore& UserPortMapStore() {
  static QtPortMapStore store;
  return store;
}

SerialAdapterEnumerator& SystemSerialAdapters() {
  static QtSerialAdapters adapters;
  return adapters;
}
