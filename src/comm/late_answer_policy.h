#pragma once

// What an engine does so that an answer that comes late, or in pieces, never passes for the
// answer to another request. Each engine chooses one of the named policies below; what the
// framing itself can prove (slave, function, byte count, an echoed parameter number, a Modbus TCP
// transaction number) is checked for every answer whatever the policy.
struct LateAnswerPolicy {
  // After a time-out, and after an answer that fails its check, the line must be quiet for one
  // time-out length before the next request: what is still on its way is dropped.
  bool settleAfterIrregularity = true;
  // An operation (a load, a write) settles before its first request as well: answers from an
  // earlier run or another program are dropped, not taken for its first answers.
  bool settleBeforeOperation = true;
  // A read after an irregularity is confirmed by a second read of another shape, and a framing
  // without a checksum (G) reads everything twice; an entry is made only when both agree.
  bool confirmReads = true;
};

// The working windows: the status monitor and the parameter manager, and tavrel-cli's sessions.
inline constexpr LateAnswerPolicy kWorkingPolicy{};
// The auto-detection and the line scan send thousands of short probes: settling after every
// silent one would double a sweep. A late answer is told by the slave it names and credited to
// that slave's probe instead (where it names none, it is dropped).
inline constexpr LateAnswerPolicy kProbingPolicy{
    .settleAfterIrregularity = false, .settleBeforeOperation = false, .confirmReads = false};
