#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "comm/pacing.h"

// Fast exchange paces one exchange by the time the caller hands in rather than by 100 ms ticks:
// the answer ends by the length its request expects (a quiet gap of 3.5 characters ends only an
// answer whose length the framing cannot tell), the time-out counts from the end of the request's
// transmission, a probe gives up when no first character came within the reply allowance, and
// the next request waits the turnaround.
class FastPacing final : public Pacing {
 public:
  static constexpr std::int64_t kShortestGapMs = 2;  // a quiet gap is never shorter
  // An engine that gave way waits this long for the waiting window to take the line, which it
  // does at its next tick (a tick and a fifth, for a timer that fires late).
  static constexpr std::int64_t kGiveWayMs = 120;

  FastPacing(const FastExchangeSettings& settings, const SerialPort& port)
      : settings_(settings), port_(port) {}

  void advanceTo(std::int64_t nowMs) override;
  void stepBegins() override {}
  std::int64_t nowMs() const override { return nowMs_; }

  // Characters that arrive between two advances count as arrived at the next one, so a quiet gap
  // never ends early for a caller that advances coarsely.
  void charactersReceived() override { receivedSinceAdvance_ = true; }
  void requestSent(const PacedRequest& request) override;
  void exchangeEnded() override;
  void gaveWay() override { giveWayUntilMs_ = nowMs_ + kGiveWayMs; }
  void settleStarted() override;

  bool completeOnArrival(AnswerLength length) const override {
    return length == AnswerLength::Reached;
  }
  bool completeWhenQuiet(AnswerLength length) override {
    return length == AnswerLength::Unknown && quietGapOver();
  }
  bool waitOver(int timeoutInterval) override { return nowMs_ >= waitDeadline(timeoutInterval); }
  bool settled(int timeoutInterval, int limit) override;
  bool holdsBack(bool othersWaiting) const override;

  std::optional<std::int64_t> nextDeadline(bool awaitingAnswer, bool settling, int timeoutInterval,
                                           int settleLimit) const override;
  std::int64_t unansweredMs(const PacedRequest& request, int timeoutInterval,
                            const PortSettings& line, bool settles) const override;
  std::int64_t answeredMs(std::size_t requestCharacters, std::size_t answerCharacters,
                          const PortSettings& line) const override;

  // The parts of the questions above, for tests.
  bool quietGapOver() const;
  bool turnaroundOver() const { return nowMs_ >= nextRequestMs_; }
  bool givingWay() const { return nowMs_ < giveWayUntilMs_; }

 private:
  std::int64_t quietGapMs() const;
  std::int64_t waitDeadline(int timeoutInterval) const;

  FastExchangeSettings settings_;
  const SerialPort& port_;
  std::int64_t nowMs_ = 0;
  bool receivedSinceAdvance_ = false;
  std::optional<std::int64_t> firstCharacterMs_;  // of the answer awaited
  std::optional<std::int64_t> lastCharacterMs_;

  std::int64_t requestEndMs_ = 0;
  std::optional<std::size_t> probeAnswer_;
  std::int64_t probeAnswerMs_ = 0;  // the wire time of the longest answer to the probe
  std::int64_t nextRequestMs_ = 0;
  std::int64_t giveWayUntilMs_ = 0;
  std::int64_t settleStartMs_ = 0;
};
