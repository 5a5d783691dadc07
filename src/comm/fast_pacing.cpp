/*
 * Paces fast exchange by the milliseconds the caller hands in, and picks it or the tick pacing by
 * whether settings are given. Every time question compares against nowMs_, which only advanceTo
 * moves, and never backwards. Characters reported between two advances are stamped at the next
 * advance, so the first and last character times lag by at most one advance. requestSent starts
 * the wait from the computed end of the request's transmission, exchangeEnded starts the
 * turnaround, and settleStarted starts the quiet count. nextDeadline gathers the earliest of these
 * future moments, so the caller knows when to step next.
 */
#include "comm/fast_pacing.h"

#include <algorithm>
#include <cmath>

#include "comm/line_time.h"
#include "comm/tick_pacing.h"
#include "core/tick.h"

namespace {

std::int64_t TicksMs(int ticks) { return std::int64_t{ticks} * kTickIntervalMs; }

}  // namespace

std::unique_ptr<Pacing> MakePacing(const std::optional<FastExchangeSettings>& fast,
                                   const SerialPort& port) {
  // The fast pacing keeps the port and reads its settings at each request, so a port reconfigured
  // between exchanges is timed by its new settings.
  if (fast) return std::make_unique<FastPacing>(*fast, port);
  return std::make_unique<TickPacing>();
}

void FastPacing::advanceTo(std::int64_t nowMs) {
  // The max keeps the clock monotonic: a time earlier than the last one leaves nowMs_ as it was.
  nowMs_ = std::max(nowMs_, nowMs);
  if (receivedSinceAdvance_) {
    lastCharacterMs_ = nowMs_;
    if (!firstCharacterMs_) firstCharacterMs_ = nowMs_;
  }
  receivedSinceAdvance_ = false;
}

void FastPacing::requestSent(const PacedRequest& request) {
  const PortSettings& line = port_.settings();
  // At now 1000 with a wire time of 9 ms, the request ends at 1009, and the waits count from
  // there.
  requestEndMs_ = nowMs_ + WireMs(request.characters, line);
  probeAnswer_ = request.probeAnswer;
  probeAnswerMs_ = probeAnswer_ ? WireMs(*probeAnswer_, line) : 0;
  firstCharacterMs_.reset();
  lastCharacterMs_.reset();
  receivedSinceAdvance_ = false;
}

void FastPacing::exchangeEnded() {
  // The turnaround counts from the moment the exchange ended, not from the last character.
  nextRequestMs_ = nowMs_ + settings_.turnaroundMs;
  firstCharacterMs_.reset();
  lastCharacterMs_.reset();
}

void FastPacing::settleStarted() {
  settleStartMs_ = nowMs_;
  // The start of the settle counts as the last character, so the line must then stay quiet for one
  // full time-out length.
  lastCharacterMs_ = nowMs_;
  receivedSinceAdvance_ = false;
}

bool FastPacing::settled(int timeoutInterval, int limit) {
  // One tick at the least, so a zero time-out still asks for some quiet. With timeoutInterval 5
  // and limit 4, the settle ends after 5 tick lengths of quiet, or after 20 from its start
  // whatever arrives.
  const std::int64_t quietMs = TicksMs(std::max(timeoutInterval, 1));
  if (nowMs_ - settleStartMs_ >= quietMs * limit) return true;
  return !receivedSinceAdvance_ && nowMs_ - lastCharacterMs_.value_or(settleStartMs_) >= quietMs;
}

bool FastPacing::holdsBack(bool othersWaiting) const {
  return (givingWay() && othersWaiting) || !turnaroundOver();
}

std::int64_t FastPacing::quietGapMs() const {
  // This is 3.5 character times rounded up to whole milliseconds: a CharacterMs of 1.04 gives
  // ceil(3.64) = 4.
  return std::max<std::int64_t>(
      kShortestGapMs, static_cast<std::int64_t>(std::ceil(3.5 * CharacterMs(port_.settings()))));
}

bool FastPacing::quietGapOver() const {
  // The gap is not over while characters wait for an advance, nor before any character has come.
  return !receivedSinceAdvance_ && lastCharacterMs_ && nowMs_ - *lastCharacterMs_ >= quietGapMs();
}

// A probe's answer must start within the reply allowance and then has its wire time and the
// allowance again; every other request waits the time-out setting from the end of its request.
std::int64_t FastPacing::waitDeadline(int timeoutInterval) const {
  if (!probeAnswer_) return requestEndMs_ + TicksMs(timeoutInterval);
  // Requests ending at 1009 with a 50 ms allowance: no first character by 1059 ends the wait. A
  // first character at 1020, with a 30 ms longest answer, moves the end to 1100.
  if (!firstCharacterMs_) return requestEndMs_ + settings_.replyAllowanceMs;
  return *firstCharacterMs_ + probeAnswerMs_ + settings_.replyAllowanceMs;
}

std::int64_t FastPacing::unansweredMs(const PacedRequest& request, int timeoutInterval,
                                      const PortSettings& line, bool settles) const {
  // An unanswered request costs its wire time, the wait, the settle when it settles, and the
  // turnaround.
  const std::int64_t wait =
      request.probeAnswer ? settings_.replyAllowanceMs : TicksMs(timeoutInterval);
  const std::int64_t settle = settles ? TicksMs(std::max(timeoutInterval, 1)) : 0;
  // The next request goes at a later call, a millisecond at the least.
  return WireMs(request.characters, line) + wait + settle +
         std::max<std::int64_t>(settings_.turnaroundMs, 1);
}

std::int64_t FastPacing::answeredMs(std::size_t requestCharacters, std::size_t answerCharacters,
                                    const PortSettings& line) const {
  return WireMs(requestCharacters + answerCharacters, line) +
         std::max<std::int64_t>(settings_.turnaroundMs, 1);
}

std::optional<std::int64_t> FastPacing::nextDeadline(bool awaitingAnswer, bool settling,
                                                     int timeoutInterval, int settleLimit) const {
  std::optional<std::int64_t> next;
  // Only moments still ahead count, and the earliest of them wins, so turnaround or give-way ends
  // already past drop out.
  auto consider = [&](std::int64_t at) {
    if (at > nowMs_ && (!next || at < *next)) next = at;
  };
  if (settling) {
    const std::int64_t quietMs = TicksMs(std::max(timeoutInterval, 1));
    consider(lastCharacterMs_.value_or(settleStartMs_) + quietMs);
    consider(settleStartMs_ + quietMs * settleLimit);
  }
  if (awaitingAnswer) {
    consider(waitDeadline(timeoutInterval));
    if (lastCharacterMs_) consider(*lastCharacterMs_ + quietGapMs());
  }
  consider(nextRequestMs_);
  consider(giveWayUntilMs_);
  return next;
}
