/*
 * Reads numbers out of list lines. FieldAfterLast locates a marker character and cuts a field
 * after it, and DecimalFieldValue or HexFieldValue parse that field. ReadParameterKey combines
 * these with the family's Numbering from entry_layouts to recover group, index, address and
 * digits. The remaining readers serve address, frequency and direction entries and the display
 * forms.
 */
#include "params/entry_fields.h"

#include "core/hex_text.h"
#include "params/entry_layouts.h"

namespace {

std::optional<std::uint32_t> FieldValue(std::string_view digits, int base) {
  // FieldAfterLast returns an empty field on failure, so a missing marker gives no value instead
  // of 0.
  if (digits.empty()) return std::nullopt;
  const std::optional<std::int32_t> value = TextToNumber(digits, base);
  if (!value) return std::nullopt;
  return static_cast<std::uint32_t>(*value);
}

}  // namespace

std::string_view FieldAfterLast(std::string_view line, char marker, std::size_t count,
                                std::size_t offset) {
  const std::size_t at = line.rfind(marker);
  if (at == std::string_view::npos) return {};
  // For "K: Pr.04-11 [04-0BH]" the last '.' is at 5; with count 2 and offset 3 the start is 9 and
  // the field is "11".
  const std::size_t start = at + 1 + offset;
  // start is tested first so that line.size() - start cannot wrap when the offset runs past the
  // end.
  if (start > line.size() || line.size() - start < count) return {};
  return line.substr(start, count);
}

std::optional<std::uint32_t> DecimalFieldValue(std::string_view digits) {
  return FieldValue(digits, 10);
}

std::optional<std::uint32_t> HexFieldValue(std::string_view digits) {
  return FieldValue(digits, 16);
}

std::optional<std::uint32_t> EntryContent(std::string_view line) {
  return DecimalFieldValue(FieldAfterLast(line, 'C', 5));
}

std::optional<std::uint32_t> TaggedFieldValue(std::string_view line, char tag) {
  return DecimalFieldValue(FieldAfterLast(line, tag, 5));
}

std::string ParameterNumberText(std::string_view line) {
  const FamilyNumbering* numbering = NumberingOfLine(line);
  if (numbering == nullptr) return {};
  const auto length = static_cast<std::size_t>(NumberTextLength(numbering->numbering));
  return std::string(FieldAfterLast(line, '.', length));
}

std::optional<ParameterKey> ReadParameterKey(std::string_view line) {
  const FamilyNumbering* numbering = NumberingOfLine(line);
  if (numbering == nullptr) return std::nullopt;
  ParameterKey key;
  if (numbering->numbering == Numbering::GroupIndex) {
    // Group and index are decimal after the '.' and hex after the '['; "[04-0BH]" gives hex group
    // 4 and hex index 11.
    const auto group = DecimalFieldValue(FieldAfterLast(line, '.', 2));
    const auto index = DecimalFieldValue(FieldAfterLast(line, '.', 2, 3));
    const auto hexGroup = HexFieldValue(FieldAfterLast(line, '[', 2));
    const auto hexIndex = HexFieldValue(FieldAfterLast(line, '[', 2, 3));
    if (!group || !index || !hexGroup || !hexIndex) return std::nullopt;
    key.group = *group;
    key.index = *index;
    // The hex group goes in the high byte: 04 and 0B give address 0x040B.
    key.address = *hexGroup << 8 | *hexIndex;
    // The two decimal pairs are joined without the separator: "04" and "11" give "0411".
    key.digits =
        std::string(FieldAfterLast(line, '.', 2)) + std::string(FieldAfterLast(line, '.', 2, 3));
    return key;
  }
  const auto length = static_cast<std::size_t>(NumberTextLength(numbering->numbering));
  const std::string_view digits = FieldAfterLast(line, '.', length);
  const auto number = DecimalFieldValue(digits);
  if (!number) return std::nullopt;
  key.index = *number;
  key.digits = std::string(digits);
  const auto hexDigits = static_cast<std::size_t>(AddressHexDigits(numbering->numbering));
  // G has no bracketed address, so its number is its address: Pr.38 gives 38.
  if (hexDigits == 0) {
    key.address = *number;
    return key;
  }
  // J reads four hex digits after the '[', X and x two.
  const auto address = HexFieldValue(FieldAfterLast(line, '[', hexDigits));
  if (!address) return std::nullopt;
  key.address = *address;
  return key;
}

std::optional<std::uint32_t> AddressEntryRegister(std::string_view line) {
  // "Ad.21-01H" gives high 0x21, low 0x01 and register 0x2101.
  const auto high = HexFieldValue(FieldAfterLast(line, '.', 2));
  const auto low = HexFieldValue(FieldAfterLast(line, '.', 2, 3));
  if (!high || !low) return std::nullopt;
  return *high << 8 | *low;
}

std::string AddressEntryText(std::string_view line) {
  return std::string(FieldAfterLast(line, '.', 6));
}

std::optional<std::uint32_t> FrequencyEntryValue(std::string_view line) {
  // The family letter, ": " and "Freq=C" take nine characters, so the digits start at 9; a shorter
  // line has no value.
  if (line.size() < 14) return std::nullopt;
  return DecimalFieldValue(line.substr(9, 5));
}

std::optional<bool> DirectionIsForward(std::string_view line) {
  // FWD is tested first, so a line holding both words reads as forward.
  if (line.find("FWD") != std::string_view::npos) return true;
  if (line.find("REV") != std::string_view::npos) return false;
  return std::nullopt;
}

std::string PlainNumberText(std::uint32_t value) { return std::to_string(value); }

std::string TwoDecimalsText(std::uint32_t value) { return TwoDecimalsText(std::to_string(value)); }

std::string TwoDecimalsText(std::string_view digits) { return InsertDecimalPoint(digits, 2); }
