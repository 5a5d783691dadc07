/*
 * Converts between raw line characters and the shown form, in which each byte outside printable
 * ASCII is written as "<HH>", and back.
 */
#include "comm/line_text.h"

#include "core/hex_text.h"

std::string VisibleLineText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte > 0x7E) {
      shown += "<" + NumberToText(byte, 16, 2) + ">";
    } else {
      shown += c;
    }
  }
  return shown;
}

std::string TypedLineText(std::string_view typed) {
  std::string text;
  text.reserve(typed.size());
  for (std::size_t at = 0; at < typed.size(); ++at) {
    // The closing bracket must stand three places on; when TextToNumber gives nothing for the two
    // characters, the "<" is kept as it is.
    if (typed[at] == '<' && at + 3 < typed.size() && typed[at + 3] == '>') {
      if (const std::optional<std::int32_t> byte = TextToNumber(typed.substr(at + 1, 2), 16)) {
        text += static_cast<char>(*byte);
        at += 3;
        continue;
      }
    }
    text += typed[at];
  }
  return text;
}
