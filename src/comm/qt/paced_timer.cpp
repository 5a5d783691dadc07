#include "comm/qt/paced_timer.h"

#include <QTimer>
#include <algorithm>

#include "core/tick.h"

PacedTimer::PacedTimer(QTimer& timer, SerialPort& port) : timer_(timer), port_(port) {
  clock_.start();
  timer_.setInterval(kTickIntervalMs);
  port_.setArrivalHandler([this] {
    // The step that takes the answer runs from the event loop, not inside the port's event.
    if (fast_ && timer_.isActive()) timer_.start(0);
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

void PacedTimer::armFor(std::optional<std::int64_t> deadline) {
  if (!fast_) return;
  std::int64_t waitMs = kTickIntervalMs;
  if (deadline) waitMs = std::clamp<std::int64_t>(*deadline - nowMs(), 0, kTickIntervalMs);
  timer_.start(static_cast<int>(waitMs));
}
