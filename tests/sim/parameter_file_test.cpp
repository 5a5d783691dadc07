// drivesim --params: values and ranges from a parameter data file.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>

#include <fstream>
#include <tuple>

#include "sim/frames.h"

namespace {

// mkstemp fills in the XXXXXX of path in place and creates the file. The descriptor is closed and
// the file reopened as a stream to write the text. Callers remove the file themselves.
std::string WriteFile(const std::string& text) {
  char path[] = "/tmp/tavrel-params-XXXXXX";
  const int fd = ::mkstemp(path);
  ::close(fd);
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

TEST(ParameterFileTest, TakesTheLinesOfItsFamily) {
  const std::string path = WriteFile(
      "K: Pr.01-02 [01-02H], C00500, D00600, M01000, m00100, A00000\r\n"
      "K: Pr.00-10 [00-0AH], C00007, D00000, M00009, m00000, A00008\r\n"
      "K: Dir=FWD\r\n"
      "K: Ad.21-02H, C06000\r\n"
      "W: Pr.01-02 [01-02H], C00042\r\n");
  Drive drive(Config(Family::K));
  std::string error;
  // The result 2 counts the two K parameter lines. The Dir and Ad lines and the W line do not add
  // to it. Loading into the live drive's table makes its answers come from the file.
  EXPECT_EQ(LoadParameterFile(drive.parameters(), Family::K, path, &error), 2) << error;
  std::remove(path.c_str());
  // The four-register read shows content, maximum, minimum and attribute from the file.
  EXPECT_EQ(AsciiAnswerHex(Joined(drive.receive(AsciiRequest("010301020004"), 0))),
            "010308"
            "01F4"
            "03E8"
            "0064"
            "0000");
  // 99 is below the minimum of 100 from the file; Pr.00-10 is read-only there.
  EXPECT_EQ(AsciiAnswerHex(Joined(drive.receive(AsciiRequest("010601020063"), 0))), "018603");
  // Pr.00-10 has address 000Ah, so this write gets exception 2, the same as any unwritable
  // register.
  EXPECT_EQ(AsciiAnswerHex(Joined(drive.receive(AsciiRequest("0106000A0001"), 0))), "018602");
}

TEST(ParameterFileTest, ReadsTheShorterLayouts) {
  const std::string path = WriteFile(
      "x: Pr.038 [26H], C00020\r\n"
      "G: Pr.07, C01234\r\n"
      "J: Pr.0005 [0005H], C00077\r\n");
  // All three loads read the same file. Each family takes only its own line, so each load returns
  // 1, and the address indexes the table.
  for (auto [family, address, value] :
       {std::tuple{Family::x, 0x26, 20}, std::tuple{Family::G, 7, 1234},
        std::tuple{Family::J, 5, 77}}) {
    ParameterTable table = MakeParameterTable(family);
    std::string error;
    EXPECT_EQ(LoadParameterFile(table, family, path, &error), 1) << LetterOf(family) << error;
    EXPECT_EQ(table[static_cast<std::uint16_t>(address)].value, value) << LetterOf(family);
  }
  std::remove(path.c_str());
}

TEST(ParameterFileTest, RefusesWhatItCannotRead) {
  // Z is not a hex digit, so the whole load fails with -1, and the error text quotes the field it
  // could not read.
  const std::string path = WriteFile("K: Pr.01-02 [01-0ZH], C00500\r\n");
  ParameterTable table = MakeParameterTable(Family::K);
  std::string error;
  EXPECT_EQ(LoadParameterFile(table, Family::K, path, &error), -1);
  EXPECT_NE(error.find("01-0ZH"), std::string::npos);
  std::remove(path.c_str());
  // A file that cannot be opened also gives -1.
  EXPECT_EQ(LoadParameterFile(table, Family::K, "/nonexistent/file.kda", &error), -1);
}

}  // namespace
