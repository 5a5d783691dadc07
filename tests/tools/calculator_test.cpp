/*
 * Tests the calculator's pure functions without any window: checksums of a hex byte text,
 * conversion of a number text among three bases, and the typing filter and caret rules of the
 * transfer field. Each test walks a table of cases and puts the failing input in its message.
 */
#include "tools/calculator.h"

#include <gtest/gtest.h>

namespace {

// Bytes are read as digit pairs up to the first blank, and an odd last digit is dropped, so
// "02030" and "0203" give the same sums. A leading blank or a single digit leaves no bytes, which
// gives CRC FFFF and LRC 00.
TEST(Calculator, ChecksumsOverThePairsBeforeTheFirstBlank) {
  struct Case {
    const char* input;
    const char* crc;
    const char* lrc;
  } cases[] = {
      {"010300000001", "840A", "FB"},
      {"02030C", "D0F5", "EF"},  // 3 bytes (values checked with an independent CRC)
      {"02030", "40D1", "FB"},   // 2 bytes: the odd last digit is ignored
      {"0203", "40D1", "FB"},
      {"0203 0C", "40D1", "FB"},               // only the characters before the blank
      {"0203          ", "40D1", "FB"},        // unfilled places of the field
      {"01030000000101030000", "F90E", "F7"},  // 20 characters, 10 bytes
      {"", "FFFF", "00"},
      {"0", "FFFF", "00"},
      {" 0203", "FFFF", "00"},
  };
  for (const auto& c : cases) {
    const ChecksumTexts sums = CalculateChecksums(c.input);
    EXPECT_EQ(sums.crc, c.crc) << '"' << c.input << '"';
    EXPECT_EQ(sums.lrc, c.lrc) << '"' << c.input << '"';
  }
}

// A digit outside the chosen base, as in "1A" read as decimal or "9" as octal, turns every output
// into the same marker text. An empty input converts as 0, and leading zeros drop away, so decimal
// "000010" gives hex A.
TEST(Calculator, ConvertsBetweenTheBases) {
  struct Case {
    const char* input;
    NumberBase base;
    const char* octonary;
    const char* decimal;
    const char* hexadecimal;
  } cases[] = {
      {"1A", NumberBase::Decimal, "??????", "??????", "??????"},
      {"1A", NumberBase::Hexadecimal, "32", "26", "1A"},
      {"1A", NumberBase::Octonary, "??????", "??????", "??????"},
      {"9", NumberBase::Octonary, "??????", "??????", "??????"},
      {"777777", NumberBase::Octonary, "777777", "262143", "3FFFF"},
      {"999999", NumberBase::Decimal, "3641077", "999999", "F423F"},
      {"FFFFFF", NumberBase::Hexadecimal, "77777777", "16777215", "FFFFFF"},
      {"000010", NumberBase::Decimal, "12", "10", "A"},
      {"", NumberBase::Decimal, "0", "0", "0"},
  };
  for (const auto& c : cases) {
    const ConvertedTexts texts = ConvertNumber(c.input, c.base);
    SCOPED_TRACE(::testing::Message() << c.input << " in base " << Radix(c.base));
    EXPECT_EQ(texts.in(NumberBase::Octonary), c.octonary);
    EXPECT_EQ(texts.in(NumberBase::Decimal), c.decimal);
    EXPECT_EQ(texts.in(NumberBase::Hexadecimal), c.hexadecimal);
  }
}

TEST(Calculator, InputFilterAndCaret) {
  struct Case {
    const char* typed;
    const char* kept;
  } cases[] = {
      {"1a", "1A"}, {"1G", "1"}, {"ff-0", "FF0"}, {"x y", ""}, {"ABCDEF", "ABCDEF"},
  };
  // Lower-case hex letters are upper-cased, and anything else, signs and blanks included, is
  // removed.
  for (const auto& c : cases) EXPECT_EQ(FilterTransferInput(c.typed), c.kept) << c.typed;

  struct Key {
    char typed;
    bool backspace;
    int caretBefore;
    int caretAfter;
  } keys[] = {
      {'7', false, 2, 3}, {'a', false, 2, 3}, {'F', false, 0, 1}, {'G', false, 2, 2},
      {'-', false, 2, 2}, {0, true, 2, 1},    {0, true, 0, 0},    {0, false, 4, 4},
  };
  // An accepted digit or letter moves the caret one right, and a refused key or no key leaves it.
  // Backspace moves it one left, but never below 0.
  for (const auto& k : keys) {
    EXPECT_EQ(CaretAfterKey(k.caretBefore, ClassifyCaretKey(k.typed, k.backspace)), k.caretAfter)
        << "key '" << k.typed << "' backspace " << k.backspace;
  }
}

}  // namespace
