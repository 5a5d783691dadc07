#include "comm/line_text.h"

#include <cctype>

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
    const auto hex = [&](std::size_t i) {
      return std::isxdigit(static_cast<unsigned char>(typed[i])) != 0;
    };
    if (typed[at] == '<' && at + 3 < typed.size() && typed[at + 3] == '>' && hex(at + 1) &&
        hex(at + 2)) {
      text += static_cast<char>(std::stoi(std::string(typed.substr(at + 1, 2)), nullptr, 16));
      at += 3;
      continue;
    }
    text += typed[at];
  }
  return text;
}
