/*
 * Picks the text in the chosen language, then fills its numbered markers with the values in order.
 */
#include "core/filled_text.h"

std::string PickFilled(const Text& text, int languageIndex,
                       std::initializer_list<std::string_view> values) {
  std::string filled = Pick(text, languageIndex);
  int number = 1;
  for (std::string_view value : values) {
    const std::string marker = "%" + std::to_string(number++);
    // Only the first occurrence of each marker is replaced, unlike FillText, which replaces every
    // one.
    const std::size_t at = filled.find(marker);
    if (at != std::string::npos) filled.replace(at, marker.size(), value);
  }
  return filled;
}
