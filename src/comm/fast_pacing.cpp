#include "comm/fast_pacing.h"

#include <algorithm>
#include <cmath>

double CharacterMs(const PortSettings& port) {
  const int bits = 1 + port.DataBits + (port.Parity == ParityKind::None ? 0 : 1) + port.StopBits;
  return bits * 1000.0 / std::max(port.Baud, 1);
}

std::int64_t WireMs(std::size_t characters, const PortSettings& port) {
  return static_cast<std::int64_t>(std::ceil(static_cast<double>(characters) * CharacterMs(port)));
}

void FastPacing::advanceTo(std::int64_t nowMs) {
  nowMs_ = std::max(nowMs_, nowMs);
  if (receivedSinceAdvance_) lastCharacterMs_ = nowMs_;
  receivedSinceAdvance_ = false;
}

void FastPacing::requestSent(std::size_t characters, std::optional<std::size_t> longestAnswer) {
  requestEndMs_ = nowMs_ + WireMs(characters, port_);
  replyWindowMs_.reset();
  if (longestAnswer) replyWindowMs_ = WireMs(*longestAnswer, port_) + settings_.replyAllowanceMs;
  lastCharacterMs_.reset();
  receivedSinceAdvance_ = false;
}

void FastPacing::exchangeEnded() {
  nextRequestMs_ = nowMs_ + settings_.turnaroundMs;
  lastCharacterMs_.reset();
}

void FastPacing::gaveWay() { giveWayUntilMs_ = nowMs_ + kGiveWayMs; }

void FastPacing::settleStarted() {
  settleStartMs_ = nowMs_;
  lastCharacterMs_ = nowMs_;
  receivedSinceAdvance_ = false;
}

bool FastPacing::settled(int timeoutTicks, int limit) const {
  const std::int64_t quietMs = std::max(timeoutTicks, 1) * kTickMs;
  if (nowMs_ - settleStartMs_ >= quietMs * limit) return true;
  return !receivedSinceAdvance_ && nowMs_ - lastCharacterMs_.value_or(settleStartMs_) >= quietMs;
}

std::int64_t FastPacing::quietGapMs() const {
  return std::max<std::int64_t>(kShortestGapMs,
                                static_cast<std::int64_t>(std::ceil(3.5 * CharacterMs(port_))));
}

bool FastPacing::quietGapOver() const {
  return !receivedSinceAdvance_ && lastCharacterMs_ && nowMs_ - *lastCharacterMs_ >= quietGapMs();
}

std::int64_t FastPacing::waitDeadline(int timeoutTicks) const {
  return requestEndMs_ + replyWindowMs_.value_or(timeoutTicks * kTickMs);
}

std::int64_t FastPacing::unansweredMs(std::size_t characters,
                                      std::optional<std::size_t> longestAnswer, int timeoutTicks,
                                      const PortSettings& line, bool settles) const {
  const std::int64_t wait = longestAnswer
                                ? WireMs(*longestAnswer, line) + settings_.replyAllowanceMs
                                : timeoutTicks * kTickMs;
  const std::int64_t settle = settles ? std::max(timeoutTicks, 1) * kTickMs : 0;
  return WireMs(characters, line) + wait + settle +
         std::max<std::int64_t>(settings_.turnaroundMs, 1);
}

bool FastPacing::waitOver(int timeoutTicks) const { return nowMs_ >= waitDeadline(timeoutTicks); }

std::optional<std::int64_t> FastPacing::nextDeadline(bool awaitingAnswer, bool settling,
                                                     int timeoutTicks, int settleLimit) const {
  std::optional<std::int64_t> next;
  auto consider = [&](std::int64_t at) {
    if (at > nowMs_ && (!next || at < *next)) next = at;
  };
  if (settling) {
    const std::int64_t quietMs = std::max(timeoutTicks, 1) * kTickMs;
    consider(lastCharacterMs_.value_or(settleStartMs_) + quietMs);
    consider(settleStartMs_ + quietMs * settleLimit);
  }
  if (awaitingAnswer) {
    consider(waitDeadline(timeoutTicks));
    if (lastCharacterMs_) consider(*lastCharacterMs_ + quietGapMs());
  }
  consider(nextRequestMs_);
  consider(giveWayUntilMs_);
  return next;
}
