/*
 * Checks each framing unit that FramingOf hands out against a table of one request and answer per
 * family and mode. Each case takes the same path through its unit: frame gives the bytes on the
 * line, answerEnd with EndsAnswer finds where the answer stops, expectedAnswerLength foretells its
 * size before and after arrival, and check judges the answer built by BuildAnswer and every
 * spoiled copy of it. Two smaller tests pin the ETX end rule and which families and modes share
 * one unit object.
 */
#include "comm/framing.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/drive_frames.h"

namespace {

// In the texts below STX is written \002 and ETX \003.

using Kind = AnswerVerdict::Kind;

// One fault applied to a case's answer; what names the fault in the failure message.
struct SpoiledAnswer {
  const char* what;
  Bytes received;
};

// One request and its answer through the family's framing unit.
struct FramingCase {
  const char* name;
  Family family;
  ModbusMode mode;
  std::string request;
  Bytes framed;  // the request on the line
  // A closing-character rule such as LineFeed or EtxPlusTwo, or QuietTicks, where the answer ends
  // by silence and no character ever ends it.
  AnswerEnd end;
  Bytes answer;
  Kind verdict;  // of the answer
  // The answer's length told by the request alone, and once the whole answer has arrived.
  std::optional<std::size_t> lengthBeforeAnswer;
  // When set it must equal the answer's own size; nullopt means the unit cannot tell, as for the
  // STX/ETX error answer.
  std::optional<std::size_t> lengthOnceArrived;
  std::vector<SpoiledAnswer> spoiled;  // each one Invalid
};

// Takes the bytes by value and returns them with one byte replaced; at() throws std::out_of_range
// past the end, so a spoiled case must name a position inside the answer.
Bytes Spoilt(Bytes bytes, std::size_t at, std::uint8_t value) {
  bytes.at(at) = value;
  return bytes;
}

// The framed line is this text with two characters appended after the ETX, matching the EtxPlusTwo
// rule.
const std::string kXStatus = "\0020109\003";
const std::string kQParameter = "\00201080102\003";
// The G request has no STX and no checksum: framing leaves it unchanged, as the case's framed
// bytes equal Chars(kGStatus).
const std::string kGStatus = "Q\003\0010100";

// 15 bytes: the colon, twelve hex characters for the five message bytes and the LRC, then CR LF,
// so index 12 is the LRC's last character and dropping two bytes removes CR LF.
const Bytes kAsciiRead = AsciiFrame({0x01, 0x03, 0x02, 0x00, 0x0A});
// 5 + 2 × 10 = 25 bytes, so index 24 is the CRC's last byte and index 6 lies in the register data.
const Bytes kRtuStatus = RtuFrame(StatusRegisters({0x0001, 0x0002}, 10));
const Bytes kXStatusAnswer = XQStatusAnswer("00", "1A");

const std::vector<FramingCase>& Cases() {
  static const std::vector<FramingCase> cases = {
      {"Modbus ASCII read of one register",
       Family::K,
       ModbusMode::Ascii,
       "010302000001",
       Chars(":010302000001F9\r\n"),
       AnswerEnd::LineFeed,
       kAsciiRead,
       Kind::Good,
       15,
       15,
       {{"LRC wrong", Spoilt(kAsciiRead, 12, '1')},
        {"lower-case hex", Chars(":010302000af0\r\n")},
        {"another slave", AsciiFrame({0x02, 0x03, 0x02, 0x00, 0x0A})},
        {"two registers for one", AsciiFrame({0x01, 0x03, 0x04, 0x00, 0x0A, 0x00, 0x0B})},
        {"no CR LF", Bytes(kAsciiRead.begin(), kAsciiRead.end() - 2)}}},
      {"Modbus ASCII exception: its function tells its length",
       Family::J,
       ModbusMode::Ascii,
       "010302000001",
       Chars(":010302000001F9\r\n"),
       AnswerEnd::LineFeed,
       AsciiFrame({0x01, 0x83, 0x02}),
       Kind::ModbusException,
       15,
       11,
       {{"exception with two codes", AsciiFrame({0x01, 0x83, 0x02, 0x02})}}},
      {"Modbus ASCII write of two registers (10h)",
       Family::x,
       ModbusMode::Ascii,
       "0110200000020400010002",
       Chars(":0110200000020400010002C6\r\n"),
       AnswerEnd::LineFeed,
       AsciiFrame({0x01, 0x10, 0x20, 0x00, 0x00, 0x02}),
       Kind::Good,
       17,
       17,
       {{"another count", AsciiFrame({0x01, 0x10, 0x20, 0x00, 0x00, 0x03})}}},
      {"Modbus RTU status of ten registers: 5 + 2N bytes",
       Family::W,
       ModbusMode::Rtu,
       "01032100000A",
       {0x01, 0x03, 0x21, 0x00, 0x00, 0x0A, 0xCF, 0xF1},
       AnswerEnd::QuietTicks,
       kRtuStatus,
       Kind::Good,
       25,
       25,
       {{"CRC wrong", Spoilt(kRtuStatus, 24, 0x00)},
        {"a bit flipped", Spoilt(kRtuStatus, 6, 0x03)},
        {"nine registers", RtuFrame(StatusRegisters({}, 9))},
        {"too short for a CRC", {0x01, 0x03, 0x00}}}},
      {"Modbus RTU exception: 5 bytes",
       Family::K,
       ModbusMode::Rtu,
       "01032100000B",
       {0x01, 0x03, 0x21, 0x00, 0x00, 0x0B, 0x0E, 0x31},
       AnswerEnd::QuietTicks,
       RtuFrame({0x01, 0x83, 0x02}),
       Kind::ModbusException,
       27,
       5,
       {{"another function", RtuFrame({0x01, 0x84, 0x02})}}},
      {"Modbus RTU byte read (04): only the byte count tells",
       Family::K,
       ModbusMode::Rtu,
       "010400000004",
       {0x01, 0x04, 0x00, 0x00, 0x00, 0x04, 0xF1, 0xC9},
       AnswerEnd::QuietTicks,
       RtuFrame({0x01, 0x04, 0x04, 0x01, 0x02, 0x03, 0x04}),
       Kind::Good,
       std::nullopt,
       9,
       {{"three bytes for four", RtuFrame({0x01, 0x04, 0x03, 0x01, 0x02, 0x03})}}},
      {"Modbus RTU write (06) echoes the request",
       Family::W,
       ModbusMode::Rtu,
       "010620000001",
       {0x01, 0x06, 0x20, 0x00, 0x00, 0x01, 0x43, 0xCA},
       AnswerEnd::QuietTicks,
       RtuFrame({0x01, 0x06, 0x20, 0x00, 0x00, 0x01}),
       Kind::Good,
       8,
       8,
       {{"another value", RtuFrame({0x01, 0x06, 0x20, 0x00, 0x00, 0x02})}}},
      {"STX/ETX status (09): 34 fields",
       Family::X,
       ModbusMode::Ascii,
       kXStatus,
       Chars(kXStatus + "CD"),
       AnswerEnd::EtxPlusTwo,
       kXStatusAnswer,
       Kind::Good,
       42,
       42,
       {{"sum wrong", Spoilt(kXStatusAnswer, 41, '0')},
        {"lower-case field", XQFrame("\0020109001a" + std::string(30, '0') + "\003")},
        {"33 fields", XQFrame("\0020109" + std::string(33, '0') + "\003")},
        {"another address", XQFrame("\0020209" + std::string(34, '0') + "\003")},
        {"no STX", Spoilt(kXStatusAnswer, 0, '0')}}},
      {"STX/ETX parameter read (08): the address again and the value",
       Family::Q,
       ModbusMode::Ascii,
       kQParameter,
       Chars(kQParameter + "8F"),
       AnswerEnd::EtxPlusTwo,
       XQFrame("\002010801020064\003"),
       Kind::Good,
       16,
       16,
       {{"value without the address", XQFrame("\00201080064\003")},
        {"another parameter's value (a late answer)", XQFrame("\002010801030064\003")}}},
      {"STX/ETX error answer: its fields are the drive's own",
       Family::X,
       ModbusMode::Ascii,
       kXStatus,
       Chars(kXStatus + "CD"),
       AnswerEnd::EtxPlusTwo,
       XQFrame("\002018902\003"),
       Kind::ErrorAnswer,
       42,
       std::nullopt,
       {{"another command's error", XQFrame("\002018A02\003")}}},
      {"Plain G status item: 11 characters, no checksum",
       Family::G,
       ModbusMode::Rtu,
       kGStatus,
       Chars(kGStatus),
       AnswerEnd::QuietTicks,
       Chars("Q\003\00601000600"),
       Kind::Good,
       11,
       11,
       {{"another item", Chars("Q\003\00601010600")},
        {"another address", Chars("Q\003\00602000600")},
        {"another letter", Chars("C\003\00601000600")},
        {"a value that is not decimal", Chars("Q\003\0060100060A")},
        {"one character short", Chars("Q\003\0060100060")}}},
      {"Plain G error answer",
       Family::G,
       ModbusMode::Rtu,
       kGStatus,
       Chars(kGStatus),
       AnswerEnd::QuietTicks,
       Chars("Q\003\00701000000"),
       Kind::ErrorAnswer,
       11,
       11,
       {{"neither ack nor error", Chars("Q\003\00501000000")}}},
  };
  return cases;
}

TEST(FramingUnit, BuildsEndsMeasuresAndVerifiesEachFramingsMessages) {
  for (const FramingCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    // Chosen by family and mode on a serial line; one unit object may serve several families, as
    // the FramingOf test shows.
    const FramingUnit& unit = FramingOf(c.family, c.mode, Carrier::SerialLine);

    const std::optional<Frame> frame = unit.frame(c.request);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->bytes, c.framed);

    // Completeness: a character rule ends the answer with its last character, never before.
    EXPECT_EQ(unit.answerEnd(), c.end);
    // Every prefix from one byte up is tried, so a rule firing early, on an LF or ETX inside the
    // data, fails with the length at which it fired.
    for (std::size_t n = 1; n <= c.answer.size(); ++n) {
      // Under QuietTicks no prefix may end the answer, not even the full one; the character rules
      // must end it exactly at full length.
      const bool last = n == c.answer.size() && c.end != AnswerEnd::QuietTicks;
      EXPECT_EQ(EndsAnswer(c.end, std::span(c.answer.data(), n)), last) << "after " << n;
    }

    // An empty answer asks for the length from the request alone: eleven RTU registers give 5 + 22
    // = 27, yet once the 83h exception has arrived its length is 5; function 04 gives nullopt
    // before the byte count is seen.
    EXPECT_EQ(unit.expectedAnswerLength(c.request, {}), c.lengthBeforeAnswer);
    EXPECT_EQ(unit.expectedAnswerLength(c.request, c.answer), c.lengthOnceArrived);
    if (c.lengthOnceArrived) {
      EXPECT_EQ(*c.lengthOnceArrived, c.answer.size());
    }

    // No sent bytes on a serial line; the request lets check reject another slave or another size,
    // as the spoiled cases show.
    const Answer answer =
        BuildAnswer(c.answer, c.family, c.mode, c.request, Carrier::SerialLine, {});
    EXPECT_EQ(unit.check(answer, 0).verdict.kind, c.verdict);
    for (const SpoiledAnswer& bad : c.spoiled) {
      const Answer spoiled =
          BuildAnswer(bad.received, c.family, c.mode, c.request, Carrier::SerialLine, {});
      EXPECT_EQ(unit.check(spoiled, 0).verdict.kind, Kind::Invalid) << bad.what;
    }
  }
}

// A later ETX moves the end of an X/Q answer; the rules as the auto-detection reads a J answer
// (at the ETX rule) see an LF as any other character.
TEST(EndsAnswer, TheEtxRuleCountsFromTheLastEtx) {
  // STX, 01, ETX, 9, ETX, CD: at length 6 the first ETX already has two characters after it, so
  // the rule must count from the last ETX, and only the full eight bytes end it.
  const Bytes moved = Chars("\00201\0039\003CD");
  for (std::size_t n = 1; n < moved.size(); ++n) {
    EXPECT_FALSE(EndsAnswer(AnswerEnd::EtxPlusTwo, std::span(moved.data(), n))) << n;
  }
  EXPECT_TRUE(EndsAnswer(AnswerEnd::EtxPlusTwo, moved));
  // A CR LF line has no ETX, so the ETX rule never ends it; an empty buffer ends nothing under any
  // rule.
  EXPECT_FALSE(EndsAnswer(AnswerEnd::EtxPlusTwo, Chars(":01\r\n")));
  EXPECT_FALSE(EndsAnswer(AnswerEnd::LineFeed, Bytes{}));
}

// The Modbus unit is chosen by the mode; the other framings serve every mode.
TEST(FramingOf, ModbusByModeTheOthersAlike) {
  // Compared by address: FramingOf returns shared objects, so equal addresses mean one unit serves
  // both pairs.
  EXPECT_NE(&FramingOf(Family::K, ModbusMode::Ascii, Carrier::SerialLine),
            &FramingOf(Family::K, ModbusMode::Rtu, Carrier::SerialLine));
  EXPECT_EQ(&FramingOf(Family::K, ModbusMode::Rtu, Carrier::SerialLine),
            &FramingOf(Family::J, ModbusMode::Rtu, Carrier::SerialLine));
  EXPECT_EQ(&FramingOf(Family::X, ModbusMode::Ascii, Carrier::SerialLine),
            &FramingOf(Family::Q, ModbusMode::Rtu, Carrier::SerialLine));
  EXPECT_EQ(&FramingOf(Family::G, ModbusMode::Ascii, Carrier::SerialLine),
            &FramingOf(Family::G, ModbusMode::Rtu, Carrier::SerialLine));
  EXPECT_EQ(FramingOf(Family::W, ModbusMode::Rtu, Carrier::SerialLine).answerText({0x01, 0xAB}),
            "01AB");
  // The length 4 keeps the zero byte in the string; the G unit's text stops there, leaving Q and
  // ETX.
  EXPECT_EQ(FramingOf(Family::G, ModbusMode::Rtu, Carrier::SerialLine)
                .answerText(Chars(std::string("Q\003\0001", 4))),
            "Q\003");
}

}  // namespace
