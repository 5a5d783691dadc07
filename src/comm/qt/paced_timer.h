#pragma once

#include <QElapsedTimer>
#include <cstdint>
#include <optional>

#include "comm/serial_port.h"

class QTimer;

// What drives an engine on the event loop, for the windows and tavrel-cli alike. In the tick
// pacing the engine's timer fires every 100 ms. In fast exchange it fires when the engine has
// something to do: at the deadline the engine names after each step (armFor), at once when
// characters arrive on its port, and at the latest a tick later (what the user asked meanwhile,
// a window waiting for the line). The engine's clock is nowMs().
class PacedTimer {
 public:
  PacedTimer(QTimer& timer, SerialPort& port);
  ~PacedTimer();
  PacedTimer(const PacedTimer&) = delete;
  PacedTimer& operator=(const PacedTimer&) = delete;

  void setFast(bool fast);
  bool fast() const { return fast_; }
  // The time handed to the engine in fast exchange, in ms since the timer was made.
  std::int64_t nowMs() const { return clock_.elapsed(); }
  // After a step in fast exchange: the timer fires at `deadline` (the engine's clock) or a tick
  // from now, whichever comes first. Nothing in the tick pacing.
  void armFor(std::optional<std::int64_t> deadline);

 private:
  QTimer& timer_;
  SerialPort& port_;
  QElapsedTimer clock_;
  bool fast_ = false;
};
