/*
 * Estimates how long a detection run takes when no probe is answered, and turns milliseconds into
 * the rounded duration texts the window shows. The constructor stores one unanswered-probe time
 * per baud and protocol pair, in the cursor's order, and multiplies by the number of addresses for
 * the total. remainingMs subtracts what the first probes used. DurationText and ElapsedText share
 * SecondsText for the wording.
 */
#include "autodetect/detect_duration.h"

#include <algorithm>

#include "autodetect/autodetect_texts.h"
#include "core/filled_text.h"

DetectDuration::DetectDuration(const DetectCandidates& candidates, const ProbeMs& probeMs)
    : addresses_(candidates.AddressLast - candidates.AddressFirst + 1) {
  for (int baud = candidates.BaudFirst; baud <= candidates.BaudLast; ++baud) {
    for (int protocol = candidates.ProtocolFirst; protocol <= candidates.ProtocolLast; ++protocol) {
      pairMs_.push_back(probeMs(baud, protocol));
      totalMs_ += pairMs_.back() * addresses_;
    }
  }
}

// Each pair takes up to one address count of probes in turn. With pairs [100, 200] ms and 3
// addresses the total is 900; after 4 probes, done = 300 + 200 = 500, leaving 400.
std::int64_t DetectDuration::remainingMs(int probes) const {
  std::int64_t done = 0;
  for (std::int64_t pairMs : pairMs_) {
    // A negative count counts as none. A count past the last combination leaves 0.
    const int here = std::clamp(probes, 0, addresses_);
    done += pairMs * here;
    probes -= here;
  }
  return totalMs_ - done;
}

namespace {

// Whole seconds below ten minutes, whole minutes from there on.
std::string SecondsText(std::int64_t seconds, int languageIndex) {
  using T = AutoDetectTexts;
  if (seconds < 60) return PickFilled(T::kSeconds, languageIndex, {std::to_string(seconds)});
  if (seconds < 600) {
    return PickFilled(T::kMinutesSeconds, languageIndex,
                      {std::to_string(seconds / 60), std::to_string(seconds % 60)});
  }
  // From ten minutes on, the time rounds to the nearest minute: 629 s gives 10 min and 630 s gives
  // 11 min.
  const std::int64_t minutes = (seconds + 30) / 60;
  if (minutes < 60) return PickFilled(T::kMinutes, languageIndex, {std::to_string(minutes)});
  return PickFilled(T::kHoursMinutes, languageIndex,
                    {std::to_string(minutes / 60), std::to_string(minutes % 60)});
}

}  // namespace

std::string DurationText(std::int64_t ms, int languageIndex) {
  // Rounds to whole seconds but never below one, so 400 ms reads "about 1 s".
  const std::int64_t seconds = std::max<std::int64_t>((ms + 500) / 1000, 1);
  return PickFilled(AutoDetectTexts::kAbout, languageIndex, {SecondsText(seconds, languageIndex)});
}

std::string ElapsedText(std::int64_t ms, int languageIndex) {
  // Below 9950 ms the tenths round to at most 9.9. For example, 9949 ms gives tenths 99, "9.9 s",
  // while 9950 ms goes to "10 s". A negative time counts as 0.
  if (ms < 9950) {
    const std::int64_t tenths = (std::max<std::int64_t>(ms, 0) + 50) / 100;
    return PickFilled(AutoDetectTexts::kSeconds, languageIndex,
                      {std::to_string(tenths / 10) + "." + std::to_string(tenths % 10)});
  }
  return SecondsText((ms + 500) / 1000, languageIndex);
}
