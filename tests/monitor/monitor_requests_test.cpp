/*
 * Checks the request text the monitor builds for each drive family before framing: status polls,
 * the rotation of G status items, command-panel writes, control-source switches and frequency
 * writes. Each test lists cases with the expected text and compares them in a loop. A few single
 * checks cover what the tables leave out. The Modbus families K, W, x and J give hex text; X and Q
 * are wrapped in \x02 and \x03; G starts with a letter and two control characters.
 */
#include "monitor/monitor_requests.h"

#include <gtest/gtest.h>

namespace {

// In the Modbus families the address leads as two hex digits (254 as FE, 10 as 0A), and Q writes
// 31 as 1F. G writes it as two decimal digits, so 12 becomes "12", followed by the two-digit item.
// Only the G rows vary gItem. In these rows, setting broadcast changes G's third character from
// \x01 to \x02.
TEST(MonitorRequests, StatusRequestOfEveryFamily) {
  struct Case {
    Family family;
    std::uint32_t address;
    bool broadcast;
    int gItem;
    std::string text;
  } cases[] = {
      {Family::K, 1, false, 0, "01032100000B"},
      {Family::K, 254, false, 0, "FE032100000B"},
      {Family::W, 10, false, 0, "0A032100000A"},
      {Family::x, 1, false, 0, "01032100000A"},
      {Family::J, 1, false, 0, "010321000007"},
      {Family::X, 1, false, 0,
       "\x02"
       "0109\x03"},
      {Family::Q, 31, false, 0,
       "\x02"
       "1F09\x03"},
      {Family::G, 1, false, 0,
       "Q\x03\x01"
       "0100"},
      {Family::G, 12, false, 3,
       "Q\x03\x01"
       "1203"},
      {Family::G, 5, true, 2,
       "Q\x03\x02"
       "0502"},
  };
  for (const auto& c : cases) {
    // LetterOf puts the family letter into the failure message, so a failing row names its family.
    EXPECT_EQ(StatusRequest(c.family, c.address, c.broadcast, c.gItem), c.text)
        << LetterOf(c.family);
  }
}

TEST(MonitorRequests, GItemsRotateFromThreeToZero) {
  int index = 3;
  std::vector<int> items;
  // Each call is fed the previous result, so starting from 3 the items run 0, 1, 2, 3 and then
  // wrap to 0 again.
  for (int i = 0; i < 5; ++i) items.push_back(index = NextGItem(index));
  EXPECT_EQ(items, (std::vector<int>{0, 1, 2, 3, 0}));
}

// Every row uses address 1, so only the register and value digits differ between them. The last
// check shows that address 0x7F changes only the first two characters.
TEST(MonitorRequests, StandardPanelWritesRegister2000Or2002) {
  struct Case {
    StandardCommand command;
    std::string text;
  } cases[] = {
      {StandardCommand::RUN, "010620000002"}, {StandardCommand::STOP, "010620000001"},
      {StandardCommand::JOG, "010620000003"}, {StandardCommand::FWD, "010620000010"},
      {StandardCommand::REV, "010620000020"}, {StandardCommand::ChangeDir, "010620000030"},
      {StandardCommand::EF, "010620020001"},  {StandardCommand::RESET, "010620020002"},
  };
  for (const auto& c : cases) EXPECT_EQ(StandardCommandRequest(c.command, 1), c.text);
  EXPECT_EQ(StandardCommandRequest(StandardCommand::RUN, 0x7F), "7F0620000002");
}

// The frequency is passed in hundredths of a hertz and sent in tenths as four decimal digits: 6000
// gives 0600, 1 gives 0000 and 40000 gives 4000. The two jog rows send 0000 whatever frequency is
// passed. Address 31 with broadcast gives "31" and the \x02 third character.
TEST(MonitorRequests, GPanelCarriesTheFrequencyInTenths) {
  const GRouting one{1, false};
  struct Case {
    GCommand command;
    GRouting routing;
    std::uint32_t frequency;
    std::string text;
  } cases[] = {
      {GCommand::FWDRUN, one, 6000,
       "C\x03\x01"
       "01010600"},
      {GCommand::REVRUN, one, 6000,
       "C\x03\x01"
       "01030600"},
      {GCommand::FSTOP, one, 6005,
       "C\x03\x01"
       "01000600"},  // 60.05 Hz goes out as 0600
      {GCommand::RSTOP, one, 1,
       "C\x03\x01"
       "01020000"},
      {GCommand::RESET, one, 40000,
       "C\x03\x01"
       "01084000"},
      {GCommand::FWDJOG, one, 6000,
       "C\x03\x01"
       "01040000"},
      {GCommand::REVJOG, one, 6000,
       "C\x03\x01"
       "01060000"},
      {GCommand::FWDRUN,
       {31, true},
       1234,
       "C\x03\x02"
       "31010123"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GCommandRequest(c.command, c.routing, c.frequency), c.text);
  }
  // 11 characters are the three-character prefix plus eight digits: two for the address, two for
  // the command and four for the frequency.
  EXPECT_EQ(GCommandRequest(GCommand::FWDRUN, one, 6000).size(), 11u);
}

// X and Q share these requests. Address 10 appears as 0A, followed by a code from 10 to 16.
// XQResetRequest(1) gives the same text as the RESET row would for address 1.
TEST(MonitorRequests, XQPanelAndReset) {
  struct Case {
    MCommand command;
    std::string text;
  } cases[] = {
      {MCommand::FWDRUN,
       "\x02"
       "0A11\x03"},
      {MCommand::REVRUN,
       "\x02"
       "0A12\x03"},
      {MCommand::FWDJOG,
       "\x02"
       "0A13\x03"},
      {MCommand::REVJOG,
       "\x02"
       "0A14\x03"},
      {MCommand::STOP,
       "\x02"
       "0A10\x03"},
      {MCommand::EF,
       "\x02"
       "0A15\x03"},
      {MCommand::RESET,
       "\x02"
       "0A16\x03"},
  };
  for (const auto& c : cases) EXPECT_EQ(MCommandRequest(c.command, 10), c.text);
  EXPECT_EQ(XQResetRequest(1),
            "\x02"
            "0116\x03");
}

// Each family gets one request for the FreqCom source and one for PU. J yields an empty string for
// both. A broadcast G routing changes the third character just as it does in the status requests.
TEST(MonitorRequests, ControlSourceOfEveryFamily) {
  struct Case {
    Family family;
    GRouting routing;
    std::string freqCom;
    std::string pu;
  } cases[] = {
      {Family::K, {1, false}, "010602000004", "010602010003"},
      {Family::W, {2, false}, "020602000004", "020602010003"},
      {Family::x, {1, false}, "010600000003", "010600010003"},
      {Family::X,
       {1, false},
       "\x02"
       "0117000003\x03",
       "\x02"
       "0117010003\x03"},
      {Family::Q,
       {1, false},
       "\x02"
       "011702000004\x03",
       "\x02"
       "011702010003\x03"},
      {Family::G,
       {1, false},
       "P\x03\x01"
       "01000002",
       "P\x03\x01"
       "01010003"},
      {Family::G,
       {7, true},
       "P\x03\x02"
       "07000002",
       "P\x03\x02"
       "07010003"},
      {Family::J, {1, false}, "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ControlSourceRequest(c.family, ControlSource::FreqCom, c.routing), c.freqCom)
        << LetterOf(c.family);
    EXPECT_EQ(ControlSourceRequest(c.family, ControlSource::PU, c.routing), c.pu)
        << LetterOf(c.family);
  }
}

// The Modbus families write the frequency as four hex digits in hundredths behind the same prefix:
// 6000 gives 1770 and 40000 gives 9C40. X and Q carry the same 1770 inside their own framing. G
// returns an empty string, having no frequency write.
TEST(MonitorRequests, FrequencyWriteOfEveryFamily) {
  struct Case {
    Family family;
    std::uint32_t frequency;
    std::string text;
  } cases[] = {
      {Family::K, 6000, "010620011770"},
      {Family::W, 40000, "010620019C40"},
      {Family::x, 0, "010620010000"},
      {Family::J, 1, "010620010001"},
      {Family::X, 6000,
       "\x02"
       "0117421770\x03"},
      {Family::Q, 6000,
       "\x02"
       "011700071770\x03"},
      {Family::G, 6000, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FrequencyWriteRequest(c.family, 1, c.frequency), c.text) << LetterOf(c.family);
  }
}

}  // namespace
