#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sim/drive_config.h"

// The times of a real line on a line that has none (a pseudo-terminal passes bytes at once): a
// character takes 10 bits of the baud rate in each direction, a request reaches the drive only
// when its last character has, and the drive's answer starts a turnaround after that and goes
// out one character after the other. Times are in ms of the caller's clock, handed in.
class WirePacing {
 public:
  WirePacing(int baud, int turnaroundMs);

  double characterMs() const { return characterMs_; }

  // The moment the last of `count` characters that the program wrote at `nowMs` has arrived:
  // characters written while earlier ones are still on the line queue behind them.
  std::int64_t arrival(std::size_t count, std::int64_t nowMs);

  // The drive's replies spread over its output line: each character due when the one before
  // has gone out, the first a turnaround after the reply's own time.
  std::vector<Reply> pace(const std::vector<Reply>& replies);

 private:
  double characterMs_;
  int turnaroundMs_;
  double inputFreeAt_ = 0;   // when the last character written so far has arrived
  double outputFreeAt_ = 0;  // when the last character due so far has gone out
};
