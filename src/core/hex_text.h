#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Raw bytes as they go over the line.
using Bytes = std::vector<std::uint8_t>;

// The characters of a text as the bytes that carry them on the line.
inline Bytes TextBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// '0'..'9' or 'A'..'F' for 0..15.
char NibbleToHexChar(int value);

// value(first) * 16 + value(second), where value(c) is c - 48 below ':' and c - 55 otherwise.
// Only upper-case hex digits give meaningful values; others give a byte all the same.
std::uint8_t HexPairToByte(char first, char second);

// True for '0'..'9' and 'A'..'F' only: the digits the drives and requests use.
bool IsUpperHexDigit(char c);

// Pairs from the start; an odd last digit is ignored.
Bytes HexTextToBytes(std::string_view hex);

// Two upper-case digits per byte.
std::string BytesToHexText(const std::uint8_t* bytes, std::size_t count);
std::string BytesToHexText(const Bytes& bytes);

// Digits 0-9 then A-Z in the given base (2..36). Width 0: no leading zeros ("0" for zero);
// width 1..31: exactly that many digits, zero-filled or cut to the lowest digits; 32 or more:
// 32 digits.
std::string NumberToText(std::uint32_t value, int base, int width);

// The value of text in base 2..16 (digits 0-9, A-F, a-f); an empty text gives 0. Nothing when a
// character is not a digit of the base, or when the value does not fit a 32-bit signed integer.
std::optional<std::int32_t> TextToNumber(std::string_view text, int base);

// A '.' with `decimals` digits after it; short texts are zero-filled in front first, so that one
// digit precedes the point (5 with 2 decimals gives 0.05). With 0 decimals the text is unchanged.
std::string InsertDecimalPoint(std::string_view digits, int decimals);

// A text of `width` '0' characters with `text` copied over its start, blanks turned into '0'
// ("21  " with width 4 gives 2100). A text longer than the width is cut to it.
std::string FixedWidthZeroText(std::string_view text, int width);

// Every decimal digit replaced by '0': the pattern of a list line.
std::string DigitsToZeroText(std::string_view text);
