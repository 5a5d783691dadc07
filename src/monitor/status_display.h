#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "monitor/status_view.h"

// A complete answer as the exchange hands it over: the answer text, and the receive buffer as
// bytes (for Modbus the converted bytes, address first; for G, X and Q the characters).
struct AnswerView {
  std::string_view text;
  std::span<const std::uint8_t> bytes;

  // Bytes beyond the answer read as 0, so a short answer never shows an older answer's bytes.
  std::uint8_t byteAt(std::size_t n) const { return n < bytes.size() ? bytes[n] : 0; }
};

// What a lamp shows for the last status: steadily lit or unlit, blinking, or not there at all.
enum class LampMode { White, Red, Blinking, Unavailable };

// The status labels and lamps of one window: decodes status answers into them and keeps what the
// lamp refresh needs (the last status and the lamps' present colours, for blinking).
class StatusDisplay {
 public:
  explicit StatusDisplay(StatusView& view) : view_(view) {}

  // Available lamps white, the others marked unavailable; run whenever the family layout is set.
  void applyIndicatorEnables(char family);

  // A status answer that passed the answer checks.
  void decode(char family, const AnswerView& answer);

  // Every sixth tick: families K, G and J set their lamps from the last status; others unchanged.
  void refreshLamps(char family);

  std::uint32_t StatusWord = 0;
  std::uint8_t GStatusFirst = 0;
  std::uint8_t GStatusSecond = 0;

  LampState lamp(Lamp which) const { return lamps_[static_cast<int>(which)]; }

  // Each lamp's mode for the last status. For K, G and J it is what the next refresh applies (so
  // it follows the answer at once, where the lamps follow it within six ticks); the other
  // families set their lamps when decoding, and their lamps never blink.
  std::array<LampMode, kLampCount> lampModes(char family) const;

 private:
  // The modes that the refresh of a family applies; nothing for a lamp it leaves alone.
  using RefreshModes = std::array<std::optional<LampMode>, kLampCount>;
  RefreshModes refreshModes(char family) const;
  void decodeModbus(char family, const AnswerView& answer);
  void decodeCharacterFraming(const AnswerView& answer);
  void decodeG(const AnswerView& answer);
  void setLamp(Lamp which, LampState state);
  void setLampBit(Lamp which, std::uint32_t word, int bit);
  void toggleLamp(Lamp which);
  void setValue(StatusValue which, std::uint32_t value, int decimals);

  StatusView& view_;
  std::array<LampState, kLampCount> lamps_{};
};
