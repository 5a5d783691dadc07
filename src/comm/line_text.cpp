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
