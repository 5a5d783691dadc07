/*
 * Tests the text layer of parameter lists: the per-family layout table, the builders that format
 * parameter, address, direction and frequency lines, the readers that take their fields back out,
 * the display helpers and the default-value table. Builders and readers are checked against the
 * same literal lines, so a change to a line's layout has to keep both sides in step. The readers
 * are expected to return no value rather than a partial number whenever a field is malformed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "params/default_values.h"
#include "params/entry_fields.h"
#include "params/entry_layouts.h"
#include "params/entry_lines.h"

namespace {

// The count takes one parameter layout per row plus each non-empty address, forward, reverse and
// frequency layout, and all of them together must come to 23.
TEST(EntryLayouts, TheTableHoldsTwentyThreeLayoutsThatClassifyAsTheirKind) {
  int count = 0;
  for (const FamilyEntryLayouts& row : EntryLayoutTable()) {
    SCOPED_TRACE(LetterOf(row.family));
    EXPECT_EQ(ClassifyEntry(row.parameter), EntryKind::Parameter);
    ++count;
    for (std::string_view layout : {row.address, row.forward, row.reverse, row.frequency}) {
      if (layout.empty()) continue;
      ++count;
      // Each optional layout must begin with its family's letter. The parameter layout is only
      // classified here, not checked for its letter.
      EXPECT_EQ(layout.front(), LetterOf(row.family));
    }
    // Rows without an address layout stop here, so their other layouts are counted above but never
    // classified.
    if (row.address.empty()) continue;
    EXPECT_EQ(ClassifyEntry(row.address), EntryKind::Address);
    EXPECT_EQ(ClassifyEntry(row.forward), EntryKind::Direction);
    EXPECT_EQ(ClassifyEntry(row.reverse), EntryKind::Direction);
    EXPECT_EQ(ClassifyEntry(row.frequency), EntryKind::Frequency);
  }
  EXPECT_EQ(count, 23);
  EXPECT_EQ(ClassifyEntry("K: Pr.00-00 [00-00H], C00000"), EntryKind::Parameter);
  EXPECT_EQ(ClassifyEntry("nothing"), EntryKind::Unknown);
}

// Builders given zeros must reproduce the table's text exactly, so the table is the zero form of
// every line kind.
TEST(EntryLines, EveryBuilderWithZerosGivesItsLayout) {
  for (const FamilyEntryLayouts& row : EntryLayoutTable()) {
    SCOPED_TRACE(LetterOf(row.family));
    EXPECT_EQ(ParameterLine(row.family, 0, 0, 0), row.parameter);
    if (row.address.empty()) continue;
    EXPECT_EQ(AddressLine(row.family, 0, 0), row.address);
    EXPECT_EQ(DirectionLine(row.family, true), row.forward);
    EXPECT_EQ(DirectionLine(row.family, false), row.reverse);
    EXPECT_EQ(FrequencyLine(row.family, 0), row.frequency);
  }
}

TEST(EntryLines, NumbersAreZeroFilledAndHexIsUpperCase) {
  struct Case {
    const char* name;
    std::string line;
    const char* expected;
  };
  // Worked forms: K group 4, index 11 shows "04-11" in decimal and "[04-0BH]" in hex. J 300 shows
  // "0300" and "[012CH]", since 300 is 0x12C. x 38 is "26H", and G has no hex part. Content is
  // always five zero-filled digits.
  const Case cases[] = {
      {"K with drive fields", ParameterLine(Family::K, 4, 11, 1234, {100, 40000, 5, 1}),
       "K: Pr.04-11 [04-0BH], C01234, D00100, M40000, m00005, A00001"},
      {"W", ParameterLine(Family::W, 10, 11, 65535), "W: Pr.10-11 [0A-0BH], C65535"},
      {"Q", ParameterLine(Family::Q, 1, 2, 7), "Q: Pr.01-02 [01-02H], C00007"},
      {"J", ParameterLine(Family::J, 0, 300, 9), "J: Pr.0300 [012CH], C00009"},
      {"x", ParameterLine(Family::x, 0, 38, 20), "x: Pr.038 [26H], C00020"},
      {"X", ParameterLine(Family::X, 0, 112, 1), "X: Pr.112 [70H], C00001"},
      {"G", ParameterLine(Family::G, 0, 80, 9999), "G: Pr.80, C09999"},
      {"address", AddressLine(Family::x, 0x2A0B, 12), "x: Ad.2A-0BH, C00012"},
      {"frequency", FrequencyLine(Family::K, 6000), "K: Freq=C06000"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.line, c.expected) << c.name;
}

TEST(EntryFields, FieldsAreFoundByTheirMarkers) {
  const std::string k = "K: Pr.04-11 [04-0BH], C01234, D00100, M40000, m00005, A00001";
  EXPECT_EQ(EntryContent(k), 1234u);
  EXPECT_EQ(TaggedFieldValue(k, 'D'), 100u);
  EXPECT_EQ(TaggedFieldValue(k, 'M'), 40000u);
  EXPECT_EQ(TaggedFieldValue(k, 'm'), 5u);
  EXPECT_EQ(TaggedFieldValue(k, 'A'), 1u);
  EXPECT_EQ(ParameterNumberText(k), "04-11");

  struct Case {
    const char* line;
    const char* number;
    std::uint32_t group, index, address;
    const char* digits;
  };
  // The address joins group and index as group·256 + index where there is a group, e.g. 4·256 + 11
  // = 0x040B. The digits are the number without its separator.
  const Case cases[] = {
      {"K: Pr.04-11 [04-0BH], C01234", "04-11", 4, 11, 0x040B, "0411"},
      {"W: Pr.10-11 [0A-0BH], C00000", "10-11", 10, 11, 0x0A0B, "1011"},
      {"Q: Pr.08-12 [08-0CH], C00000", "08-12", 8, 12, 0x080C, "0812"},
      {"J: Pr.0300 [012CH], C00009", "0300", 0, 300, 0x012C, "0300"},
      {"x: Pr.038 [26H], C00000", "038", 0, 38, 0x26, "038"},
      {"X: Pr.112 [70H], C00000", "112", 0, 112, 0x70, "112"},
      {"G: Pr.38, C00000", "38", 0, 38, 38, "38"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(ParameterNumberText(c.line), c.number);
    const auto key = ReadParameterKey(c.line);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->group, c.group);
    EXPECT_EQ(key->index, c.index);
    EXPECT_EQ(key->address, c.address);
    EXPECT_EQ(key->digits, c.digits);
  }

  // An address line's register is read as hex from its "21-01H" text, giving 0x2101.
  EXPECT_EQ(AddressEntryRegister("K: Ad.21-01H, C00007"), 0x2101u);
  EXPECT_EQ(AddressEntryText("K: Ad.21-01H, C00007"), "21-01H");
  EXPECT_EQ(EntryContent("K: Ad.21-01H, C00007"), 7u);
  EXPECT_EQ(FrequencyEntryValue("K: Freq=C06000"), 6000u);
  EXPECT_EQ(DirectionIsForward("K: Dir=FWD"), true);
  EXPECT_EQ(DirectionIsForward("K: Dir=REV"), false);
}

TEST(EntryFields, AFieldWithAForeignCharacterOrCutShortHasNoValue) {
  struct Case {
    const char* name;
    std::optional<std::uint32_t> value;
  };
  // Each of these malformed fields must give no value at all, not a number read up to the bad
  // character.
  const Case cases[] = {
      {"letter in content", EntryContent("W: Pr.00-00 [00-00H], C0x234")},
      {"content cut short", EntryContent("W: Pr.00-00 [00-00H], C012")},
      {"no content marker", EntryContent("W: Pr.00-00 [00-00H]")},
      {"blank in maximum", TaggedFieldValue("K: Pr.00-00 [00-00H], C00000, M 0000", 'M')},
      {"hex digit in a decimal field", DecimalFieldValue("00A00")},
      {"G in a hex field", HexFieldValue("0G")},
      {"empty field", HexFieldValue("")},
      {"frequency with a sign", FrequencyEntryValue("K: Freq=C-6000")},
      {"address with a letter beyond F", AddressEntryRegister("K: Ad.2G-01H, C00000")},
  };
  for (const Case& c : cases) EXPECT_FALSE(c.value) << c.name;
  // Builders write upper case, but readers also accept lower-case hex.
  EXPECT_EQ(HexFieldValue("0b"), 11u);  // lower-case hex reads
  // A hex letter in the decimal number, a non-hex digit in the bracket, an unknown family letter,
  // or a J number cut to two digits each yields no key.
  EXPECT_FALSE(ReadParameterKey("K: Pr.0A-11 [04-0BH], C00000"));
  EXPECT_FALSE(ReadParameterKey("K: Pr.04-11 [04-0GH], C00000"));
  EXPECT_FALSE(ReadParameterKey("Z: Pr.04-11 [04-0BH], C00000"));
  EXPECT_FALSE(ReadParameterKey("J: Pr.03"));
}

TEST(EntryFields, DisplayForms) {
  EXPECT_EQ(PlainNumberText(0), "0");
  EXPECT_EQ(PlainNumberText(1234), "1234");
  // The point goes before the last two digits, padded with zeros: 5 → "0.05". The text form keeps
  // its leading zeros: "01234" → "012.34".
  EXPECT_EQ(TwoDecimalsText(5u), "0.05");
  EXPECT_EQ(TwoDecimalsText(123u), "1.23");
  EXPECT_EQ(TwoDecimalsText(12345u), "123.45");
  EXPECT_EQ(TwoDecimalsText(std::string_view("01234")), "012.34");
}

// Lookups past the covered entries, such as (10, 0) or (99, 99), return 0 instead of failing.
TEST(DefaultValueTable, CoveredEntriesAndZeroBeyond) {
  EXPECT_EQ(DefaultValue(0, 0), 4);
  EXPECT_EQ(DefaultValue(0, 1), 420);
  EXPECT_EQ(DefaultValue(1, 2), 22000);
  EXPECT_EQ(DefaultValue(1, 14), 600);
  EXPECT_EQ(DefaultValue(4, 8), 9);
  EXPECT_EQ(DefaultValue(5, 16), 0);
  EXPECT_EQ(DefaultValue(8, 16), 380);
  EXPECT_EQ(DefaultValue(9, 1), 1);
  EXPECT_EQ(DefaultValue(1, 35), 0);
  EXPECT_EQ(DefaultValue(1, 36), 0);
  EXPECT_EQ(DefaultValue(10, 0), 0);
  EXPECT_EQ(DefaultValue(99, 99), 0);
}

}  // namespace
