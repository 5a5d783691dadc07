/*
 * Setters that keep 0 ≤ FrequencyCommand ≤ ScrollMax ≤ 40000, leaving both unchanged on refusal.
 */
#include "monitor/frequency_control.h"

bool FrequencyControl::SetFrequencyCommand(std::int64_t v) {
  if (v < 0 || v > ScrollMax) return false;
  FrequencyCommand = static_cast<std::uint32_t>(v);
  return true;
}

// The maximum cannot drop below the current command: with FrequencyCommand 6000, v = 5999 returns
// false.
bool FrequencyControl::SetScrollMax(std::int64_t v) {
  if (v < FrequencyCommand || v > kScrollCeiling) return false;
  ScrollMax = static_cast<std::uint32_t>(v);
  return true;
}
