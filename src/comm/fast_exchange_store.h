#pragma once

#include "comm/fast_exchange_settings.h"

// Where the user's choice of fast exchange is remembered: per user, in the toolkit's settings
// store in the program (beside the port mapping), a fake in tests; never in a parameter or
// environment file, whose formats know nothing of it.
class FastExchangeStore {
 public:
  virtual ~FastExchangeStore() = default;
  virtual bool fastChosen() const = 0;
  // False when the store could not be written.
  virtual bool setFastChosen(bool on) = 0;
  // The turnaround and reply allowance (the defaults unless the user's store says otherwise).
  virtual FastExchangeSettings settings() const = 0;
};
