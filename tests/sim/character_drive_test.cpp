// Families X and Q: the character framing with STX, ETX and sum, field by field.
#include <gtest/gtest.h>

#include "sim/frames.h"

namespace {

std::string Ask(Drive& drive, const std::string& inside, std::int64_t atMs = 0) {
  return CharacterAnswerInside(Joined(drive.receive(CharacterRequest(inside), atMs)));
}

// A field of the answer, counted from 1 with the STX as character 1, as the status reader does.
std::string Field(const std::string& inside, int from, int to) {
  return ("\x02" + inside)
      .substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1));
}

TEST(CharacterDriveTest, StatusFieldsSitWhereTheReaderLooks) {
  for (Family family : {Family::X, Family::Q}) {
    SCOPED_TRACE(LetterOf(family));
    Drive drive(Config(family));
    ASSERT_EQ(Ask(drive, "0111"), "0111");           // FWD + RUN
    const std::string s = Ask(drive, "0109", 5000);  // at speed
    ASSERT_EQ(s.size(), 4u + 34u);
    struct {
      int from, to;
      const char* value;
    } fields[] = {
        {2, 3, "01"},      // address
        {4, 5, "09"},      // command echoed
        {6, 7, "00"},      // error number
        {8, 9, "09"},      // state: RUN, FWD
        {10, 13, "1770"},  // frequency command 60.00
        {14, 17, "1770"},  // output frequency 60.00
        {18, 21, "002D"},  // current 4.5 A
        {22, 25, "0BEA"},  // DC bus 305.0 V
        {26, 29, "0898"},  // output voltage 220.0 V
        {30, 31, "00"},    // multi-step
        {32, 35, "0000"},  // PLC time
    };
    for (const auto& f : fields) EXPECT_EQ(Field(s, f.from, f.to), f.value) << f.from;
    EXPECT_EQ(Field(s, 36, 39), NumberToText(drive.model().counter(), 16, 4));
    EXPECT_GT(drive.model().counter(), 0);
  }
}

TEST(CharacterDriveTest, ParameterReadsEchoTheNumberBeforeTheValue) {
  Drive x(Config(Family::X));
  const std::string a = "\x02" + Ask(x, "010805");
  EXPECT_EQ(a.substr(5, 2), "05");    // echoed number
  EXPECT_EQ(a.substr(7, 4), "0005");  // value at characters 7 to 10 counted from 0
  Drive q(Config(Family::Q));
  const std::string b = "\x02" + Ask(q, "01080105");
  EXPECT_EQ(b.substr(5, 4), "0105");
  EXPECT_EQ(b.substr(9, 4), "0005");  // value at characters 9 to 12
}

TEST(CharacterDriveTest, WritesAreEchoedAndReadBack) {
  Drive x(Config(Family::X));
  EXPECT_EQ(Ask(x, "011705000A"), "011705000A");
  EXPECT_EQ(Ask(x, "010805"), "010805000A");
  EXPECT_EQ(Ask(x, "0117420BB8"), "0117420BB8");  // frequency command
  EXPECT_EQ(x.model().frequencyCommand(), 3000);
  EXPECT_EQ(Ask(x, "0117000003"), "0117000003");  // frequency from the line
  Drive q(Config(Family::Q));
  EXPECT_EQ(Ask(q,
                "01170007"
                "1388"),
            "011700071388");
  EXPECT_EQ(q.model().frequencyCommand(), 5000);
  EXPECT_EQ(Ask(q,
                "0117020000"
                "04"),
            "01170200"
            "0004");
}

TEST(CharacterDriveTest, OperationCommandsAct) {
  Drive x(Config(Family::X));
  EXPECT_EQ(Ask(x, "0112"), "0112");                    // REV + RUN
  EXPECT_EQ(Field(Ask(x, "0109", 4000), 8, 9), "11");   // RUN, REV
  EXPECT_EQ(Ask(x, "0110", 4000), "0110");              // STOP
  EXPECT_EQ(Field(Ask(x, "0109", 5000), 8, 9), "13");   // still turning: RUN, STOP, REV
  EXPECT_EQ(Ask(x, "0113", 9000), "0113");              // FWD JOG
  EXPECT_EQ(Field(Ask(x, "0109", 10000), 8, 9), "0D");  // RUN, JOG, FWD
  EXPECT_EQ(Ask(x, "0115", 10000), "0115");             // EF
  EXPECT_EQ(Field(Ask(x, "0109", 10000), 6, 7), "0E");
  EXPECT_EQ(Ask(x, "0116", 10000), "0116");  // RESET
  EXPECT_EQ(Field(Ask(x, "0109", 10000), 6, 7), "00");
  EXPECT_EQ(Ask(x, "0119"), "01190000");  // the auto-detection probe
}

TEST(CharacterDriveTest, ErrorAnswersHoldUntilTheResetCommand) {
  Drive x(Config(Family::X));
  // Error answer: the command with 8 added to its first digit, then an error code.
  EXPECT_EQ(Ask(x, "01087F"), "018803");  // no Pr.127
  EXPECT_EQ(Ask(x, "0109"), "018904");    // the drive waits for 16
  EXPECT_EQ(Ask(x, "0116"), "0116");
  EXPECT_EQ(Ask(x, "0109").substr(0, 4), "0109");
  EXPECT_EQ(Ask(x, "0177"), "01?701");  // unknown command; bit value 8 set in the echo
  EXPECT_EQ(Ask(x, "0116"), "0116");
  EXPECT_EQ(Ask(x, "01170527100"), "019703");  // wrong length
  EXPECT_EQ(Ask(x, "0116"), "0116");
  EXPECT_EQ(Ask(x, "0117052710"), "019703");  // 10000 is above the range
  EXPECT_EQ(Ask(x, "0116"), "0116");
  // A wrong sum draws an error answer too; another address draws nothing.
  EXPECT_EQ(CharacterAnswerInside(Joined(x.receive(TextBytes("\x02"
                                                             "0109\x03"
                                                             "00"),
                                                   0))),
            "018902");
  EXPECT_EQ(Ask(x, "0116"), "0116");
  EXPECT_TRUE(x.receive(CharacterRequest("0209"), 0).empty());
}

}  // namespace
