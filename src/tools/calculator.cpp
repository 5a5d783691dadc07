/*
 * Holds the calculator's window-free helpers: checksums over hex text typed as byte pairs, a
 * filter that keeps the transfer input to upper-case hex digits, the caret rule that matches that
 * filter, and the conversion of a number into the three bases.
 */
#include "tools/calculator.h"

#include <algorithm>
#include <cstdint>

#include "comm/checksums.h"
#include "core/hex_text.h"

ChecksumTexts CalculateChecksums(std::string_view text) {
  // find returns npos when there is no blank, and min clamps that to the full length. For example
  // "0203  " gives "0203".
  const std::size_t count = std::min(text.find(' '), text.size());
  const Bytes bytes = HexTextToBytes(text.substr(0, count));
  const std::uint16_t crc = ComputeCrc16(bytes.data(), bytes.size());
  const std::uint8_t lrc = ComputeLrc(bytes.data(), bytes.size());
  return {NumberToText(crc, 16, 4), NumberToText(lrc, 16, 2)};
}

int Radix(NumberBase base) {
  switch (base) {
    case NumberBase::Octonary:
      return 8;
    case NumberBase::Decimal:
      return 10;
    case NumberBase::Hexadecimal:
      return 16;
  }
  // An out-of-range enum value falls back to decimal.
  return 10;
}

std::string FilterTransferInput(std::string_view text) {
  std::string kept;
  for (char c : text) {
    // Lower-case letters are folded first, then anything that is not 0-9 or A-F is dropped. For
    // example "1g-a" becomes "1A".
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (IsUpperHexDigit(c)) kept += c;
  }
  return kept;
}

CaretKey ClassifyCaretKey(char typed, bool backspace) {
  if (backspace) return CaretKey::Backspace;
  // Only a-f are folded, matching the filter, so 'g' counts as Other and leaves the caret where it
  // was.
  if (typed >= 'a' && typed <= 'f') typed = static_cast<char>(typed - 'a' + 'A');
  return IsUpperHexDigit(typed) ? CaretKey::Character : CaretKey::Other;
}

int CaretAfterKey(int caretBefore, CaretKey key) {
  switch (key) {
    case CaretKey::Character:
      return caretBefore + 1;
    case CaretKey::Backspace:
      // Backspace at the start keeps the caret at 0.
      return caretBefore > 0 ? caretBefore - 1 : 0;
    case CaretKey::Other:
      break;
  }
  return caretBefore;
}

const std::string& ConvertedTexts::in(NumberBase base) const {
  switch (base) {
    case NumberBase::Octonary:
      return octonary;
    case NumberBase::Decimal:
      return decimal;
    case NumberBase::Hexadecimal:
      break;
  }
  // Hexadecimal, and any out-of-range value, return the hexadecimal text.
  return hexadecimal;
}

ConvertedTexts ConvertNumber(std::string_view filteredText, NumberBase inputBase) {
  const std::optional<std::int32_t> value = TextToNumber(filteredText, Radix(inputBase));
  if (!value) return {"??????", "??????", "??????"};
  const auto number = static_cast<std::uint32_t>(*value);
  return {NumberToText(number, 8, 0), NumberToText(number, 10, 0), NumberToText(number, 16, 0)};
}
