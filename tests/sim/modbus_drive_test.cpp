// Families K, W, x and J: the requests the program sends, framed by hand, and the answers field
// by field, in ASCII and (where the family has it) RTU.
#include <gtest/gtest.h>

#include "sim/frames.h"

namespace {

struct Case {
  const char* what;
  Family family;
  std::string request;  // hex text without checksum
  std::string answer;   // hex text without checksum; empty: no answer at all
};

// A fresh drive (address 1, stopped, 60.00 Hz commanded) for every case.
const Case kCases[] = {
    // Status from 2100h: error, status word, Fcom, Fout, current, DC bus, Vout, then the rest.
    {"K status", Family::K, "01032100000B",
     "010316"
     "0000"
     "1000"
     "1770"
     "0000"
     "0000"
     "0137"
     "0000"
     "0000"
     "0000"
     "0000"
     "0000"},
    {"W status", Family::W, "01032100000A",
     "010314"
     "0000"
     "100A"
     "1770"
     "0000"
     "0000"
     "0C26"
     "0000"
     "0000"
     "0000"
     "0000"},
    {"x status", Family::x, "01032100000A",
     "010314"
     "0000"
     "100A"
     "1770"
     "0000"
     "0000"
     "0C26"
     "0000"
     "0000"
     "0000"
     "0000"},
    {"J status", Family::J,
     "0103210000"
     "07",
     "01030E"
     "0000"
     "1000"
     "1770"
     "0000"
     "0000"
     "0C26"
     "0000"},
    // Parameters: K answers content, maximum, minimum and attribute to a read of four.
    {"K max frequency", Family::K, "010301000004",
     "010308"
     "1770"
     "9C40"
     "1388"
     "0000"},
    {"K identity, read-only", Family::K, "010300000004",
     "010308"
     "000B"
     "FFFF"
     "0000"
     "0008"},
    {"K single parameter", Family::K, "010308110001", "0103020011"},
    {"W four parameters", Family::W, "0103051C0004",
     "010308"
     "001C"
     "001D"
     "001E"
     "001F"},
    {"W last of group 11", Family::W, "01030B040001", "0103020004"},
    // Block reads: several parameters in one answer.
    {"K three parameters", Family::K, "010308080003",
     "010306"
     "0008"
     "0009"
     "000A"},
    {"J block from Pr.002", Family::J, "010300020003",
     "010306"
     "0002"
     "0003"
     "0004"},
    {"x block", Family::x, "010300240003",
     "010306"
     "0024"
     "0025"
     "0026"},
    {"x Pr.038 by number", Family::x, "010300260001", "0103020026"},
    {"J Pr.001 by number", Family::J, "010300010001", "0103021770"},
    // Direction and frequency, the probe, the command registers.
    {"direction and frequency", Family::K, "010321010002",
     "010304"
     "1000"
     "1770"},
    {"probe at 2102h", Family::W, "010321020001", "0103021770"},
    {"command register", Family::K, "010320000001", "0103020000"},
    {"byte read", Family::K, "010421020001", "01040170"},
    // Writes are echoed.
    {"RUN", Family::K, "010620000002", "010620000002"},
    {"frequency", Family::J, "010620010BB8", "010620010BB8"},
    {"EF", Family::K, "010620020001", "010620020001"},
    {"control source", Family::W, "010602000004", "010602000004"},
    {"x control source", Family::x, "010600010003", "010600010003"},
    {"parameter in range", Family::K, "010601001F40", "010601001F40"},
    {"request whose first four bytes end in their CRC", Family::K, "010305100004",
     "0103080010270F00000000"},
    // Exceptions: 1 unknown function, 2 unknown or unwritable register, 3 bad value or count.
    {"function 10h", Family::K, "011020000001020002", "019001"},
    {"byte read outside K", Family::W, "010421020001", "018401"},
    {"register beyond the status", Family::K, "01032100000C", "018302"},
    {"W has no 210Ah", Family::W, "01032100000B", "018302"},
    {"unknown parameter", Family::K, "010309050001", "018302"},
    {"W block running past its group", Family::W, "01030B030003", "018302"},
    {"J block past the last parameter", Family::J, "010300080005", "018302"},
    {"write a status register", Family::K, "010621030001", "018602"},
    {"write read-only", Family::K, "010600000005", "018602"},
    {"below the minimum", Family::K, "010601000001", "018603"},
    {"x below the minimum", Family::x, "010600020000", "018603"},
    {"frequency too high", Family::K, "010620019C41", "018603"},
    {"unknown command bits", Family::K, "010620000004", "018603"},
    {"count zero", Family::K, "010321000000", "018303"},
    // Not for this drive: no answer.
    {"other address", Family::K, "020321000001", ""},
    {"broadcast", Family::K, "000620000002", ""},
};

class ModbusDriveTest : public ::testing::TestWithParam<bool> {};

TEST_P(ModbusDriveTest, AnswersEachRequestFieldByField) {
  const bool rtu = GetParam();
  for (const Case& c : kCases) {
    if (rtu && !FamilyHasRtu(c.family)) continue;
    SCOPED_TRACE(std::string(c.what) + (rtu ? " (RTU)" : " (ASCII)"));
    Drive drive(Config(c.family, rtu));
    const Bytes answer =
        Joined(drive.receive(rtu ? RtuRequest(c.request) : AsciiRequest(c.request), 0));
    if (c.answer.empty()) {
      EXPECT_TRUE(answer.empty());
    } else {
      EXPECT_EQ(rtu ? RtuAnswerHex(answer) : AsciiAnswerHex(answer), c.answer);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AsciiAndRtu, ModbusDriveTest, ::testing::Bool());

// Reads one register through the ASCII framing, as the program would.
std::uint16_t ReadRegister(Drive& drive, std::uint16_t address, std::int64_t atMs) {
  const std::string hex = AsciiAnswerHex(
      Joined(drive.receive(AsciiRequest("0103" + NumberToText(address, 16, 4) + "0001"), atMs)));
  return static_cast<std::uint16_t>(TextToNumber(hex.substr(6, 4), 16).value_or(0));
}

void Write(Drive& drive, std::uint16_t address, std::uint16_t value, std::int64_t atMs) {
  const std::string request = "0106" + NumberToText(address, 16, 4) + NumberToText(value, 16, 4);
  ASSERT_EQ(AsciiAnswerHex(Joined(drive.receive(AsciiRequest(request), atMs))), request);
}

TEST(ModbusDriveBehaviour, WrittenValuesReadBack) {
  Drive drive(Config(Family::K));
  Write(drive, 0x2001, 3000, 0);
  Write(drive, 0x0105, 1234, 0);
  EXPECT_EQ(ReadRegister(drive, 0x2001, 0), 3000);
  EXPECT_EQ(ReadRegister(drive, 0x2102, 0), 3000);
  EXPECT_EQ(ReadRegister(drive, 0x0105, 0), 1234);
}

TEST(ModbusDriveBehaviour, RunRampsAndTheStatusWordFollows) {
  Drive drive(Config(Family::K));
  Write(drive, 0x2000, 0x0002, 0);                      // RUN towards 60.00 Hz
  EXPECT_EQ(ReadRegister(drive, 0x2101, 1000) & 3, 1);  // accelerating: RUN blinks
  EXPECT_EQ(ReadRegister(drive, 0x2103, 1000), 2000);
  EXPECT_GT(ReadRegister(drive, 0x2104, 1000), 0);      // current flows
  EXPECT_EQ(ReadRegister(drive, 0x2101, 5000) & 3, 3);  // at speed
  EXPECT_EQ(ReadRegister(drive, 0x2103, 5000), 6000);
  EXPECT_EQ(ReadRegister(drive, 0x2106, 5000), 2200);   // 220.0 V at 60 Hz
  EXPECT_GT(ReadRegister(drive, 0x210A, 5000), 0);      // the counter counts while turning
  Write(drive, 0x2000, 0x0001, 5000);                   // STOP
  EXPECT_EQ(ReadRegister(drive, 0x2101, 6000) & 3, 2);  // decelerating: STOP blinks
  EXPECT_EQ(ReadRegister(drive, 0x2101, 9000) & 3, 0);
  EXPECT_EQ(ReadRegister(drive, 0x2103, 9000), 0);
}

TEST(ModbusDriveBehaviour, DirectionChangeShowsItsTransition) {
  Drive drive(Config(Family::K));
  Write(drive, 0x2000, 0x0012, 0);  // FWD + RUN
  EXPECT_EQ(ReadRegister(drive, 0x2101, 4000) >> 3 & 3, 0);
  Write(drive, 0x2000, 0x0030, 4000);  // change of direction
  const std::uint16_t turning = ReadRegister(drive, 0x2101, 5000);
  EXPECT_EQ(turning >> 3 & 3, 1);  // forward, turning to reverse: REV blinks
  EXPECT_EQ(turning & 3, 2);       // ramping down first
  const std::uint16_t reverse = ReadRegister(drive, 0x2101, 12000);
  EXPECT_EQ(reverse >> 3 & 3, 3);
  EXPECT_EQ(reverse & 3, 3);
  EXPECT_EQ(reverse & 0x1000, 0);  // the direction read sees REV
}

TEST(ModbusDriveBehaviour, ExternalFaultStopsUntilReset) {
  Drive drive(Config(Family::K));
  Write(drive, 0x2000, 0x0002, 0);
  Write(drive, 0x2002, 0x0001, 2000);  // EF
  EXPECT_EQ(ReadRegister(drive, 0x2100, 2000), DriveModel::kExternalFault);
  EXPECT_EQ(ReadRegister(drive, 0x2103, 2000), 0);
  Write(drive, 0x2000, 0x0002, 2000);  // RUN is refused while tripped
  EXPECT_EQ(ReadRegister(drive, 0x2103, 3000), 0);
  Write(drive, 0x2002, 0x0002, 3000);  // RESET
  EXPECT_EQ(ReadRegister(drive, 0x2100, 3000), 0);
}

TEST(ModbusDriveBehaviour, JogRunsAtTheJogFrequency) {
  Drive drive(Config(Family::W));
  Write(drive, 0x2000, 0x0003, 0);
  const std::uint16_t status = ReadRegister(drive, 0x2101, 2000);
  EXPECT_EQ(status & 0x1F, 0x01 | 0x04 | 0x08);  // W: RUN, JOG, FWD
  EXPECT_EQ(ReadRegister(drive, 0x2103, 2000), DriveModel::kJogFrequency);
}

TEST(ModbusDriveBehaviour, ControlSourcesLightExtAndPu) {
  Drive drive(Config(Family::K));
  Write(drive, 0x0200, 4, 0);
  EXPECT_EQ(ReadRegister(drive, 0x2101, 0) & 0x0600, 0x0200);
  Write(drive, 0x0201, 3, 0);
  EXPECT_EQ(ReadRegister(drive, 0x2101, 0) & 0x0600, 0x0600);
}

TEST(ModbusDriveBehaviour, BroadcastIsObeyedSilently) {
  Drive drive(Config(Family::K));
  EXPECT_TRUE(drive.receive(AsciiRequest("000620000002"), 0).empty());
  EXPECT_EQ(ReadRegister(drive, 0x2103, 1000), 2000);
}

TEST(ModbusDriveFraming, IgnoresWhatItCannotRead) {
  Drive ascii(Config(Family::K));
  EXPECT_TRUE(ascii.receive(TextBytes(":01032100000BD1\r\n"), 0).empty());  // wrong LRC
  EXPECT_TRUE(ascii.receive(TextBytes(":01032100000bd0\r\n"), 0).empty());  // lower case
  // Noise before the colon is skipped; a request split over two reads is still one request.
  EXPECT_TRUE(ascii.receive(TextBytes("xx:0103210000"), 0).empty());
  EXPECT_EQ(AsciiAnswerHex(Joined(ascii.receive(TextBytes("0BD0\r\n"), 10))).substr(0, 6),
            "010316");

  Drive rtu(Config(Family::K, true));
  Bytes broken = RtuRequest("01032100000B");
  broken.back() ^= 1;
  EXPECT_TRUE(rtu.receive(broken, 0).empty());
  // After a pause the leftovers are dropped and the next burst is read on its own.
  EXPECT_EQ(RtuAnswerHex(Joined(rtu.receive(RtuRequest("010321020001"), 500))), "0103021770");
}

}  // namespace
