// Several drives on one line: each answers only its own address, with values of its own.
#include <gtest/gtest.h>

#include "sim/drive_line.h"
#include "sim/frames.h"

namespace {

// Pr.01-02 of family W, a plain parameter whose value starts at its index, 2.
std::string ReadPr0102(int address) {
  return NumberToText(static_cast<std::uint32_t>(address), 16, 2) + "030102" + "0001";
}

TEST(DriveLineTest, EachAddressIsAnsweredByItsOwnDriveWithItsOwnValue) {
  DriveLine line(Config(Family::W, true), {1, 3, 7});
  struct Row {
    const char* name;
    int address;
    const char* answer;  // without CRC; empty: nobody answers
  } rows[] = {
      {"first drive", 1, "01030203EA"},   // 2 + 1000
      {"second drive", 3, "0303020BBA"},  // 2 + 3000
      {"third drive", 7, "0703021B5A"},   // 2 + 7000
      {"no drive there", 2, ""},         {"broadcast", 0, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<Reply> replies = line.receive(RtuRequest(ReadPr0102(row.address)), 0);
    if (*row.answer == '\0') {
      EXPECT_TRUE(replies.empty());
    } else {
      ASSERT_EQ(replies.size(), 1u);
      EXPECT_EQ(RtuAnswerHex(replies[0].bytes), row.answer);
    }
  }
}

TEST(DriveLineTest, OffsetsStayWithinEachParametersRange) {
  ParameterTable table = MakeParameterTable(Family::W);
  OffsetParameterValues(table, 12);  // 12000 is beyond a plain parameter's 9999
  EXPECT_EQ(table.at(0x0102).value, 2);
  EXPECT_EQ(table.at(0x0100).value, 18000);  // the maximum frequency goes to 400.00 Hz
  EXPECT_EQ(table.at(0x0000).value, 12);     // the identity code is read-only
  EXPECT_EQ(table.at(0x0200).value, 0);      // a source of 0..4
}

TEST(DriveLineTest, OneDriveAloneKeepsTheFamilysValues) {
  DriveLine line(Config(Family::W, true, 5), {5});
  const std::vector<Reply> replies = line.receive(RtuRequest(ReadPr0102(5)), 0);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(RtuAnswerHex(replies[0].bytes), "0503020002");
}

TEST(DriveLineTest, OnlyTheDrivesNamedMisbehave) {
  DriveConfig late = Config(Family::K);
  late.misbehaviour.lateMs = 700;
  DriveLine line(late, {1, 3}, {3});
  const std::vector<Reply> first = line.receive(AsciiRequest("01032100000B"), 1000);
  const std::vector<Reply> third = line.receive(AsciiRequest("03032100000B"), 2000);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(third.size(), 1u);
  EXPECT_EQ(first[0].atMs, 1000);
  EXPECT_EQ(third[0].atMs, 2700);
  EXPECT_EQ(AsciiAnswerHex(third[0].bytes).substr(0, 4), "0303");
}

}  // namespace
