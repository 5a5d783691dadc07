#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "comm/serial_port.h"
#include "core/tick.h"

// What the user sets for fast exchange (remembered per user, never in a parameter or environment
// file).
struct FastExchangeSettings {
  int turnaroundMs = 0;  // between a checked answer and the next request; some drives need a few
  // The auto-detection's silent probe waits this beyond the wire time of its request and the
  // longest answer.
  int replyAllowanceMs = 50;
};

// The time one character takes on the line: start bit, data bits, parity bit, stop bits.
double CharacterMs(const PortSettings& port);
// The time `characters` take on the line, rounded up to whole milliseconds.
std::int64_t WireMs(std::size_t characters, const PortSettings& port);

// Fast exchange paces one exchange by the time the caller hands in rather than by 100 ms ticks:
// the answer's quiet gap, the time-out counted from the end of the request's transmission and the
// turnaround before the next request are deadlines in milliseconds. No clock is read here; the
// window or the command line passes its own (`advanceTo`), and tests pass virtual time.
class FastPacing {
 public:
  static constexpr std::int64_t kTickMs = 100;       // what one count of a time-out setting is
  static constexpr std::int64_t kShortestGapMs = 2;  // a quiet gap is never shorter
  // An engine that gave way waits this long for the waiting window to take the line, which it
  // does at its next 100 ms tick.
  static constexpr std::int64_t kGiveWayMs = 120;

  FastPacing(const FastExchangeSettings& settings, const PortSettings& port)
      : settings_(settings), port_(port) {}

  // The caller's time; it never goes back.
  void advanceTo(std::int64_t nowMs);
  std::int64_t now() const { return nowMs_; }

  // Characters arrived since the last advance: they count as arrived at the next one, so a quiet
  // gap never ends early for a caller that advances coarsely.
  void charactersReceived() { receivedSinceAdvance_ = true; }
  // A request of `characters` went out now; the time-out counts from when it has left the line.
  // With `longestAnswer` (the auto-detection's probe) the wait is not the time-out setting but
  // the wire time of that answer plus the reply allowance.
  void requestSent(std::size_t characters, std::optional<std::size_t> longestAnswer = {});
  // The exchange ended now (answer, time-out or abandon): the next request waits the turnaround.
  void exchangeEnded();
  // This engine let a waiting window go first.
  void gaveWay();
  // The wait timed out now: the line settles from here.
  void settleStarted();

  // The answer read by its quiet gap (3.5 characters, at least 2 ms) is complete.
  bool quietGapOver() const;
  // No answer `timeoutTicks` × 100 ms (or the probe's reply window) after the request left the
  // line.
  bool waitOver(int timeoutTicks) const;
  // The line has been quiet `timeoutTicks` × 100 ms since the settle began or its last
  // character, or the settle has lasted `limit` such lengths.
  bool settled(int timeoutTicks, int limit) const;
  bool turnaroundOver() const { return nowMs_ >= nextRequestMs_; }
  bool givingWay() const { return nowMs_ < giveWayUntilMs_; }

  // The next moment a deadline falls, for a caller that sleeps until then (nothing when no
  // deadline is pending); a character arriving earlier is its own event.
  std::optional<std::int64_t> nextDeadline(bool awaitingAnswer, bool settling, int timeoutTicks,
                                           int settleLimit) const;
  // How long a request of `characters` sent on `line` that draws no answer keeps the engine from
  // its next request: the request's wire time, the wait (as requestSent sets it) and the
  // turnaround, at least the millisecond until the caller's next advance, and the quiet time-out
  // length of the settle when `settles`.
  std::int64_t unansweredMs(std::size_t characters, std::optional<std::size_t> longestAnswer,
                            int timeoutTicks, const PortSettings& line, bool settles) const;

 private:
  std::int64_t quietGapMs() const;

  FastExchangeSettings settings_;
  const PortSettings& port_;
  std::int64_t nowMs_ = 0;
  bool receivedSinceAdvance_ = false;
  std::optional<std::int64_t> lastCharacterMs_;
  std::int64_t waitDeadline(int timeoutTicks) const;

  std::int64_t requestEndMs_ = 0;
  std::optional<std::int64_t> replyWindowMs_;
  std::int64_t nextRequestMs_ = 0;
  std::int64_t giveWayUntilMs_ = 0;
  std::int64_t settleStartMs_ = 0;
};
