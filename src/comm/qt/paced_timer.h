#pragma once

#include <QElapsedTimer>
#include <cstdint>
#include <functional>
#include <optional>

#include "comm/serial_port.h"

class QTimer;

// What drives an engine on the event loop, for the windows and tavrel-cli alike. In the tick
// pacing the engine's timer fires every 100 ms. In fast exchange it fires when the engine has
// something to do: at the deadline the engine names (asked after each step, and again when
// characters arrive on its port: a complete answer is due at once, a part of one only at its
// deadline), and at the latest a tick later (what the user asked meanwhile, a window waiting for
// the line). The engine's clock is nowMs().
class PacedTimer {
 public:
  using Deadline = std::function<std::optional<std::int64_t>()>;
  PacedTimer(QTimer& timer, SerialPort& port, Deadline nextDeadline);
  ~PacedTimer();
  PacedTimer(const PacedTimer&) = delete;
  PacedTimer& operator=(const PacedTimer&) = delete;

  void setFast(bool fast);
  bool fast() const { return fast_; }
  // The time handed to the engine in fast exchange, in ms since the timer was made.
  std::int64_t nowMs() const { return clock_.elapsed(); }
  // After a step in fast exchange: the timer fires at the engine's next deadline or a tick from
  // now, whichever comes first. Nothing in the tick pacing.
  void rearm();

 private:
  QTimer& timer_;
  SerialPort& port_;
  Deadline nextDeadline_;
  QElapsedTimer clock_;
  bool fast_ = false;
};
