/*
 * Keeps the fast exchange choice and its two timings in an ini file: a file named for tests, or
 * the user's tavrel/exchange store. Each call opens a fresh QSettings, so a read sees what another
 * window wrote. setFastChosen syncs at once and reports a failed write through the store's status.
 */
#include "comm/qt/qt_fast_exchange_store.h"

#include <QSettings>
#include <memory>

namespace {

std::unique_ptr<QSettings> OpenStore(const QString& iniFile) {
  if (!iniFile.isEmpty()) return std::make_unique<QSettings>(iniFile, QSettings::IniFormat);
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "tavrel",
                                     "exchange");
}

// A value the user may have edited by hand: anything but a number in range keeps the default.
int Milliseconds(const QSettings& store, const char* key, int fallback) {
  bool ok = false;
  const int value = store.value(key).toInt(&ok);
  // Only 0 to 10000 ms is taken; a text such as "abc", or -5, keeps the default.
  return ok && value >= 0 && value <= 10000 ? value : fallback;
}

}  // namespace

QtFastExchangeStore::QtFastExchangeStore() = default;

QtFastExchangeStore::QtFastExchangeStore(QString iniFile) : iniFile_(std::move(iniFile)) {}

bool QtFastExchangeStore::fastChosen() const {
  return OpenStore(iniFile_)->value("exchange/fast", false).toBool();
}

bool QtFastExchangeStore::setFastChosen(bool on) {
  const std::unique_ptr<QSettings> store = OpenStore(iniFile_);
  store->setValue("exchange/fast", on);
  store->sync();
  return store->status() == QSettings::NoError;
}

FastExchangeSettings QtFastExchangeStore::settings() const {
  const std::unique_ptr<QSettings> store = OpenStore(iniFile_);
  const FastExchangeSettings defaults;
  return {Milliseconds(*store, "exchange/turnaroundMs", defaults.turnaroundMs),
          Milliseconds(*store, "exchange/replyAllowanceMs", defaults.replyAllowanceMs)};
}

FastExchangeStore& UserFastExchangeStore() {
  // A single store for the program, made on first use.
  static QtFastExchangeStore store;
  return store;
}
