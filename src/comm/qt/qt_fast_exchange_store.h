#pragma once

#include <QString>

#include "comm/fast_exchange_store.h"

// The user's choice of fast exchange in the toolkit's settings store, an ini file in the user's
// configuration folder (~/.config/tavrel/exchange.ini: fast, turnaroundMs, replyAllowanceMs),
// read at every call so that every window sees a choice made in another.
class QtFastExchangeStore : public FastExchangeStore {
 public:
  QtFastExchangeStore();                          // the user's store
  explicit QtFastExchangeStore(QString iniFile);  // a store of its own, for tests

  bool fastChosen() const override;
  bool setFastChosen(bool on) override;
  FastExchangeSettings settings() const override;

 private:
  QString iniFile_;  // empty: the user's store
};

FastExchangeStore& UserFastExchangeStore();
