#pragma once

#include "comm/pacing.h"

// The window's 100 ms tick paces everything: an answer without an end character ends after three
// quiet ticks, the time-out is timeoutInterval ticks after the request's tick, the settle waits
// timeoutInterval quiet ticks, and the next request goes at the tick the line is free.
class TickPacing final : public Pacing {
 public:
  void advanceTo(std::int64_t /*nowMs*/) override {}
  void stepBegins() override;
  std::int64_t nowMs() const override { return nowMs_; }

  void charactersReceived() override;
  void requestSent(const PacedRequest& request) override;
  void exchangeEnded() override {}
  void gaveWay() override {}
  void settleStarted() override;

  bool completeOnArrival(AnswerLength /*length*/) const override { return false; }
  bool completeWhenQuiet(AnswerLength length) override;
  bool waitOver(int timeoutInterval) override;
  bool settled(int timeoutInterval, int limit) override;
  bool holdsBack(bool /*othersWaiting*/) const override { return false; }

  std::optional<std::int64_t> nextDeadline(bool, bool, int, int) const override { return {}; }
  std::int64_t unansweredMs(const PacedRequest& request, int timeoutInterval,
                            const PortSettings& line, bool settles) const override;
  std::int64_t answeredMs(std::size_t requestCharacters, std::size_t answerCharacters,
                          const PortSettings& line) const override;

 private:
  std::int64_t nowMs_ = 0;
  int quietTicks_ = 0;
  int waitTicks_ = 0;
  bool heardWhileSettling_ = false;  // characters came since the last settle tick
  int quietSettleTicks_ = 0;
  int settleTicks_ = 0;
};
