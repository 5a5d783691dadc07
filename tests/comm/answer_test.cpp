/*
 * Tests BuildAnswer and CheckAnswer. Together they take the bytes received in one exchange, with
 * the family, Modbus mode and request that was sent, and decide whether the answer is good,
 * invalid, a Modbus exception or an error answer of the drive. Check wraps both calls, so each
 * case can name the family by its letter and the mode by 'A' or 'R'. A good answer exposes a
 * message whose fields the readers use. The other cases check that every malformed or corrupted
 * answer is rejected with one invalid text and an empty message. They also check that exception
 * and error answers carry the right code, reset flag and text in both languages.
 */
#include "comm/answer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/drive_frames.h"

namespace {

// In the texts below STX is written \002, ETX \003.

using Kind = AnswerVerdict::Kind;

// Every invalid answer in language 0 carries exactly this text.
const char kInvalidText[] = "Communicaton Error!!! Invalid answer!";

// Good answers to "read one register" (01 03 0200 0001): value 000A. LRC F0 and CRC 43 38 (on the
// line 38 43) were computed with a separate bit-by-bit implementation in Python.
const char kAsciiRequest[] = "010302000001";
const Bytes kGoodAscii = TextBytes(":010302000AF0\r\n");
const Bytes kGoodRtu = {0x01, 0x03, 0x02, 0x00, 0x0A, 0x38, 0x43};

// The status requests of the monitor and the answers a drive gives to them.
const std::string kKStatusRequest = "01032100000B";  // 11 registers
// The X status request: STX, address 01, command 09, ETX.
const std::string kXStatusRequest =
    "\00201"
    "09"
    "\003";
// The Q parameter read: STX, address 01, command 08, parameter 0102, ETX.
const std::string kQParameterRequest =
    "\00201"
    "08"
    "0102"
    "\003";
// The G status request; the cases further down show that "01" is the slave and "00" the item.
const std::string kGStatusRequest =
    "Q\003\001"
    "01"
    "00";

// The 34 status characters of an X/Q drive: error 00, state 1A, 60.00 Hz, then zeros.
const std::string kStatusFields =
    "00"
    "1A"
    "1770" +
    std::string(26, '0');

// The mode character is cast straight to ModbusMode, so 'A' and 'R' must be that enum's values.
// The family comes from FamilyOfLetter and is dereferenced.
CheckedAnswer Check(const Bytes& received, char family, char mode, const std::string& request,
                    int language = 0) {
  return CheckAnswer(BuildAnswer(received, *FamilyOfLetter(family), static_cast<ModbusMode>(mode),
                                 request, Carrier::SerialLine, {}),
                     language);
}

// An X/Q answer with the right sum: STX, the address, the command, the fields, ETX, sum.
Bytes CharacterAnswer(const std::string& address, const std::string& command,
                      const std::string& fields) {
  return XQFrame("\002" + address + command + fields + "\003");
}

// Register i holds 0x0101 × (i + 1), giving 0101, 0202 … 0B0B, so a register read from the wrong
// place shows up.
std::vector<std::uint16_t> Registers(std::size_t n) {
  std::vector<std::uint16_t> registers(n, 0);
  for (std::size_t i = 0; i < n; ++i) registers[i] = static_cast<std::uint16_t>(0x0101 * (i + 1));
  return registers;
}

// AnswerText keeps a Modbus ASCII answer as received, writes an RTU answer as hex digits, and
// keeps character-family answers as text.
TEST(BuildAnswer, TheTextAsTheWindowsShowIt) {
  EXPECT_EQ(
      BuildAnswer(kGoodAscii, Family::K, ModbusMode::Ascii, kAsciiRequest, Carrier::SerialLine, {})
          .AnswerText,
      ":010302000AF0\r\n");
  EXPECT_EQ(
      BuildAnswer(kGoodRtu, Family::W, ModbusMode::Rtu, kAsciiRequest, Carrier::SerialLine, {})
          .AnswerText,
      "010302000A3843");
  // X/Q and G answers are shown as characters; the text ends at a zero character.
  const Bytes g = {'R', 0x03, 0x01, '0', 0x00, '5'};
  const Answer a =
      BuildAnswer(g, Family::G, ModbusMode::Rtu, "R\003\0010100", Carrier::SerialLine, {});
  // The text stops at the zero byte and drops the '5' after it, while received keeps all six
  // bytes.
  EXPECT_EQ(a.AnswerText, std::string("R\003\0010"));
  EXPECT_EQ(a.received, g);
}

// What every good answer's message holds: the readers take their values from here.
TEST(CheckAnswer, GoodAnswersAndWhatTheirMessageHolds) {
  const CheckedAnswer k =
      Check(AsciiFrame(ModbusMessage(0x03, Registers(11))), 'K', 'A', kKStatusRequest);
  ASSERT_TRUE(k.isGood()) << k.verdict.text;
  EXPECT_EQ(k.message.slave, 1);
  EXPECT_EQ(k.message.function, 0x03);
  // 22 bytes are 11 registers of two bytes each.
  EXPECT_EQ(k.message.data.size(), 22u);  // the registers, without the byte count
  EXPECT_EQ(k.message.registerAt(0), 0x0101);
  EXPECT_EQ(k.message.registerAt(10), 0x0B0B);
  // Reading past the last register gives 0 instead of failing.
  EXPECT_EQ(k.message.registerAt(11), 0);

  const CheckedAnswer w = Check(kGoodRtu, 'W', 'R', kAsciiRequest);
  ASSERT_TRUE(w.isGood());
  EXPECT_EQ(w.message.registerAt(0), 0x000A);

  // A write answer is the request's echo; its data is the address and value.
  const CheckedAnswer write =
      Check(AsciiFrame({0x01, 0x06, 0x20, 0x00, 0x00, 0x02}), 'J', 'A', "010620000002");
  ASSERT_TRUE(write.isGood());
  EXPECT_EQ(write.message.data, (Bytes{0x20, 0x00, 0x00, 0x02}));

  const CheckedAnswer x =
      Check(CharacterAnswer("01", "09", kStatusFields), 'X', 'A', kXStatusRequest);
  ASSERT_TRUE(x.isGood()) << x.verdict.text;
  EXPECT_EQ(x.message.command, "09");
  EXPECT_EQ(x.message.fields, kStatusFields);
  // hexField(offset, length) reads the fields as hex: "1A" at offset 2 is 26, and "1770" at offset
  // 4 is 6000.
  EXPECT_EQ(x.message.hexField(2, 2), 0x1Au);
  EXPECT_EQ(x.message.hexField(4, 4), 6000u);

  // A parameter read repeats the parameter's address before the value.
  const CheckedAnswer q = Check(CharacterAnswer("01", "08",
                                                "0102"
                                                "00FF"),
                                'Q', 'A', kQParameterRequest);
  ASSERT_TRUE(q.isGood()) << q.verdict.text;
  // The value follows the four characters of the parameter address, so it starts at offset 4, and
  // 00FF reads as 255.
  EXPECT_EQ(q.message.hexField(4, 4), 255u);

  // Commands without a fixed answer length: the reset and an operation command.
  EXPECT_TRUE(Check(CharacterAnswer("1F", "16", ""), 'X', 'A', "\0021F16\003").isGood());
  EXPECT_TRUE(Check(CharacterAnswer("01", "11", ""), 'Q', 'A', "\0020111\003").isGood());

  // This G answer is letter Q, 03h, ack 06h, slave 01, item 00, then the decimal value 0600, which
  // reads as 600.
  const CheckedAnswer g = Check(Chars("Q\003\006"
                                      "01"
                                      "00"
                                      "0600"),
                                'G', 'R', kGStatusRequest);
  ASSERT_TRUE(g.isGood()) << g.verdict.text;
  EXPECT_EQ(g.message.slave, 1);
  EXPECT_EQ(g.message.command, "Q");
  EXPECT_EQ(g.message.item, 0);
  EXPECT_EQ(g.message.decimalValue(), 600u);
  // A broadcast is answered under any address.
  EXPECT_TRUE(Check(Chars("C\003\006"
                          "07"
                          "01"
                          "0600"),
                    'G', 'R',
                    "C\003\002"
                    "01"
                    "01"
                    "0600")
                  .isGood());
}

// A line glitch must never pass as a value. Modbus and X/Q carry a checksum that catches every
// single flipped bit; G carries none, so only its shape can tell, and one value digit turned into
// another digit is the one change nothing can see.
TEST(CheckAnswer, EverySingleBitFlipIsRejectedWhereTheFramingCanTell) {
  // Flips every bit of every byte of each good answer, one at a time, and checks each result.
  struct Case {
    const char* what;
    Bytes good;
    char family;
    char mode;
    std::string request;
  };
  const Case cases[] = {
      {"K ASCII", kGoodAscii, 'K', 'A', kAsciiRequest},
      {"K RTU", kGoodRtu, 'K', 'R', kAsciiRequest},
      {"X status", CharacterAnswer("01", "09", kStatusFields), 'X', 'A', kXStatusRequest},
      {"Q parameter",
       CharacterAnswer("01", "08",
                       "0102"
                       "00FF"),
       'Q', 'A', kQParameterRequest},
      {"G status",
       Chars("Q\003\006"
             "01"
             "00"
             "0600"),
       'G', 'R', kGStatusRequest},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Check(c.good, c.family, c.mode, c.request).isGood()) << c.what;
    for (std::size_t i = 0; i < c.good.size(); ++i) {
      for (int bit = 0; bit < 8; ++bit) {
        Bytes flipped = c.good;
        flipped[i] ^= static_cast<std::uint8_t>(1 << bit);
        // A G answer's first seven bytes are the letter, 03h, the ack, the slave and the item, so
        // from index 7 on come the value digits. A flip that lands on another digit cannot be
        // detected and has to pass.
        const bool digitToDigit =
            c.family == 'G' && i >= 7 && flipped[i] >= '0' && flipped[i] <= '9';
        const CheckedAnswer checked = Check(flipped, c.family, c.mode, c.request);
        if (digitToDigit) {
          EXPECT_TRUE(checked.isGood()) << c.what << " byte " << i << " bit " << bit;
        } else {
          // Invalid, or for G an ack 06h turned into the error ack 07h: never a value.
          EXPECT_FALSE(checked.isGood()) << c.what << " byte " << i << " bit " << bit;
          // Rejects of the checksummed families must be Invalid. A G reject may be an error
          // answer, because flipping bit 0 of ack 06h gives 07h.
          EXPECT_TRUE(checked.verdict.kind == Kind::Invalid || c.family == 'G') << c.what;
        }
      }
    }
  }
}

struct MalformedCase {
  const char* what;
  Bytes received;
  char family;
  char mode;
  std::string request;
};

// Each case must be Invalid, carry the fixed text, and leave both fields and data empty, so no
// part of a bad answer reaches a reader.
void ExpectInvalid(const std::vector<MalformedCase>& cases) {
  for (const MalformedCase& c : cases) {
    const CheckedAnswer checked = Check(c.received, c.family, c.mode, c.request);
    EXPECT_EQ(checked.verdict.kind, Kind::Invalid) << c.family << ": " << c.what;
    EXPECT_EQ(checked.verdict.text, kInvalidText) << c.family << ": " << c.what;
    EXPECT_TRUE(checked.message.fields.empty() && checked.message.data.empty()) << c.what;
  }
}

// X and Q answers that are not the answer to the request, or not an answer at all, each with the
// right sum unless the row is about the sum.
TEST(CheckAnswer, MalformedCharacterAnswersPerFamily) {
  std::vector<MalformedCase> cases;
  // Both families get the same rows, each checked against the X status request unless the row
  // names another request.
  for (const char family : {'X', 'Q'}) {
    const auto add = [&cases, family](const char* what, Bytes received,
                                      std::string request = kXStatusRequest) {
      cases.push_back({what, std::move(received), family, 'A', std::move(request)});
    };
    const Bytes good = CharacterAnswer("01", "09", kStatusFields);
    Bytes wrongSum = good;
    // Changes the last sum character to one that surely differs, so the sum no longer matches.
    wrongSum.back() = wrongSum.back() == '0' ? '1' : '0';
    add("a wrong sum", wrongSum);
    Bytes lowerSum = good;  // the sum is 4E
    // The same sum value in lower case must still be rejected, because only upper-case hex is
    // accepted.
    lowerSum.back() = 'e';
    add("the sum in lower case", lowerSum);
    add("slave 02 for 01", CharacterAnswer("02", "09", kStatusFields));
    add("slave 07 for 01", CharacterAnswer("07", "09", kStatusFields));
    add("the echo of command 08 for 09", CharacterAnswer("01", "08", kStatusFields));
    add("the error form of another command", CharacterAnswer("01", "88", "02"));
    std::string nul = kStatusFields;
    // Index 6 falls inside the four-character frequency field, at offsets 4 to 7.
    nul[6] = '\0';
    add("a NUL inside the fields", CharacterAnswer("01", "09", nul));
    add("a NUL in the address", CharacterAnswer(std::string("0\0", 2), "09", kStatusFields));
    std::string control = kStatusFields;
    control.replace(2, 2,
                    "\x1b"
                    "c");
    add("state characters ESC c", CharacterAnswer("01", "09", control));
    add("state bytes FF FE", CharacterAnswer("01", "09", "00\xff\xfe" + kStatusFields.substr(4)));
    std::string notHex = kStatusFields;
    notHex.replace(4, 4, "ZZZZ");
    add("a field that is not hex", CharacterAnswer("01", "09", notHex));
    add("a field in lower case", CharacterAnswer("01", "09",
                                                 "00"
                                                 "1a" +
                                                     kStatusFields.substr(4)));
    add("one status character short", CharacterAnswer("01", "09", kStatusFields.substr(1)));
    add("one status character more", CharacterAnswer("01", "09", kStatusFields + "0"));
    add("a parameter value short",
        CharacterAnswer("01", "08",
                        "0102"
                        "0FF"),
        kQParameterRequest);
    add("no STX in front", Bytes(good.begin() + 1, good.end()));
    Bytes noise = Chars("\x7f");
    noise.insert(noise.end(), good.begin(), good.end());
    add("noise in front of the STX", noise);
    Bytes noEtx = good;
    // The ETX should sit three bytes from the end, just before the two sum characters.
    noEtx[noEtx.size() - 3] = '0';
    add("no ETX before the sum", noEtx);
    // An empty address, command and fields inside a frame whose sum is correct.
    add("frame only", CharacterAnswer("", "", ""));
  }
  ExpectInvalid(cases);
}

// Family G has no checksum: the shape is everything, and it must be the answer to this request.
TEST(CheckAnswer, MalformedGAnswers) {
  // G answers are built from plain characters, with no sum added.
  const auto g = [](const std::string& text) { return Chars(text); };
  ExpectInvalid({
      {"value characters that are not digits",
       g("Q\003\006"
         "01"
         "00"
         "-1:A"),
       'G', 'R', kGStatusRequest},
      {"a NUL in the value",
       g(std::string("Q\003\006"
                     "01"
                     "00"
                     "06\0"
                     "0",
                     11)),
       'G', 'R', kGStatusRequest},
      {"another slave",
       g("Q\003\006"
         "02"
         "00"
         "0600"),
       'G', 'R', kGStatusRequest},
      {"letter C for Q",
       g("C\003\006"
         "01"
         "00"
         "0600"),
       'G', 'R', kGStatusRequest},
      {"ack byte Z",
       g("Q\003Z"
         "01"
         "00"
         "0600"),
       'G', 'R', kGStatusRequest},
      {"another item than asked",
       g("Q\003\006"
         "01"
         "02"
         "0600"),
       'G', 'R', kGStatusRequest},
      {"an item that is not digits",
       g("Q\003\006"
         "01"
         "0:"
         "0600"),
       'G', 'R', kGStatusRequest},
      {"no 03h",
       g("Q\002\006"
         "01"
         "00"
         "0600"),
       'G', 'R', kGStatusRequest},
      {"one character short",
       g("Q\003\006"
         "01"
         "00"
         "060"),
       'G', 'R', kGStatusRequest},
      {"one character more",
       g("Q\003\006"
         "01"
         "00"
         "06000"),
       'G', 'R', kGStatusRequest},
      {"pure noise", Bytes{0xFF, 0x13, 0x80, 0x00, 0x41, 0x41, 0x41, 0x41, 0x41, 0x41, 0x41}, 'G',
       'R', kGStatusRequest},
  });
}

// Modbus answers that are not the request's answer, in both modes.
TEST(CheckAnswer, MalformedModbusAnswers) {
  // 22 data bytes behind a byte count that does not say 22.
  const auto countSays = [](std::uint8_t count) {
    // Overwrites the byte count at index 2 of an 11-register answer and keeps all 22 data bytes.
    Bytes message = ModbusMessage(0x03, Registers(11));
    message[2] = count;
    return message;
  };
  std::vector<MalformedCase> cases;
  const struct {
    const char* what;
    Bytes message;
    std::string request;
  } messages[] = {
      {"12 registers for 11", ModbusMessage(0x03, Registers(12)), kKStatusRequest},
      {"10 registers for 11", ModbusMessage(0x03, Registers(10)), kKStatusRequest},
      {"byte count 02 before 22 data bytes", countSays(0x02), kKStatusRequest},
      {"byte count FF before 22 data bytes", countSays(0xFF), kKStatusRequest},
      {"byte count 04 before 22 data bytes", countSays(0x04), kKStatusRequest},
      {"an odd byte count", Bytes{0x01, 0x03, 0x01, 0x00}, kAsciiRequest},
      {"no byte count", Bytes{0x01, 0x03}, kAsciiRequest},
      {"wrong slave", Bytes{0x02, 0x03, 0x02, 0x00, 0x0A}, kAsciiRequest},
      {"wrong function", Bytes{0x01, 0x04, 0x02, 0x00, 0x0A}, kAsciiRequest},
      {"a write echoing another value", Bytes{0x01, 0x06, 0x20, 0x00, 0x00, 0x01}, "010620000002"},
      {"a write echoing another address", Bytes{0x01, 0x06, 0x20, 0x01, 0x00, 0x02},
       "010620000002"},
      {"a write answer cut short", Bytes{0x01, 0x06, 0x20, 0x00}, "010620000002"},
      {"an exception with two codes", Bytes{0x01, 0x83, 0x02, 0x02}, kAsciiRequest},
      {"an exception without a code", Bytes{0x01, 0x83}, kAsciiRequest},
  };
  for (const auto& m : messages) {
    // Each message is framed as ASCII for family K and as RTU for family W, so both framings must
    // catch the same fault.
    cases.push_back({m.what, AsciiFrame(m.message), 'K', 'A', m.request});
    cases.push_back({m.what, RtuFrame(m.message), 'W', 'R', m.request});
  }
  const MalformedCase framing[] = {
      {"non-hex digit with a matching sum", Chars(":010302000:F7\r\n"), 'K', 'A', kAsciiRequest},
      {"lower-case hex", Chars(":010302000af0\r\n"), 'x', 'A', kAsciiRequest},
      {"odd digit count", Chars(":010302000AF00\r\n"), 'K', 'A', kAsciiRequest},
      {"no colon", Chars("010302000AF0\r\n"), 'J', 'A', kAsciiRequest},
      {"no CR", Chars(":010302000AF0\n"), 'K', 'A', kAsciiRequest},
      {"rubbish in front", Chars("\x7f:010302000AF0\r\n"), 'K', 'A', kAsciiRequest},
      {"frame only", Chars(":\r\n"), 'K', 'A', kAsciiRequest},
      {"short RTU", Bytes{0x01, 0x03}, 'K', 'R', kAsciiRequest},
  };
  // These framing faults apply to one mode only, so they are added as they stand.
  cases.insert(cases.end(), std::begin(framing), std::end(framing));
  ExpectInvalid(cases);

  // The wrong slave in language 1 gets the Chinese invalid text.
  const CheckedAnswer zh =
      Check(AsciiFrame({0x02, 0x03, 0x02, 0x00, 0x0A}), 'K', 'A', kAsciiRequest, 1);
  EXPECT_EQ(zh.verdict.text, "通訊錯誤!!! 回應資料無效!");
}

// The byte read of family K (function 04) may answer one byte per item.
TEST(CheckAnswer, ByteReadAnswersOneOrTwoBytesPerItem) {
  const std::string request = "010421000001";
  // For one item, count 01 with one byte and count 02 with two bytes both pass; count 03 fails.
  EXPECT_TRUE(Check(AsciiFrame({0x01, 0x04, 0x01, 0x07}), 'K', 'A', request).isGood());
  EXPECT_TRUE(Check(AsciiFrame({0x01, 0x04, 0x02, 0x00, 0x07}), 'K', 'A', request).isGood());
  EXPECT_FALSE(Check(AsciiFrame({0x01, 0x04, 0x03, 0, 0, 7}), 'K', 'A', request).isGood());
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
    // The exception answer 01 83 code, in ASCII with its LRC and in RTU with its CRC.
    const Bytes message = {0x01, 0x83, static_cast<std::uint8_t>(c.code)};
    // Each code is checked in both languages and both framings. Codes 0, 5 and 255 fall outside 1
    // to 4 and share the "not defined" text.
    for (int language = 0; language < 2; ++language) {
      for (const auto& [framed, mode] :
           {std::pair{AsciiFrame(message), 'A'}, std::pair{RtuFrame(message), 'R'}}) {
        const CheckedAnswer checked = Check(framed, 'J', mode, kKStatusRequest, language);
        EXPECT_EQ(checked.verdict.kind, Kind::ModbusException) << c.code;
        EXPECT_EQ(checked.verdict.exceptionCode, c.code);
        EXPECT_EQ(checked.verdict.text, language == 0 ? c.en : c.zh);
      }
    }
  }
  // 01 83 02 with its CRC C0 F1, computed with the separate Python implementation.
  const CheckedAnswer rtu = Check({0x01, 0x83, 0x02, 0xC0, 0xF1}, 'K', 'R', kKStatusRequest);
  EXPECT_EQ(rtu.verdict.kind, Kind::ModbusException);
  EXPECT_EQ(rtu.verdict.exceptionCode, 2);
}

// An X/Q error answer carries the error form of the command it answers: 89 for 09, 88 for 08, 96
// for 16. The reset flag is set for status and parameter reads, but not for the reset command
// itself or for G's error ack 07h. A G error answer passes whatever its value characters are.
TEST(CheckAnswer, ErrorAnswersOfTheCharacterFamilies) {
  struct Case {
    const char* what;
    Bytes received;
    char family;
    std::string request;
    bool reset;
  };
  const Case cases[] = {
      {"X error answer to the status", CharacterAnswer("01", "89", "02"), 'X', kXStatusRequest,
       true},
      {"Q error answer without fields", CharacterAnswer("01", "89", ""), 'Q', kXStatusRequest,
       true},
      {"Q error answer to a parameter read", CharacterAnswer("01", "88", "04"), 'Q',
       kQParameterRequest, true},
      {"X error answer to the reset", CharacterAnswer("01", "96", "04"), 'X', "\0020116\003",
       false},
      {"G error answer",
       Chars("Q\003\007"
             "01"
             "00"
             "0000"),
       'G', kGStatusRequest, false},
      {"G error answer whatever its value",
       Chars("R\003\007"
             "01"
             "05"
             "----"),
       'G',
       "R\003\001"
       "01"
       "05",
       false},
  };
  for (const Case& c : cases) {
    const CheckedAnswer checked =
        Check(c.received, c.family, c.family == 'G' ? 'R' : 'A', c.request);
    EXPECT_EQ(checked.verdict.kind, Kind::ErrorAnswer) << c.what;
    EXPECT_EQ(checked.verdict.needsErrorReset, c.reset) << c.what;
    EXPECT_EQ(checked.verdict.text, "Communicaton Error!!!") << c.what;
  }
  // The reset request for address 1F: STX, the address, command 16, ETX.
  EXPECT_EQ(CommErrorResetRequest(0x1F), "\0021F16\003");
}

}  // namespace
