/*
 * Decides when a register read must be confirmed by a second read, and checks the two answers
 * against each other. Time-outs, spoilt answers and disagreements arm the state, due() says
 * whether a read needs confirming, and registerRead picks a request whose register count is not
 * still awaited. The order is: hold the first answer, record the confirming read with sent, then
 * call agrees or drop, either of which releases it. reset starts over for each operation.
 */
#include "params/read_confirmation.h"

#include <algorithm>
#include <span>
#include <utility>

#include "comm/framing.h"
#include "core/hex_text.h"
#include "params/parameter_requests.h"

void ReadConfirmation::reset(bool everyRead, std::int64_t horizonMs) {
  *this = ReadConfirmation{};
  everyRead_ = everyRead;
  horizonMs_ = horizonMs;
}

void ReadConfirmation::lateAnswerPossible(std::int64_t nowMs) {
  nextRead_ = true;
  // With horizon 0 only nextRead_ is set. With horizon 5000 at time 1000, due() stays true until
  // 6000.
  if (horizonMs_ > 0) suspectUntilMs_ = nowMs + horizonMs_;
}

bool ReadConfirmation::due(std::int64_t nowMs) const {
  return everyRead_ || nextRead_ || (suspectUntilMs_ && nowMs < *suspectUntilMs_);
}

void ReadConfirmation::countUnanswered(int count, std::int64_t nowMs) {
  // The array has one slot per count from 0 to kMaxRegisters, so other counts are ignored.
  if (count < 0 || count > kMaxRegisters) return;
  // Each call overwrites the slot, so the latest unanswered read of a count decides its busy time.
  countBusyUntilMs_[static_cast<std::size_t>(count)] = nowMs + horizonMs_;
}

bool ReadConfirmation::countFree(int count, std::int64_t nowMs) const {
  return count >= 0 && count <= kMaxRegisters &&
         nowMs >= countBusyUntilMs_[static_cast<std::size_t>(count)];
}

std::optional<ConfirmingRead> ReadConfirmation::registerRead(std::uint32_t slave,
                                                             const std::string& firstRequest,
                                                             const RegisterSpan& span,
                                                             std::int64_t nowMs) const {
  const auto registers = static_cast<int>(span.last - span.first + 1);
  // When the span holds only the item there is no other count to use, so the same request is
  // repeated and whole messages are compared.
  if (registers <= span.width) return ConfirmingRead{firstRequest, std::nullopt, 0, 0};
  // Characters 8 to 11 of "SS03aaaannnn" are the count in hex. An unreadable count gives 0, which
  // excludes nothing.
  const int firstCount = TextToNumber(firstRequest.substr(8, 4), 16).value_or(0);
  // Counts are tried from the smallest upward, and the first free one wins. For example, with
  // width 1 and a first read of 1, the loop skips 1 and tries 2.
  for (int count = span.width; count <= std::min(registers, kMaxRegisters); ++count) {
    if (count == firstCount || !countFree(count, nowMs)) continue;
    // From the item on where the span allows, else ending at the span's last register.
    const std::uint32_t start =
        std::min(span.item, span.last + 1 - static_cast<std::uint32_t>(count));
    return ConfirmingRead{RegisterReadRequest(slave, start, count), span.item - start,
                          static_cast<std::size_t>(span.width), count};
  }
  return std::nullopt;
}

void ReadConfirmation::hold(const AnswerMessage& first) {
  first_ = first;
  sent_.reset();
}

void ReadConfirmation::sent(ConfirmingRead confirming) { sent_ = std::move(confirming); }

std::optional<int> ReadConfirmation::countInFlight() const {
  // A same-read-again confirmation reports no count in flight.
  if (!first_ || !sent_ || !sent_->offset) return std::nullopt;
  return sent_->count;
}

bool ReadConfirmation::agrees(const AnswerMessage& confirming, std::int64_t nowMs) {
  // A missing first read or confirming read counts as disagreement.
  bool agree = first_.has_value() && sent_.has_value();
  if (agree && sent_->offset) {
    for (std::size_t n = 0; n < sent_->registers; ++n) {
      agree = agree && first_->registerAt(n) == confirming.registerAt(*sent_->offset + n);
    }
  } else if (agree) {
    agree = *first_ == confirming;
  }
  // The state is released before late answers are re-armed, so the next read starts fresh.
  drop();
  if (agree) {
    nextRead_ = false;
  } else {
    lateAnswerPossible(nowMs);
  }
  return agree;
}

void ReadConfirmation::drop() {
  first_.reset();
  sent_.reset();
}

bool HasItsRequestsLength(const Answer& answer) {
  const FramingUnit& framing = FramingOf(answer.family, answer.mode, answer.carrier);
  const std::span<const std::uint8_t> received(answer.received.data(), answer.received.size());
  // The family's framing computes the expected length from the request and the bytes received.
  return framing.expectedAnswerLength(answer.request, received) == answer.received.size();
}
