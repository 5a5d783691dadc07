#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "autodetect/detect_candidates.h"
#include "comm/answer.h"

// One probe as it went out: the combination, the request, and when it left, by the engine's
// clock.
struct SentProbe {
  Combination combination;
  std::string request;
  // What a check against this probe needs of its frame: a Modbus TCP answer names its request by
  // the transaction number; empty where the check reads only what was received.
  Bytes frame;
  std::int64_t sentMs = 0;
  bool answered = false;  // a result of this probe has been reported
};

// The recent probes of a run, newest last. An answer taken during one probe may be an earlier
// probe's, come after that probe's wait: the slave it names, the function and (through a gateway)
// the transaction number tell which, since each combination is probed once in a run.
class ProbeHistory {
 public:
  // Several probe waits; an answer later than that is not credited, as if it named nobody.
  static constexpr std::size_t kLength = 16;

  void clear() { probes_.clear(); }
  void add(SentProbe probe);
  // The probe sent last; null before the first.
  SentProbe* current() { return probes_.empty() ? nullptr : &probes_.back(); }
  // The earlier probe, at the current one's baud and protocol, whose check `answer` passes (a
  // refusal counts: the drive named itself); null when there is none.
  SentProbe* earlierOwner(const Answer& answer, int languageIndex);

 private:
  std::deque<SentProbe> probes_;
};
