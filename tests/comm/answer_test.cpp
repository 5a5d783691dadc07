#include "comm/answer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// In the texts below STX is written \002 and ETX \003.

using Kind = AnswerVerdict::Kind;

// Good answers to "read one register" (01 03 0200 0001): value 000A. LRC F0 and CRC 43 38 (on the
// line 38 43) were computed with a separate bit-by-bit implementation in Python.
const char kAsciiRequest[] = "010302000001";
const Bytes kGoodAscii = TextBytes(":010302000AF0\r\n");
const Bytes kGoodRtu = {0x01, 0x03, 0x02, 0x00, 0x0A, 0x38, 0x43};

TEST(BuildAnswer, TextAndByteViewPerFraming) {
  Answer a = BuildAnswer(kGoodAscii, 'K', 'A', kAsciiRequest);
  EXPECT_EQ(a.AnswerText, ":010302000AF0\r\n");
  ASSERT_GE(a.bytes.size(), 5u);
  EXPECT_EQ(a.bytes[0], 0x01);
  EXPECT_EQ(a.bytes[1], 0x03);
  EXPECT_EQ(a.bytes[4], 0x0A);

  a = BuildAnswer(kGoodRtu, 'W', 'R', kAsciiRequest);
  EXPECT_EQ(a.AnswerText, "010302000A3843");
  EXPECT_EQ(a.bytes, kGoodRtu);

  // X/Q and G answers are read as characters; the text ends at a zero character.
  const Bytes g = {'R', 0x03, 0x01, '0', 0x00, '5'};
  a = BuildAnswer(g, 'G', 'R', "R\003\0010100");
  EXPECT_EQ(a.AnswerText, std::string("R\003\0010"));
  EXPECT_EQ(a.bytes, g);

  // The auto-detection reads every character answer as hex pairs after its first character.
  a = BuildAnswer(TextBytes("\0020119\003AB"), 'X', 'A', "", AnswerReading::AutoDetect);
  EXPECT_EQ(a.bytes, (Bytes{0x01, 0x19, HexPairToByte('\x03', 'A')}));
}

TEST(CheckAnswer, GoodAnswersPass) {
  EXPECT_TRUE(CheckAnswer(BuildAnswer(kGoodAscii, 'K', 'A', kAsciiRequest), 5, 0).isGood());
  EXPECT_TRUE(CheckAnswer(BuildAnswer(kGoodRtu, 'x', 'R', kAsciiRequest), 5, 0).isGood());
  EXPECT_TRUE(
      CheckAnswer(BuildAnswer(TextBytes("\00201090000\003XX"), 'Q', 'A', ""), 11, 0).isGood());
  EXPECT_TRUE(CheckAnswer(BuildAnswer(TextBytes("Q\003\00101"), 'G', 'R', ""), 5, 0).isGood());
}

// A line glitch must never pass as a value: every single flipped bit of a good answer is caught.
TEST(CheckAnswer, EverySingleBitFlipIsRejected) {
  const struct {
    const Bytes& good;
    char mode;
  } answers[] = {{kGoodAscii, 'A'}, {kGoodRtu, 'R'}};
  for (const auto& a : answers) {
    for (std::size_t i = 0; i < a.good.size(); ++i) {
      for (int bit = 0; bit < 8; ++bit) {
        Bytes flipped = a.good;
        flipped[i] ^= static_cast<std::uint8_t>(1 << bit);
        const AnswerVerdict v = CheckAnswer(BuildAnswer(flipped, 'K', a.mode, kAsciiRequest), 5, 0);
        EXPECT_EQ(v.kind, Kind::Invalid) << a.mode << " byte " << i << " bit " << bit;
      }
    }
  }
}

TEST(CheckAnswer, ModbusAnswersThatAreNotTheRequestsAnswer) {
  struct Case {
    const char* what;
    Bytes received;
    char mode;
    std::size_t needed;
  };
  const Case cases[] = {
      {"wrong slave", TextBytes(":020302000AEF\r\n"), 'A', 5},
      {"wrong function", TextBytes(":010402000AEF\r\n"), 'A', 5},
      {"short of what the reader needs", kGoodAscii, 'A', 6},
      {"non-hex digit with a matching sum", TextBytes(":010302000:F7\r\n"), 'A', 5},
      {"lower-case hex", TextBytes(":010302000af0\r\n"), 'A', 5},
      {"odd digit count", TextBytes(":010302000AF00\r\n"), 'A', 5},
      {"no colon", TextBytes("010302000AF0\r\n"), 'A', 5},
      {"no CR", TextBytes(":010302000AF0\n"), 'A', 5},
      {"rubbish in front", TextBytes("\x7F:010302000AF0\r\n"), 'A', 5},
      {"frame only", TextBytes(":\r\n"), 'A', 0},
      {"wrong slave RTU", {0x07, 0x03, 0x02, 0x00, 0x17, 0x70, 0x4A}, 'R', 5},
      {"short RTU", {0x01, 0x03}, 'R', 0},
      {"short of what the reader needs RTU", kGoodRtu, 'R', 7},
  };
  for (const Case& c : cases) {
    const AnswerVerdict v =
        CheckAnswer(BuildAnswer(c.received, 'K', c.mode, kAsciiRequest), c.needed, 0);
    EXPECT_EQ(v.kind, Kind::Invalid) << c.what;
    EXPECT_EQ(v.text, "Communicaton Error!!! Invalid answer!") << c.what;
  }
  const AnswerVerdict zh =
      CheckAnswer(BuildAnswer(TextBytes(":020302000AEF\r\n"), 'K', 'A', kAsciiRequest), 5, 1);
  EXPECT_EQ(zh.text, "通訊錯誤!!! 回應資料無效!");
}

TEST(CheckAnswer, ModbusExceptionCodesAndTheirTexts) {
  struct Case {
    int code;
    const char* en;
    const char* zh;
  };
  const Case cases[] = {
      {0, "Communicaton Error!!! Error Code not defined!", "通訊錯誤!!! 錯誤碼未定義!"},
      {1, "Communicaton Error!!! Error Code=1, Illegal command code",
       "通訊錯誤!!! 錯誤碼=1, 非法命令碼"},
      {2, "Communicaton Error!!! Error Code=2, Illegal data address",
       "通訊錯誤!!! 錯誤碼=2, 非法資料位址"},
      {3, "Communicaton Error!!! Error Code=3, Illegal data value",
       "通訊錯誤!!! 錯誤碼=3, 非法資料值"},
      {4, "Communicaton Error!!! Error Code=4, Slave device failure",
       "通訊錯誤!!! 錯誤碼=4, 命令失效"},
      {5, "Communicaton Error!!! Error Code not defined!", "通訊錯誤!!! 錯誤碼未定義!"},
      {255, "Communicaton Error!!! Error Code not defined!", "通訊錯誤!!! 錯誤碼未定義!"},
  };
  for (const Case& c : cases) {
    // The exception answer 01 83 code, in ASCII with its LRC and in RTU with its CRC; it is
    // shorter than any reader needs and still an exception, not an invalid answer.
    const Bytes message = {0x01, 0x83, static_cast<std::uint8_t>(c.code)};
    const std::string hex = BytesToHexText(message);
    const std::uint8_t lrc = static_cast<std::uint8_t>(0 - 0x01 - 0x83 - c.code);
    const Bytes ascii = TextBytes(":" + hex + NumberToText(lrc, 16, 2) + "\r\n");
    for (int language = 0; language < 2; ++language) {
      const AnswerVerdict v =
          CheckAnswer(BuildAnswer(ascii, 'J', 'A', kAsciiRequest), 25, language);
      EXPECT_EQ(v.kind, Kind::ModbusException) << c.code;
      EXPECT_EQ(v.exceptionCode, c.code);
      EXPECT_EQ(v.text, language == 0 ? c.en : c.zh);
    }
  }
  // 01 83 02 with its CRC C0 F1, computed with the separate Python implementation.
  const AnswerVerdict rtu =
      CheckAnswer(BuildAnswer({0x01, 0x83, 0x02, 0xC0, 0xF1}, 'K', 'R', kAsciiRequest), 25, 0);
  EXPECT_EQ(rtu.kind, Kind::ModbusException);
  EXPECT_EQ(rtu.exceptionCode, 2);
}

TEST(CheckAnswer, ErrorAnswersOfTheCharacterFamilies) {
  struct Case {
    const char* what;
    Bytes received;
    char family;
    Kind kind;
    bool reset;
  };
  const Case cases[] = {
      {"X error answer", TextBytes("\0020189\00300"), 'X', Kind::ErrorAnswer, true},
      {"Q error answer to the reset", TextBytes("\0020196\00300"), 'Q', Kind::ErrorAnswer, false},
      {"X without its ETX in place", TextBytes("\002010900\0030"), 'X', Kind::Invalid, false},
      {"Q too short for the reader", TextBytes("\0020109\00300"), 'Q', Kind::Invalid, false},
      {"G error answer", TextBytes("R\003\00701"), 'G', Kind::ErrorAnswer, false},
      {"G too short", TextBytes("R\x03"), 'G', Kind::Invalid, false},
  };
  for (const Case& c : cases) {
    const AnswerVerdict v = CheckAnswer(BuildAnswer(c.received, c.family, 'A', ""), 10, 0);
    EXPECT_EQ(v.kind, c.kind) << c.what;
    EXPECT_EQ(v.needsErrorReset, c.reset) << c.what;
    if (c.kind == Kind::ErrorAnswer) {
      EXPECT_EQ(v.text, "Communicaton Error!!!") << c.what;
    }
  }
  EXPECT_EQ(CommErrorResetRequest(0x1F), "\0021F16\003");
}

}  // namespace
