#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "autodetect/detect_candidates.h"

// How long a detection takes when no probe is answered: each baud and protocol pair's
// unanswered probe, once per address. An answered probe ends sooner, so this is the longest a run
// takes while it has the line to itself.
class DetectDuration {
 public:
  // The time of one unanswered probe with the baud and protocol entries of these indexes.
  using ProbeMs = std::function<std::int64_t(int baudIndex, int protocolIndex)>;

  DetectDuration() = default;
  DetectDuration(const DetectCandidates& candidates, const ProbeMs& probeMs);

  std::int64_t totalMs() const { return totalMs_; }
  // What is left once the first `probes` combinations (in the cursor's order) have gone out.
  std::int64_t remainingMs(int probes) const;

 private:
  std::vector<std::int64_t> pairMs_;  // protocol fastest, then baud, as the cursor walks them
  int addresses_ = 1;
  std::int64_t totalMs_ = 0;
};

// "about 1 h 47 min", "about 2 min 5 s", "about 42 s" and their Chinese, rounded: whole minutes
// from ten minutes on, seconds below, never less than a second.
std::string DurationText(std::int64_t ms, int languageIndex);
// How long a run took, in the same words without "about": tenths of a second below ten seconds
// ("4.2 s"), then as above ("13 s", "2 min 5 s").
std::string ElapsedText(std::int64_t ms, int languageIndex);
