/*
 * Checks the per-family tables used by auto-detection, the probe each family sends, how ticked
 * boxes widen the search ranges, and the order in which a cursor walks them. Families are looked
 * up by letter, and their probe requests are framed as they would be sent on a serial line.
 * PrepareCandidates turns a DetectChoice into first/last bounds for baud, protocol and address,
 * and CandidateCursor steps through every combination inside those bounds.
 */
#include "autodetect/detect_candidates.h"

#include <gtest/gtest.h>

#include <vector>

#include "autodetect/detect_families.h"
#include "comm/send_frame.h"

namespace {

// Resolves a family letter to its auto-detection entry and reports a test failure if the family
// has none.
const DetectFamily& Family(char code) {
  const DetectFamily* family = FindDetectFamily(*FamilyOfLetter(code));
  EXPECT_NE(family, nullptr) << code;
  return *family;
}

TEST(DetectFamilies, OfferKGWQXWithTheirListsAndHighestAddresses) {
  struct Row {
    char code;
    const char* name;
    std::size_t bauds;
    const char* firstBaud;
    std::size_t protocols;
    const char* lastProtocol;
    std::int32_t highest;
  } rows[] = {
      {'K', "Series K", 4, "4800", 9, "(8)8,O,1 RTU", 254},
      {'G', "Series G", 3, "1200", 1, "(0) 8,O,1 R ", 31},
      {'W', "Series W", 4, "4800", 6, "(5)8,O,1 RTU", 254},
      {'Q', "Series Q", 4, "4800", 6, "(5)8,O,1 ASCII", 255},
      {'X', "Series X", 4, "4800", 6, "(5)8,O,1 ASCII", 254},
  };
  // The table is checked by position in the order K, G, W, Q, X, the same order as the window's
  // family list.
  ASSERT_EQ(DetectFamilies().size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    const DetectFamily& family = DetectFamilies()[i];
    EXPECT_EQ(LetterOf(family.family), row.code);
    EXPECT_EQ(family.displayName, row.name);
    EXPECT_EQ(family.baudList.size(), row.bauds) << row.code;
    EXPECT_EQ(family.baudList.front(), row.firstBaud) << row.code;
    EXPECT_EQ(family.protocolList.size(), row.protocols) << row.code;
    EXPECT_EQ(family.protocolList.back(), row.lastProtocol) << row.code;
    EXPECT_EQ(family.highestAddress, row.highest) << row.code;
  }
  // Families outside these five have no detection entry.
  EXPECT_EQ(FindDetectFamily(Family::x), nullptr);
  EXPECT_EQ(FindDetectFamily(Family::J), nullptr);
}

TEST(DetectFamilies, ProbesAsTheyGoOnTheLine) {
  struct Case {
    const char* name;
    char family;
    char mode;
    std::int32_t address;
    std::string framed;
  } cases[] = {
      {"K ASCII reads 2102H", 'K', 'A', 1, ":010321020001D8\r\n"},
      {"W ASCII at the highest address", 'W', 'A', 254, ":FE0321020001DB\r\n"},
      {"K RTU as hex text with its CRC", 'K', 'R', 1, "0103210200012FF6"},
      {"Q with its sum", 'Q', 'A', 255,
       "\x02"
       "FF19\x03"
       "F9"},
      {"X with its sum", 'X', 'A', 5,
       "\x02"
       "0519\x03"
       "D2"},
      {"G as built, address in decimal", 'G', 'R', 31,
       "Q\x03\x01"
       "3100"},
  };
  for (const Case& c : cases) {
    // Each family's request for an address is framed with its family and mode letter, cast
    // directly to ModbusMode, and compared byte for byte.
    const std::string request = Family(c.family).probeRequest(c.address);
    const auto frame = FrameRequest(request, *FamilyOfLetter(c.family),
                                    static_cast<ModbusMode>(c.mode), Carrier::SerialLine);
    ASSERT_TRUE(frame) << c.name;
    EXPECT_EQ(frame->text, c.framed) << c.name;
  }
}

TEST(PrepareCandidates, CountsEveryCombinationOfTheTickedItems) {
  struct Case {
    const char* name;
    char family;
    DetectChoice choice;
    int count;
  } cases[] = {
      {"nothing ticked: one probe", 'K', {}, 1},
      {"address ticked for G: 0..31", 'G', {.addressTicked = true}, 32},
      {"address ticked for Q: 0..255", 'Q', {.addressTicked = true}, 256},
      {"address ticked for K: 0..254", 'K', {.addressTicked = true}, 255},
      {"baud and protocol for W", 'W', {.baudTicked = true, .protocolTicked = true}, 24},
      {"everything for K",
       'K',
       {.baudTicked = true, .protocolTicked = true, .addressTicked = true},
       9180},
      {"baud for G", 'G', {.baudTicked = true}, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PrepareCandidates(c.choice, Family(c.family)).count(), c.count) << c.name;
  }
}

TEST(PrepareCandidates, UntickedItemsKeepTheSelection) {
  // An unticked item is pinned to its selected index, so its first and last bounds are the same.
  const DetectChoice choice{.baudIndex = 2, .protocolIndex = 5, .address = 17};
  const DetectCandidates c = PrepareCandidates(choice, Family('K'));
  EXPECT_EQ(c.BaudFirst, 2);
  EXPECT_EQ(c.BaudLast, 2);
  EXPECT_EQ(c.ProtocolFirst, 5);
  EXPECT_EQ(c.ProtocolLast, 5);
  EXPECT_EQ(c.AddressFirst, 17);
  EXPECT_EQ(c.AddressLast, 17);
}

TEST(CandidateCursor, AddressRunsFastestThenProtocolThenBaud) {
  DetectCandidates range;
  range.BaudFirst = 1;
  range.BaudLast = 2;
  range.ProtocolFirst = 0;
  range.ProtocolLast = 1;
  range.AddressFirst = 0;
  range.AddressLast = 1;
  // Two bauds, two protocols and two addresses give 8 combinations, each recorded as baud,
  // protocol and address digits.
  CandidateCursor cursor(range);
  std::vector<std::string> seen;
  // advance must succeed before current is read. It returns false once the last combination has
  // passed and stays false afterwards.
  while (cursor.advance()) {
    const Combination& c = cursor.current();
    seen.push_back(std::to_string(c.BaudIndex) + std::to_string(c.ProtocolIndex) +
                   std::to_string(c.Address));
  }
  EXPECT_EQ(seen,
            (std::vector<std::string>{"100", "101", "110", "111", "200", "201", "210", "211"}));
  EXPECT_FALSE(cursor.advance());
}

}  // namespace
