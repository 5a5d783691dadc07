#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Reading the fields of a list line. Fields are found by the positions of marker characters (the
// last "C", the last ".", the last "[" ...), never by fixed columns, so a line of any family and
// kind reads the same way. A field that is cut short by the end of the line, or holds a character
// that is not a digit of its base, has no value.

// `count` characters starting `offset` after the last `marker`; empty when there is no marker or
// the line ends before the field does.
std::string_view FieldAfterLast(std::string_view line, char marker, std::size_t count,
                                std::size_t offset = 0);

// The value of a field of decimal digits, or of hexadecimal digits (0-9, A-F, a-f).
std::optional<std::uint32_t> DecimalFieldValue(std::string_view digits);
std::optional<std::uint32_t> HexFieldValue(std::string_view digits);

// The content: the 5 digits after the last "C".
std::optional<std::uint32_t> EntryContent(std::string_view line);
// Family K's tagged fields: the 5 digits after the last 'D', 'M', 'm' or 'A'.
std::optional<std::uint32_t> TaggedFieldValue(std::string_view line, char tag);

// The parameter number as the detail panel shows it: the characters after the last "." (2 for G,
// 4 for J, 3 for X and x, GG-II for K, W and Q). Empty for a line of no family.
std::string ParameterNumberText(std::string_view line);

// A parameter line's numbers. Families with groups: group and index; the others: the number (in
// `index`). `address` is what the drive is asked for, read from the bracketed hex field (group in
// the high byte for K, W and Q); family G has none and is addressed by its number. `digits` are
// the decimal digits without separator, how the restricted parameter lists name it ("0404").
struct ParameterKey {
  std::uint32_t group = 0;
  std::uint32_t index = 0;
  std::uint32_t address = 0;
  std::string digits;
};

// Empty when the line's family is unknown or a number field is invalid.
std::optional<ParameterKey> ReadParameterKey(std::string_view line);

// An address entry's register (hh-ll after the last ".", read as one hex number) and its text as
// shown, the 6 characters "hh-llH".
std::optional<std::uint32_t> AddressEntryRegister(std::string_view line);
std::string AddressEntryText(std::string_view line);

// A frequency entry's value: the 5 digits at positions 10 to 14 ("K: Freq=C06000").
std::optional<std::uint32_t> FrequencyEntryValue(std::string_view line);

// A direction entry: true for FWD, false for REV; empty when it holds neither word.
std::optional<bool> DirectionIsForward(std::string_view line);

// Display forms: plain (no leading zeros), and two decimals with the digits filled to three
// ("5" -> "0.05", "12345" -> "123.45"). TwoDecimalsText places the point into given digits, so the
// five digits "01234" show as "012.34".
std::string PlainNumberText(std::uint32_t value);
std::string TwoDecimalsText(std::uint32_t value);
std::string TwoDecimalsText(std::string_view digits);
