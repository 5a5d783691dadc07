// drivesim as the program meets it: a pseudo-terminal behind a link, opened and closed for
// every exchange, at the line settings the program chooses.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <sstream>

#include "e2e/support/drivesim_process.h"
#include "e2e/support/raw_line.h"
#include "sim/frames.h"

using namespace std::chrono_literals;

namespace {

// Modbus ASCII read of eleven registers (000Bh) from 2100h at address 1; several tests reuse it as
// the status request.
const Bytes kStatus = AsciiRequest("01032100000B");

// Each call opens its own RawLine, so every request reaches drivesim on a fresh opening of the
// link. The answer goes through AsciiAnswerHex, so silence or an unreadable answer comes back as
// "bad frame" rather than failing here.
std::string Exchange(const std::string& link, const Bytes& request, int baud = 9600,
                     int stopBits = 2, char parity = 'N') {
  RawLine line(link, baud, stopBits, parity);
  EXPECT_TRUE(line.isOpen());
  line.write(request);
  return AsciiAnswerHex(line.readUntilQuiet(150ms, 700ms));
}

TEST(DrivesimPtyTest, ServesOneExchangePerOpeningAndLogsThem) {
  DrivesimProcess sim({"--family", "K", "--mode", "ascii", "--address", "1"});
  ASSERT_TRUE(sim.started());
  // A function 06 write is answered by echoing the request, so the expected answer equals the
  // request.
  EXPECT_EQ(Exchange(sim.link(), AsciiRequest("010620000002")), "010620000002");
  // The port was closed in between; the drive is still there and has started to run.
  const std::string status = Exchange(sim.link(), kStatus);
  // 16h = 22 data bytes, two for each of the eleven registers.
  ASSERT_EQ(status.substr(0, 6), "010316");
  // Characters 18 to 21 hold the fourth register, 2103h: six characters of address, function and
  // count, then three registers of four hex characters each.
  EXPECT_NE(status.substr(18, 4), "0000");  // output frequency rising
  // "2026-01-31 12:34:56.789 RX 3A 30 31 ..." per line: request, answer, request, answer.
  std::istringstream log(sim.logText());
  std::string date, time, direction, firstBytes;
  for (const char* expected : {"RX", "TX", "RX", "TX"}) {
    std::string line;
    ASSERT_TRUE(std::getline(log, line));
    // Only the first three words are parsed; the byte dump after them is checked as a substring
    // below.
    std::istringstream(line) >> date >> time >> direction;
    EXPECT_EQ(direction, expected) << line;
    // "12:34:56.789" is 12 characters with the dot at index 8.
    EXPECT_EQ(time.size(), 12u) << line;
    EXPECT_EQ(time[8], '.') << line;
    // Requests and answers both begin with address 01 and function 03 or 06, so every logged line
    // contains ":010" as bytes.
    EXPECT_NE(line.find(" 3A 30 31 30 "), std::string::npos) << line;  // ":010"
  }
  EXPECT_TRUE(sim.stop());  // ends cleanly on SIGTERM
}

TEST(DrivesimPtyTest, StrictLineIsDeafAtOtherSettings) {
  DrivesimProcess sim({"--family", "K", "--strict-line"});
  ASSERT_TRUE(sim.started());
  // At a wrong baud rate, stop-bit count or odd parity nothing readable comes back, so each of
  // these yields "bad frame".
  EXPECT_EQ(Exchange(sim.link(), kStatus, 19200), "bad frame");
  EXPECT_EQ(Exchange(sim.link(), kStatus, 9600, 1), "bad frame");
  EXPECT_EQ(Exchange(sim.link(), kStatus, 9600, 2, 'O'), "bad frame");
  EXPECT_EQ(Exchange(sim.link(), kStatus, 9600, 2, 'E').substr(0, 6), "010316");  // not visible
  EXPECT_EQ(Exchange(sim.link(), kStatus).substr(0, 6), "010316");
}

TEST(DrivesimPtyTest, SplitAnswerArrivesInTwoPieces) {
  DrivesimProcess sim({"--family", "K", "--split", "400"});
  ASSERT_TRUE(sim.started());
  RawLine line(sim.link(), 9600, 2, 'N');
  line.write(kStatus);
  // The two reads are expected to catch the answer's two pieces separately; only their joined
  // bytes must form a valid frame.
  const Bytes first = line.readFor(250ms);
  const Bytes rest = line.readUntilQuiet(150ms, 1000ms);
  EXPECT_FALSE(first.empty());
  EXPECT_FALSE(rest.empty());
  Bytes all = first;
  all.insert(all.end(), rest.begin(), rest.end());
  EXPECT_EQ(AsciiAnswerHex(all).substr(0, 6), "010316");
}

TEST(DrivesimPtyTest, RefusesBadOptionsAndExplainsTheGoodOnes) {
  // The process is expected not to start for an unknown family, or for family J asked to run in
  // RTU mode.
  EXPECT_FALSE(DrivesimProcess({"--family", "Z"}).started());
  EXPECT_FALSE(DrivesimProcess({"--family", "J", "--mode", "rtu"}).started());
  std::FILE* help = ::popen((std::string(DrivesimPath()) + " --help").c_str(), "r");
  ASSERT_NE(help, nullptr);
  std::string text;
  std::array<char, 256> chunk{};
  while (std::fgets(chunk.data(), chunk.size(), help) != nullptr) text += chunk.data();
  // --help must exit with status 0, and every option listed below must appear in its text.
  EXPECT_EQ(WEXITSTATUS(::pclose(help)), 0);
  for (const char* option :
       {"--family", "--mode", "--address", "--link", "--baud", "--format", "--log", "--params",
        "--silent", "--late", "--split", "--corrupt-every", "--flip-bit-every", "--seed",
        "--garbage", "--strict-line"})
    EXPECT_NE(text.find(option), std::string::npos) << option;
}

// An independent Modbus master reads the status registers of an RTU drive.
TEST(DrivesimPtyTest, MbpollReadsTheStatusRegisters) {
  // The test is skipped on hosts without mbpoll, not failed.
  if (std::system("command -v mbpoll >/dev/null 2>&1") != 0) GTEST_SKIP() << "mbpoll missing";
  DrivesimProcess sim({"--family", "K", "--mode", "rtu", "--address", "1", "--format", "8N2"});
  ASSERT_TRUE(sim.started());
  // Register 8448 is 2100h and the count is 11, the same block that kStatus reads over ASCII.
  const std::string command =
      "mbpoll -m rtu -a 1 -b 9600 -d 8 -s 2 -P none -t 4:hex -0 -r 8448 "
      "-c 11 -1 -o 2 " +
      sim.link() + " 2>&1";
  std::FILE* out = ::popen(command.c_str(), "r");
  ASSERT_NE(out, nullptr);
  std::string text;
  std::array<char, 256> chunk{};
  while (std::fgets(chunk.data(), chunk.size(), out) != nullptr) text += chunk.data();
  ::pclose(out);
  // Lines such as "[8450]: 	0x1770"; a fresh drive: stopped, forward, 60.00 Hz, 311 V.
  const std::pair<int, const char*> expected[] = {
      {8448, "0x0000"}, {8449, "0x1000"}, {8450, "0x1770"}, {8451, "0x0000"},
      {8452, "0x0000"}, {8453, "0x0137"}, {8454, "0x0000"}, {8458, "0x0000"},
  };
  for (const auto& [reg, value] : expected) {
    const std::string label = "[" + std::to_string(reg) + "]:";
    const auto at = text.find(label);
    ASSERT_NE(at, std::string::npos) << label << " in:\n" << text;
    std::string shown;
    // Reading with >> skips the tab after the label and takes the hex word alone.
    std::istringstream(text.substr(at + label.size())) >> shown;
    EXPECT_EQ(shown, value) << label;
  }
}

}  // namespace
