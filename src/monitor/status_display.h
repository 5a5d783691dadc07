#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "comm/answer.h"
#include "core/family.h"
#include "monitor/status_view.h"

// What a lamp shows for the last status: steadily lit or unlit, blinking, or not there at all.
enum class LampMode { White, Red, Blinking, Unavailable };

// The status labels and lamps of one window: decodes status answers into them and keeps what the
// lamp refresh needs (the last status and the lamps' present colours, for blinking).
class StatusDisplay {
 public:
  explicit StatusDisplay(StatusView& view) : view_(view) {}

  // Available lamps white, the others marked unavailable; run whenever the family layout is set.
  void applyIndicatorEnables(Family family);

  // The message of a status answer that passed the answer check, which has verified it against
  // the status request: every register, field or digit read here is there.
  void decode(Family family, const AnswerMessage& answer);

  // Every sixth tick: families K, G and J set their lamps from the last status; others unchanged.
  // Before the first status no lamp shows a state, as the labels show no value.
  void refreshLamps(Family family);

  std::uint32_t StatusWord = 0;
  std::uint8_t GStatusFirst = 0;
  std::uint8_t GStatusSecond = 0;

  LampState lamp(Lamp which) const { return lamps_[static_cast<int>(which)]; }

  // Each lamp's mode for the last status. For K, G and J it is what the next refresh applies (so
  // it follows the answer at once, where the lamps follow it within six ticks); the other
  // families set their lamps when decoding, and their lamps never blink.
  std::array<LampMode, kLampCount> lampModes(Family family) const;

 private:
  // The modes that the refresh of a family applies; nothing for a lamp it leaves alone.
  using RefreshModes = std::array<std::optional<LampMode>, kLampCount>;
  RefreshModes refreshModes(Family family) const;
  void decodeModbus(Family family, const AnswerMessage& answer);
  void decodeCharacterFraming(const AnswerMessage& answer);
  void decodeG(const AnswerMessage& answer);
  void setLamp(Lamp which, LampState state);
  void setLampBit(Lamp which, std::uint32_t word, int bit);
  void toggleLamp(Lamp which);
  void setValue(StatusValue which, std::uint32_t value, int decimals);

  StatusView& view_;
  std::array<LampState, kLampCount> lamps_{};
  bool statusKnown_ = false;  // a status has been decoded: the refresh has something to show
};
