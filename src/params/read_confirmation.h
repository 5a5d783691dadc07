#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "comm/answer.h"

// The read that confirms a first read. A Modbus answer does not name its registers, so an answer
// taken one or more requests late passes every check; the confirming read therefore asks for
// another number of registers around the item, one whose own answer cannot still be on its way,
// and the first read's registers are compared where they stand in its answer. Without `offset`
// it is the same read again and the two messages must be equal (X/Q answers name their
// parameter; G's carry no checksum, so each is read twice).
struct ConfirmingRead {
  std::string request;
  std::optional<std::size_t> offset;  // where the first read's registers begin in its answer
  std::size_t registers = 0;          // how many of the first read's registers are compared
  int count = 0;                      // the registers it asks for (Modbus)
};

// A register read's item and what is around it: its first register and how many it has, and the
// registers a confirming read may ask for with it (its group, table or loaded range).
struct RegisterSpan {
  std::uint32_t item = 0;
  int width = 1;
  std::uint32_t first = 0;
  std::uint32_t last = 0;
};

// When a register read is confirmed, and with which shapes. Signs that an answer may still come
// (a time-out, an answer that failed its check, reads that disagreed) make every read confirmed
// for a while (`horizonMs`), not just the next: a drive that answers seconds late has several
// answers on their way. A read of n registers whose own answer did not come keeps n from being
// asked for again for as long, so that a confirming read can only be answered by its own answer
// (or fail its byte count). Where answers name their item (horizon 0) only the next read after a
// sign is confirmed; where they carry no checksum every read is.
class ReadConfirmation {
 public:
  // Register reads go up to this many registers (a block answer of twelve stays below the length
  // at which a partial answer is dropped as noise).
  static constexpr int kMaxRegisters = 12;

  // A new operation: nothing held, nothing suspected.
  void reset(bool everyRead, std::int64_t horizonMs);
  void lateAnswerPossible(std::int64_t nowMs);
  // An answer spoilt on the way: the next read is confirmed.
  void confirmNextRead() { nextRead_ = true; }
  bool due(std::int64_t nowMs) const;

  // A read of `count` registers went unanswered (or something else came in its place).
  void countUnanswered(int count, std::int64_t nowMs);
  bool countFree(int count, std::int64_t nowMs) const;
  // What confirms `firstRequest` (SS 03 aaaa nnnn) of the item in `span`: the fewest registers
  // around it, other than the first read's count, of a count no late answer may still come for;
  // nothing while none is free (the read waits); the same read again where the span holds the
  // item alone.
  std::optional<ConfirmingRead> registerRead(std::uint32_t slave, const std::string& firstRequest,
                                             const RegisterSpan& span, std::int64_t nowMs) const;

  // A good first read while a confirmation is due: held until its confirming read is answered.
  void hold(const AnswerMessage& first);
  bool holding() const { return first_.has_value(); }
  const AnswerMessage& first() const { return *first_; }
  // The confirming read is still to be sent.
  bool requestDue() const { return first_.has_value() && !sent_; }
  void sent(ConfirmingRead confirming);
  // The confirming read in flight, if any.
  std::optional<int> countInFlight() const;

  // The confirming read's good answer: whether it agrees with the first read. Either way the
  // first read is let go; reads that disagree are a sign of late answers.
  bool agrees(const AnswerMessage& confirming, std::int64_t nowMs);
  // The confirming read failed or timed out, or the item was given up: nothing is held.
  void drop();

 private:
  bool everyRead_ = false;
  std::int64_t horizonMs_ = 0;
  bool nextRead_ = false;
  std::optional<std::int64_t> suspectUntilMs_;
  std::array<std::int64_t, kMaxRegisters + 1> countBusyUntilMs_{};
  std::optional<AnswerMessage> first_;
  std::optional<ConfirmingRead> sent_;
};

// Whether the answer is as long as an answer to its request is: a spoilt answer usually is, an
// earlier request's answer of another shape is not.
bool HasItsRequestsLength(const Answer& answer);
