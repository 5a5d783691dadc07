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

std::int64_t DetectDuration::remainingMs(int probes) const {
  std::int64_t done = 0;
  for (std::int64_t pairMs : pairMs_) {
    const int here = std::clamp(probes, 0, addresses_);
    done += pairMs * here;
    probes -= here;
  }
  return totalMs_ - done;
}

std::string DurationText(std::int64_t ms, int languageIndex) {
  using T = AutoDetectTexts;
  const std::int64_t seconds = std::max<std::int64_t>((ms + 500) / 1000, 1);
  if (seconds < 60) return PickFilled(T::kAboutSeconds, languageIndex, {std::to_string(seconds)});
  if (seconds < 600) {
    return PickFilled(T::kAboutMinutesSeconds, languageIndex,
                      {std::to_string(seconds / 60), std::to_string(seconds % 60)});
  }
  const std::int64_t minutes = (seconds + 30) / 60;
  if (minutes < 60) return PickFilled(T::kAboutMinutes, languageIndex, {std::to_string(minutes)});
  return PickFilled(T::kAboutHoursMinutes, languageIndex,
                    {std::to_string(minutes / 60), std::to_string(minutes % 60)});
}
