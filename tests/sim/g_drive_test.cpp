// Family G: plain messages without checksum.
#include <gtest/gtest.h>

#include "sim/frames.h"

namespace {

// letter, 03h, 01h (02h broadcast), address, number, digits.
Bytes G(char letter, const std::string& rest, char broadcast = 0x01) {
  return TextBytes(std::string{letter, '\x03', broadcast} + rest);
}

std::string Ask(Drive& drive, const Bytes& request, std::int64_t atMs = 0) {
  const Bytes b = Joined(drive.receive(request, atMs));
  return std::string(b.begin(), b.end());
}

std::string Ok(char letter, const std::string& rest) {
  return std::string{letter, '\x03', '\x06'} + rest;
}
std::string Error(char letter, const std::string& rest) {
  return std::string{letter, '\x03', '\x07'} + rest;
}

TEST(GDriveTest, StatusItemsFollowTheDrive) {
  Drive drive(Config(Family::G, true, 7));
  struct {
    const char* item;
    std::string idle, running;
  } items[] = {
      {"00", "0600", "0500"},  // frequency command, 0.1 Hz
      {"01", "0000", "0500"},  // output frequency
      {"02", "0000", "0040"},  // current, 0.1 A
      {"03", "0000", "1100"},  // status characters (holding, RUN commanded), error 00
  };
  for (const auto& i : items)
    EXPECT_EQ(Ask(drive, G('Q', std::string("07") + i.item)),
              Ok('Q', std::string("07") + i.item + i.idle));
  EXPECT_EQ(Ask(drive, G('C', "07010500")), Ok('C', "07010500"));  // FWD + RUN at 50.0 Hz
  for (const auto& i : items)
    EXPECT_EQ(Ask(drive, G('Q', std::string("07") + i.item), 4000),
              Ok('Q', std::string("07") + i.item + i.running));
  EXPECT_EQ(Ask(drive, G('Q', "0704")), Error('Q', "07040000"));
}

TEST(GDriveTest, CommandsChangeRunAndDirection) {
  Drive drive(Config(Family::G, true, 1));
  EXPECT_EQ(Ask(drive, G('C', "01030600")), Ok('C', "01030600"));        // REV + RUN
  EXPECT_EQ(Ask(drive, G('Q', "0103"), 1000), Ok('Q', "01032300"));      // accelerating reverse
  EXPECT_EQ(Ask(drive, G('C', "01000600"), 4000), Ok('C', "01000600"));  // FWD stop
  EXPECT_EQ(Ask(drive, G('Q', "0103"), 5000), Ok('Q', "01033000"));  // decelerating, still reverse
  EXPECT_EQ(Ask(drive, G('C', "01040000"), 9000), Ok('C', "01040000"));  // FWD JOG
  EXPECT_EQ(Ask(drive, G('Q', "0103"), 10000), Ok('Q', "01035100"));
  EXPECT_EQ(Ask(drive, G('C', "01080600"), 10000), Ok('C', "01080600"));  // reset
  EXPECT_EQ(Ask(drive, G('C', "01090600")), Error('C', "01090000"));
}

TEST(GDriveTest, ParametersReadAndWrite) {
  Drive drive(Config(Family::G, true, 1));
  EXPECT_EQ(Ask(drive, G('R', "0102")), Ok('R', "01020600"));
  EXPECT_EQ(Ask(drive, G('P', "01050123")), Ok('P', "01050123"));
  EXPECT_EQ(Ask(drive, G('R', "0105")), Ok('R', "01050123"));
  EXPECT_EQ(Ask(drive, G('P', "01020100")), Error('P', "01020000"));  // below the minimum
  EXPECT_EQ(Ask(drive, G('R', "0199")), Error('R', "01990000"));      // no Pr.99
  EXPECT_EQ(Ask(drive, G('P', "01000002")), Ok('P', "01000002"));     // frequency from the line
}

TEST(GDriveTest, OtherAddressesAndBroadcastsDrawNoAnswer) {
  Drive drive(Config(Family::G, true, 1));
  EXPECT_EQ(Ask(drive, G('Q', "0200")), "");
  EXPECT_EQ(Ask(drive, G('C', "09010300", 0x02)), "");  // every drive obeys, none answers
  EXPECT_EQ(drive.model().frequencyCommand(), 3000);
  EXPECT_TRUE(drive.model().runCommanded());
}

}  // namespace
