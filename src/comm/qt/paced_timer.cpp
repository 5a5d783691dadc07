#include "comm/qt/paced_timer.h"

#include <QTimer>
#include <algorithm>
#include <utility>

#include "core/tick.h"

PacedTimer::PacedTimer(QTimer& timer, SerialPort& port, Deadline nextDeadline)
    : timer_(timer), port_(port), nextDeadline_(std::move(nextDeadline)) {
  clock_.start();
  timer_.setInterval(kTickIntervalMs);
  port_.setArrivalHandler([this] {
    // The step that takes the answer runs from the event loop, not inside the port's event, and
    // only when the characters make something due: not once for every character of an answer.
    if (timer_.isActive()) rearm();
  });
}

PacedTimer::~PacedTimer() { port_.setArrivalHandler(nullptr); }

void PacedTimer::setFast(bool fast) {
  fast_ = fast;
  const bool active = timer_.isActive();
  timer_.setTimerType(fast ? Qt::PreciseTimer : Qt::CoarseTimer);
  timer_.setSingleShot(fast);
  timer_.setInterval(fast ? 0 : kTickIntervalMs);
  if (active) timer_.start();
}

void PacedTimer::rearm() {
  if (!fast_) return;
  std::int64_t waitMs = kTickIntervalMs;
  if (const std::optional<std::int64_t> deadline = nextDeadline_()) {
    waitMs = std::clamp<std::int64_t>(*deadline - nowMs(), 0, kTickIntervalMs);
  }
  timer_.start(static_cast<int>(waitMs));
}
