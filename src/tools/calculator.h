#pragma once

#include <string>
#include <string_view>

// The calculator's two tools without the window: the checksums of a message typed in hex, and the
// conversion of a number between octal, decimal and hexadecimal.

// The CRC-16 as 4 hex digits, low byte first (as the RTU framing appends it), and the LRC as 2.
struct ChecksumTexts {
  std::string crc;
  std::string lrc;
};

// Over the pairs of hex digits in front of the first blank (a masked field shows unfilled places as
// blanks); an odd last digit is ignored. Fewer than two digits give FFFF and 00.
ChecksumTexts CalculateChecksums(std::string_view text);

// The bases in the order of the base lists.
enum class NumberBase { Octonary, Decimal, Hexadecimal };
inline constexpr int kNumberBaseCount = 3;
int Radix(NumberBase base);

// The input field as it is kept: upper case, and nothing but 0-9 and A-F (in every base).
std::string FilterTransferInput(std::string_view text);

// Where the caret goes after the filter, by the key that went down last: a digit or a letter A-F
// (also typed in lower case) moves it right of where it was, Backspace left, any other key leaves
// it. So a typed character that the filter removes leaves the caret where it was.
enum class CaretKey { Character, Backspace, Other };
CaretKey ClassifyCaretKey(char typed, bool backspace);
int CaretAfterKey(int caretBefore, CaretKey key);

// The number in all three bases; "??????" in each when a character is not a digit of the input
// base. An empty text is 0.
struct ConvertedTexts {
  std::string octonary;
  std::string decimal;
  std::string hexadecimal;
  const std::string& in(NumberBase base) const;
};
ConvertedTexts ConvertNumber(std::string_view filteredText, NumberBase inputBase);
