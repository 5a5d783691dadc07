#pragma once

#include "monitor/monitor_settings.h"

// The ranges of the parameter manager's settings. Its window's input boxes and tavrel-cli params
// check the same ranges; the time-out is the status monitor's (kTimeoutRange).
inline constexpr SettingRange kSlaveAddressRange{0, 255, 0};
// Family G requests carry the address as two decimal digits: its drives' own range applies.
inline SettingRange ManagerAddressRange(Family family) {
  return family == Family::G ? AddressRange(family) : kSlaveAddressRange;
}
// Edit_No: how many registers an address load reads.
inline constexpr SettingRange kDataNumberRange{1, 256, 0};
