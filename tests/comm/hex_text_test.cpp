/*
 * Checks the number and text conversions against fixed tables: numbers to digits in a base and
 * width, digits back to a number with malformed or overflowing text refused, a decimal point set
 * into digits, hex pairs to bytes and back, and digits blanked to zeros. Each row runs in a loop
 * with its inputs streamed into the failure message.
 */
#include "core/hex_text.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(HexText, NumberToText) {
  struct Case {
    std::uint32_t value;
    int base;
    // 0 gives as many digits as needed; a smaller width keeps the lowest digits (0x1234 at width 2
    // gives 34), and a width over 32 yields 32 digits.
    int width;
    const char* text;
  } cases[] = {
      {0, 10, 0, "0"},
      {1234, 10, 0, "1234"},
      {255, 16, 0, "FF"},
      {1, 16, 2, "01"},
      {0x1234, 16, 2, "34"},
      {8, 8, 0, "10"},
      {35, 36, 0, "Z"},
      {0xFFFFFFFF, 16, 0, "FFFFFFFF"},
      {5, 2, 40, "00000000000000000000000000000101"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberToText(c.value, c.base, c.width), c.text) << c.value << " base " << c.base;
  }
}

TEST(HexText, TextToNumber) {
  struct Case {
    const char* text;
    int base;
    // nullopt for a digit outside the base, a sign, space or point, or anything above 2147483647,
    // even FFFFFFFF; the empty text reads as 0.
    std::optional<std::int32_t> value;
  } cases[] = {
      {"", 10, 0},
      {"1F", 16, 31},
      {"1f", 16, 31},
      {"1A", 10, std::nullopt},
      {"17", 8, 15},
      {"9", 8, std::nullopt},
      {"-1", 10, std::nullopt},
      {" 1", 10, std::nullopt},
      {"1.5", 10, std::nullopt},
      {"2147483647", 10, 2147483647},
      {"2147483648", 10, std::nullopt},
      {"FFFFFFFF", 16, std::nullopt},
      {"99999999999", 10, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextToNumber(c.text, c.base), c.value) << '"' << c.text << "\" base " << c.base;
  }
}

TEST(HexText, InsertDecimalPoint) {
  struct Case {
    const char* digits;
    // The last decimals digits go after the point, short strings padded with leading zeros: 5 with
    // two decimals gives 0.05.
    int decimals;
    const char* text;
  } cases[] = {
      {"5", 2, "0.05"},     {"1234", 2, "12.34"},   {"5", 1, "0.5"}, {"0", 2, "0.00"},
      {"6000", 2, "60.00"}, {"90000", 1, "9000.0"}, {"12", 0, "12"}, {"12", 2, "0.12"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InsertDecimalPoint(c.digits, c.decimals), c.text) << c.digits << "/" << c.decimals;
  }
}

TEST(HexText, HexPairsAndBytes) {
  EXPECT_EQ(HexPairToByte('F', 'B'), 0xFB);
  EXPECT_EQ(HexPairToByte('0', '9'), 0x09);
  EXPECT_EQ(NibbleToHexChar(10), 'A');
  EXPECT_EQ(HexTextToBytes("0103A"), (Bytes{0x01, 0x03}));  // odd last digit ignored
  EXPECT_EQ(BytesToHexText(Bytes{0x00, 0xAB, 0x7F}), "00AB7F");
  EXPECT_TRUE(IsUpperHexDigit('F'));
  EXPECT_FALSE(IsUpperHexDigit('f'));
  EXPECT_FALSE(IsUpperHexDigit('G'));
}

TEST(HexText, ZeroTexts) {
  // Fills to the width with zeros on the right, blanks included: 7 at width 3 gives 700.
  EXPECT_EQ(FixedWidthZeroText("21  ", 4), "2100");
  EXPECT_EQ(FixedWidthZeroText("7", 3), "700");
  // Only 0 to 9 become zeros; letters, signs and brackets stay, so 04D2H gives 00D0H.
  EXPECT_EQ(DigitsToZeroText("01-02 = 1234 [04D2H]"), "00-00 = 0000 [00D0H]");
}

}  // namespace
