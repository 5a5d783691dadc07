#include "cli/escaped_text.h"

#include "comm/line_text.h"
#include "core/hex_text.h"

namespace {

// Returns the digit's value in either case, or -1 for any other character, which the caller
// refuses.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The length of the well-formed UTF-8 sequence at the start of text (shortest form, no
// surrogates, at most U+10FFFF); 0 when it does not start with one.
std::size_t Utf8SequenceLength(std::string_view text) {
  // The caller passes a non-empty text, because JsonString calls this only for i < size.
  const auto at = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = at(0);
  std::size_t length = 0;
  // The lead byte narrows the second byte to rule out overlong forms, surrogates and code points
  // above U+10FFFF. E0 allows A0..BF, ED allows 80..9F, F0 allows 90..BF and F4 allows 80..8F. For
  // example, C3 A9 gives 2.
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // The length is checked before any continuation byte is read, so a sequence cut off at the end
  // gives 0.
  if (text.size() < length || at(1) < low || at(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (at(i) < 0x80 || at(i) > 0xBF) return 0;
  }
  return length;
}

}  // namespace

std::optional<std::string> UnescapeText(std::string_view text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      result += text[i];
      continue;
    }
    // A backslash as the last character is an incomplete escape.
    if (++i >= text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\':
        result += '\\';
        break;
      case 'r':
        result += '\r';
        break;
      case 'n':
        result += '\n';
        break;
      case 'x': {
        // Two characters must follow the 'x', so "\x4" at the end is refused.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = HexValue(text[i + 1]);
        const int low = HexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        // "\x02" gives 0 * 16 + 2 = 2. The two hex digits are then skipped by i += 2.
        result += static_cast<char>(high * 16 + low);
        i += 2;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return result;
}

std::string EscapeText(std::string_view text) {
  std::string result;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      result += "\\\\";
    } else if (c == '\r') {
      result += "\\r";
    } else if (c == '\n') {
      result += "\\n";
    } else if (byte < 0x20 || byte >= 0x7F) {
      result += "\\x" + NumberToText(byte, 16, 2);
    } else {
      result += c;
    }
  }
  return result;
}

std::string JsonString(std::string_view text) {
  std::string quoted = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      quoted += "\\u00" + NumberToText(byte, 16, 2);
    } else if (byte < 0x80) {
      quoted += c;
    } else if (const std::size_t length = Utf8SequenceLength(text.substr(i)); length > 0) {
      quoted += text.substr(i, length);
      i += length;
      continue;
    } else {
      // One byte that starts no valid sequence is handed on alone, and the loop moves to the next
      // byte.
      quoted += VisibleLineText(text.substr(i, 1));
    }
    ++i;
  }
  return quoted + "\"";
}
