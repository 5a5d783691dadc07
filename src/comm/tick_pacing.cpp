#include "comm/tick_pacing.h"

#include <algorithm>

#include "comm/answer_end.h"
#include "comm/line_time.h"
#include "core/tick.h"

void TickPacing::stepBegins() { nowMs_ += kTickIntervalMs; }

void TickPacing::charactersReceived() {
  quietTicks_ = 0;
  heardWhileSettling_ = true;
}

void TickPacing::requestSent(const PacedRequest& /*request*/) {
  quietTicks_ = 0;
  waitTicks_ = 0;
}

void TickPacing::settleStarted() {
  heardWhileSettling_ = false;
  quietSettleTicks_ = 0;
  settleTicks_ = 0;
}

bool TickPacing::completeWhenQuiet(AnswerLength /*length*/) {
  return ++quietTicks_ >= kQuietTicksEndingAnswer;
}

bool TickPacing::waitOver(int timeoutInterval) {
  if (waitTicks_ < timeoutInterval) {
    ++waitTicks_;
    return false;
  }
  waitTicks_ = 0;
  return true;
}

bool TickPacing::settled(int timeoutInterval, int limit) {
  const int quietTicks = std::max(timeoutInterval, 1);
  ++settleTicks_;
  quietSettleTicks_ = heardWhileSettling_ ? 0 : quietSettleTicks_ + 1;
  heardWhileSettling_ = false;
  return quietSettleTicks_ >= quietTicks || settleTicks_ >= quietTicks * limit;
}

// The request's tick, the counted ticks and the time-out's own; the settle's quiet ticks start
// after the time-out's.
std::int64_t TickPacing::unansweredMs(const PacedRequest& /*request*/, int timeoutInterval,
                                      const PortSettings& /*line*/, bool settles) const {
  const int settleTicks = settles ? std::max(timeoutInterval, 1) - 1 : 0;
  return std::int64_t{timeoutInterval + 2 + settleTicks} * kTickIntervalMs;
}

// The request goes at a tick and its answer is taken at the first tick after it has come.
std::int64_t TickPacing::answeredMs(std::size_t requestCharacters, std::size_t answerCharacters,
                                    const PortSettings& line) const {
  const std::int64_t wire = WireMs(requestCharacters + answerCharacters, line);
  return (wire / kTickIntervalMs + 1) * kTickIntervalMs;
}
