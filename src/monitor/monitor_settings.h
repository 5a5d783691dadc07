#pragma once

#include <cstdint>

#include "comm/families.h"
#include "core/family.h"
#include "monitor/frequency_control.h"
#include "tools/edit_setting.h"

// The ranges of the status monitor's settings. The window's input boxes and tavrel-cli's options
// check the same ranges.

// Ticks of 100 ms between status requests, and that an answer may take.
inline constexpr SettingRange kMonitorIntervalRange{1, 90000, 1};
inline constexpr SettingRange kTimeoutRange{1, 600, 1};
// A frequency command, in hundredths of a hertz.
inline constexpr SettingRange kFrequencyRange{0, FrequencyControl::kScrollCeiling, 2};

// The slave addresses a family's drives answer to.
inline SettingRange AddressRange(Family family) {
  return {0, static_cast<std::int32_t>(DescriptionOf(family).highestAddress), 0};
}
