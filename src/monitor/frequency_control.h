#pragma once

#include <cstdint>

// The frequency command of a status monitor and the scroll bar that sets it, in hundredths of a
// hertz. The command never exceeds the scroll bar's maximum, which never exceeds 400.00 Hz.
class FrequencyControl {
 public:
  static constexpr std::uint32_t kDefault = 6000;
  static constexpr std::uint32_t kScrollCeiling = 40000;

  // False, and nothing changed, when v lies outside 0..ScrollMax.
  bool SetFrequencyCommand(std::int64_t v);
  // False, and nothing changed, when v lies outside FrequencyCommand..40000.
  bool SetScrollMax(std::int64_t v);

  // The frequency changed since the last write was queued.
  bool followUpDue() const { return FrequencyCommand != LastQueuedFrequency; }
  void markQueued() { LastQueuedFrequency = FrequencyCommand; }

  std::uint32_t FrequencyCommand = kDefault;
  std::uint32_t ScrollMax = kDefault;
  std::uint32_t LastQueuedFrequency = kDefault;
};
