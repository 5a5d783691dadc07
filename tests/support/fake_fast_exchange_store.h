#pragma once

#include "comm/fast_exchange_store.h"

// The user's choice of fast exchange in memory, so that window tests never touch the user's.
class FakeFastExchangeStore : public FastExchangeStore {
 public:
  bool fastChosen() const override { return chosen; }
  bool setFastChosen(bool on) override {
    chosen = on;
    ++saves;
    return true;
  }
  FastExchangeSettings settings() const override { return stored; }

  bool chosen = false;
  int saves = 0;
  FastExchangeSettings stored;
};
