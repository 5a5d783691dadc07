/*
 * Converts between bytes, hex text and numbers in bases 2..36, and shapes digit strings for
 * display.
 */
#include "core/hex_text.h"

#include <algorithm>
#include <limits>

char NibbleToHexChar(int value) {
  // Only the low four bits count, so 0x1F gives 'F'.
  value &= 0x0F;
  return static_cast<char>(value < 10 ? '0' + value : 'A' + value - 10);
}

std::uint8_t HexPairToByte(char first, char second) {
  auto value = [](char c) {
    const int code = static_cast<unsigned char>(c);
    // Codes below ':' are digits ('7' is 55, giving 7); the rest subtract 55, so 'A' (65) gives 10
    // and 'F' gives 15.
    return code < ':' ? code - 48 : code - 55;
  };
  return static_cast<std::uint8_t>((value(first) * 16 + value(second)) & 0xFF);
}

bool IsUpperHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

Bytes HexTextToBytes(std::string_view hex) {
  Bytes bytes;
  bytes.reserve(hex.size() / 2);
  // The test i + 1 < size stops before a lone last digit: "ABC" gives the single byte 0xAB.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(HexPairToByte(hex[i], hex[i + 1]));
  }
  return bytes;
}

std::string BytesToHexText(const std::uint8_t* bytes, std::size_t count) {
  std::string text;
  text.reserve(count * 2);
  for (std::size_t i = 0; i < count; ++i) {
    text += NibbleToHexChar(bytes[i] >> 4);
    text += NibbleToHexChar(bytes[i] & 0x0F);
  }
  return text;
}

std::string BytesToHexText(const Bytes& bytes) {
  return BytesToHexText(bytes.data(), bytes.size());
}

std::string NumberToText(std::uint32_t value, int base, int width) {
  // Bases outside 2..36 are clamped, so base 1 works as 2 and base 40 as 36.
  base = std::clamp(base, 2, 36);
  std::string digits;
  // Digits come out lowest first and are reversed afterwards; the do-while gives zero the single
  // digit "0".
  do {
    const int digit = static_cast<int>(value % static_cast<std::uint32_t>(base));
    digits += static_cast<char>(digit < 10 ? '0' + digit : 'A' + digit - 10);
    value /= static_cast<std::uint32_t>(base);
  } while (value != 0);
  std::reverse(digits.begin(), digits.end());
  if (width <= 0) return digits;
  const std::size_t wanted = static_cast<std::size_t>(std::min(width, 32));
  // Extra digits are cut from the front: 255 in base 16 with width 1 is "F", and with width 4 it
  // is "00FF".
  if (digits.size() > wanted) return digits.substr(digits.size() - wanted);
  return std::string(wanted - digits.size(), '0') + digits;
}

std::optional<std::int32_t> TextToNumber(std::string_view text, int base) {
  // The running value is 64-bit and checked after each digit, so it stays below INT32_MAX * 16 +
  // 15 and the check itself cannot overflow.
  constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
  std::int64_t value = 0;
  for (char c : text) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    // A letter past the base ('A' in base 10), a sign or a blank gives nothing.
    if (digit < 0 || digit >= base) return std::nullopt;
    value = value * base + digit;
    if (value > kLimit) return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

std::string InsertDecimalPoint(std::string_view digits, int decimals) {
  std::string text(digits);
  if (decimals <= 0) return text;
  const std::size_t d = static_cast<std::size_t>(decimals);
  // Zeros go in front until one digit precedes the point: "5" with 2 decimals becomes "005", then
  // "0.05"; "123" becomes "1.23".
  if (text.size() <= d) text.insert(0, d + 1 - text.size(), '0');
  text.insert(text.size() - d, 1, '.');
  return text;
}

std::string FixedWidthZeroText(std::string_view text, int width) {
  // A negative width gives an empty text.
  std::string result(static_cast<std::size_t>(std::max(width, 0)), '0');
  for (std::size_t i = 0; i < text.size() && i < result.size(); ++i) {
    result[i] = text[i] == ' ' ? '0' : text[i];
  }
  return result;
}

std::string DigitsToZeroText(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    // Letters, signs and blanks stay: "A-12" gives "A-00".
    if (c >= '0' && c <= '9') c = '0';
  }
  return result;
}
