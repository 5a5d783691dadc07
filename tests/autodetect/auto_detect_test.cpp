#include "autodetect/auto_detect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "autodetect/autodetect_texts.h"
#include "core/program.h"
#include "monitor/recording_status_view.h"
#include "monitor/status_monitor.h"
#include "recording_detect_view.h"
#include "support/drive_frames.h"
#include "support/fake_serial_port.h"
#include "support/recording_sink.h"

namespace {

using T = AutoDetectTexts;

// A drive that sees the line as the port is set and the request as written, and may answer at
// once (in one receive event, before the next tick).
using Drive = std::function<std::optional<Bytes>(const PortSettings& line, const Bytes& request)>;

// A family K or W drive at one address that answers 7,N,2 ASCII at 19200 baud.
Drive AsciiDrive(std::uint8_t address) {
  return [address](const PortSettings& line, const Bytes& request) -> std::optional<Bytes> {
    if (line.Baud != 19200 || line.DataBits != 7 || line.Parity != ParityKind::None ||
        line.StopBits != 2 || request.size() < 3 || request[0] != ':') {
      return std::nullopt;
    }
    if (HexPairToByte(static_cast<char>(request[1]), static_cast<char>(request[2])) != address) {
      return std::nullopt;
    }
    return AsciiFrame({address, 0x03, 0x02, 0x00, 0x00});
  };
}

// One auto-detection on a fake port with a drive that answers what it is given.
struct Rig {
  explicit Rig(Program& program) : engine(program, port, view) {}

  void tick() {
    const std::size_t before = port.written.size();
    engine.tick();
    ++ticks;
    if (port.written.size() > before) {
      sentAt.push_back(ticks);
      lines.push_back(port.settings());
      if (drive) {
        if (std::optional<Bytes> answer = drive(port.settings(), port.written.back())) {
          port.arrive(*answer);
        }
      }
    }
  }
  // Ticks until the run ends (or the limit is reached).
  void runToEnd(int limit = 200000) {
    while (engine.isRunning() && ticks < limit) tick();
  }
  std::string written(std::size_t i) const {
    return std::string(port.written.at(i).begin(), port.written.at(i).end());
  }

  FakeSerialPort port;
  RecordingDetectView view;
  AutoDetect engine;
  Drive drive;
  int ticks = 0;
  std::vector<int> sentAt;          // the tick of every probe
  std::vector<PortSettings> lines;  // the line of every probe
};

class AutoDetectTest : public ::testing::Test {
 protected:
  AutoDetectTest() { program.setMessageSink(&sink); }
  Program program;
  RecordingSink sink;
};

TEST_F(AutoDetectTest, NothingTickedSendsExactlyOneProbeWithTheSelection) {
  Rig rig(program);
  rig.engine.selectBaud(2);      // 19200
  rig.engine.selectProtocol(3);  // (3)8,N,2 ASCII
  rig.engine.setAddressField(9);
  rig.engine.start();
  EXPECT_EQ(rig.view.requiredCount, 1);
  EXPECT_TRUE(rig.view.running);
  EXPECT_TRUE(rig.view.progress.empty());
  EXPECT_TRUE(rig.view.results.empty());

  rig.runToEnd();
  ASSERT_EQ(rig.port.written.size(), 1u);
  EXPECT_EQ(rig.written(0), ":090321020001D0\r\n");
  EXPECT_EQ(rig.lines[0].Baud, 19200);
  EXPECT_EQ(rig.lines[0].DataBits, 8);
  EXPECT_EQ(rig.lines[0].Parity, ParityKind::None);
  EXPECT_EQ(rig.lines[0].StopBits, 2);
  EXPECT_EQ(rig.engine.commMode(), 'A');
  EXPECT_EQ(rig.view.progress,
            (std::vector<std::string>{"19200--(3)8,N,2 ASCII--9......", Pick(T::kEnd, 0),
                                      "Took 0.7 s · finished after 1 of 1 probes"}));
  EXPECT_EQ(rig.view.results, std::vector<std::string>{Pick(T::kFailed, 0)});
  EXPECT_EQ(rig.engine.stopReason(), AutoDetect::StopReason::Finished);
  EXPECT_FALSE(rig.view.running);
  EXPECT_FALSE(rig.port.isOpen());
  EXPECT_FALSE(program.ExchangeBusy.isSet());
}

TEST_F(AutoDetectTest, SilentProbesTakeSevenTicksAndAnAnsweredOneIsFollowedInTheSameTick) {
  Rig rig(program);
  rig.engine.selectFamily(Family::W);
  rig.engine.setAddressField(7);
  rig.engine.tickBaud(true);  // 4800, 9600, 19200, 38400 with (0)7,N,2 ASCII
  rig.drive = AsciiDrive(7);
  rig.engine.start();
  rig.runToEnd();
  // Silent at 4800 and 9600; at 19200 the answer completes in its receive event, so the next
  // probe goes out on the following tick, when the engine sees the answer.
  EXPECT_EQ(rig.sentAt, (std::vector<int>{1, 8, 15, 16}));
  EXPECT_EQ(rig.ticks, 23);  // the last probe times out on tick 22; tick 23 finds nothing left
}

TEST_F(AutoDetectTest, RtuAnswerEndsAfterThreeQuietTicksAndTheNextProbeFollowsThen) {
  Rig rig(program);
  rig.engine.selectProtocol(6);  // (6)8,N,2 RTU
  rig.engine.tickAddress(true);
  rig.drive = [](const PortSettings&, const Bytes& request) -> std::optional<Bytes> {
    if (request[0] != 0) return std::nullopt;  // only address 0 answers
    return RtuFrame({0x00, 0x03, 0x02, 0x00, 0x00});
  };
  rig.engine.start();
  for (int i = 0; i < 5; ++i) rig.tick();
  EXPECT_EQ(rig.sentAt, (std::vector<int>{1, 4}));
  EXPECT_EQ(rig.view.results.back(), "Slave address=0");
  EXPECT_EQ(rig.engine.commMode(), 'R');
}

TEST_F(AutoDetectTest, ADriveAnsweringAtTwoAddressesGivesTwoResultBlocksAndRunsToTheEnd) {
  Rig rig(program);
  rig.engine.selectBaud(2);
  rig.engine.tickAddress(true);
  rig.drive = [](const PortSettings& line, const Bytes& request) {
    std::optional<Bytes> answer = AsciiDrive(3)(line, request);
    return answer ? answer : AsciiDrive(200)(line, request);
  };
  rig.engine.start();
  rig.runToEnd();
  EXPECT_EQ(rig.port.written.size(), 255u);
  EXPECT_EQ(rig.view.results, (std::vector<std::string>{
                                  Pick(T::kSucceed, 0), "Baudrate=19200", "Protocol=(0)7,N,2 ASCII",
                                  "Slave address=3", Pick(T::kSucceed, 0), "Baudrate=19200",
                                  "Protocol=(0)7,N,2 ASCII", "Slave address=200"}));
  EXPECT_EQ(rig.view.progress[rig.view.progress.size() - 2], Pick(T::kEnd, 0));
  EXPECT_EQ(rig.view.progress.back(), "Took 2 min 57 s · finished after 255 of 255 probes");
  EXPECT_EQ(std::count(rig.view.progress.begin(), rig.view.progress.end(), Pick(T::kContinue, 0)),
            2);
  EXPECT_EQ(rig.engine.resultCount(), 2);
  ASSERT_EQ(rig.view.found.size(), 2u);
  EXPECT_EQ(rig.view.found[1].address, 200);
  EXPECT_TRUE(rig.view.found[1].answerValid);
}

TEST_F(AutoDetectTest, StartThenStopGivesTheFailureAndEndTextsAndDropsTheProbe) {
  Rig rig(program);
  rig.engine.tickBaud(true);
  rig.engine.start();
  rig.tick();
  ASSERT_TRUE(rig.engine.probeOutstanding());
  rig.engine.stop();
  EXPECT_EQ(rig.view.results, std::vector<std::string>{Pick(T::kFailed, 0)});
  // The end text, then how long the run took and how far it came.
  ASSERT_GE(rig.view.progress.size(), 2u);
  EXPECT_EQ(rig.view.progress[rig.view.progress.size() - 2], Pick(T::kEnd, 0));
  EXPECT_EQ(rig.view.progress.back(), "Took 0.0 s · stopped by the user after 1 of 4 probes");
  EXPECT_FALSE(program.ExchangeBusy.isSet());
  EXPECT_FALSE(rig.port.isOpen());
  EXPECT_EQ(rig.view.restCount, 3);  // what the run left, not a time still to come
  EXPECT_EQ(rig.view.restTime, "");

  // Its answer, arriving now, is not reported.
  rig.port.arrive(AsciiFrame({0x01, 0x03, 0x02, 0x00, 0x00}));
  rig.engine.tick();
  EXPECT_EQ(rig.view.results.size(), 1u);
  EXPECT_EQ(rig.port.written.size(), 1u);

  // Started again right away, nothing is ticked twice.
  rig.engine.start();
  EXPECT_TRUE(rig.view.results.empty());
}

TEST_F(AutoDetectTest, AnAnswerAfterItsWaitIsNeverCreditedToTheNextCombination) {
  Rig rig(program);
  rig.engine.selectFamily(Family::W);
  rig.engine.tickProtocol(true);
  rig.engine.start();
  rig.tick();                              // probe 1
  for (int i = 0; i < 6; ++i) rig.tick();  // its wait ends
  ASSERT_FALSE(rig.engine.probeOutstanding());
  // The drive's late answer to probe 1 arrives before probe 2 goes out.
  rig.port.arrive(AsciiFrame({0x01, 0x03, 0x02, 0x00, 0x00}));
  for (int i = 0; i < 7; ++i) rig.tick();
  EXPECT_EQ(rig.port.written.size(), 2u);
  EXPECT_EQ(rig.engine.resultCount(), 0);
  EXPECT_EQ(rig.view.results.size(), 0u);
}

TEST_F(AutoDetectTest, TickingABoxUpdatesBothCountsAtOnceTheAddressFieldDoesNot) {
  Rig rig(program);
  rig.engine.tickProtocol(true);
  EXPECT_EQ(rig.view.requiredCount, 9);
  EXPECT_EQ(rig.view.restCount, 9);
  rig.engine.tickBaud(true);
  EXPECT_EQ(rig.view.requiredCount, 36);
  rig.engine.tickBaud(false);
  EXPECT_EQ(rig.view.requiredCount, 9);
  EXPECT_EQ(rig.view.restCount, 9);

  // The counts do not depend on the address field; what is probed does, from the next change on.
  rig.engine.setAddressField(42);
  rig.engine.tickBaud(false);
  rig.engine.start();
  rig.tick();
  EXPECT_EQ(rig.written(0).substr(0, 3), ":2A");
}

TEST_F(AutoDetectTest, ProgressPercentIsTruncatedAndTheRestCountsDown) {
  Rig rig(program);
  rig.engine.selectFamily(Family::G);
  rig.engine.tickBaud(true);
  rig.engine.start();
  rig.tick();
  EXPECT_EQ(rig.view.percentText, "33%");
  EXPECT_EQ(rig.view.restCount, 2);
  EXPECT_EQ(rig.view.progress.back(), "1200--(0) 8,O,1 R --1......");
  for (int i = 0; i < 7; ++i) rig.tick();
  EXPECT_EQ(rig.view.percentText, "66%");
  rig.runToEnd();
  EXPECT_EQ(rig.view.percentText, "100%");
  EXPECT_EQ(rig.view.restCount, 0);  // nothing left once the run is through
}

TEST_F(AutoDetectTest, ProgressMemoKeepsItsFirstLineAndAtMost501Lines) {
  Rig rig(program);
  rig.engine.tickProtocol(true);
  rig.engine.tickAddress(true);  // 9 x 255 probes
  rig.engine.start();
  rig.runToEnd();
  EXPECT_EQ(rig.port.written.size(), 2295u);
  // The first line, then the newest 500: the last 498 probes, the end text and the time taken.
  ASSERT_EQ(rig.view.progress.size(), 501u);
  EXPECT_EQ(rig.view.progress.front(), "4800--(0)7,N,2 ASCII--0......");
  EXPECT_EQ(rig.view.progress[1], "4800--(7)8,E,1 RTU--12......");
  EXPECT_EQ(rig.view.progress[498], "4800--(8)8,O,1 RTU--254......");
  EXPECT_EQ(rig.view.progress[499], Pick(T::kEnd, 0));
  EXPECT_EQ(rig.view.progress[500], "Took 27 min · finished after 2295 of 2295 probes");
  EXPECT_EQ(rig.view.deletedLines, 2297 - 501);
}

TEST_F(AutoDetectTest, AnswersFailingTheCheckAreListedAndMarked) {
  struct Case {
    const char* name;
    Bytes answer;
    bool valid;
  } cases[] = {
      {"good", AsciiFrame({0x01, 0x03, 0x02, 0x00, 0x00}), true},
      {"exception: a drive is there", AsciiFrame({0x01, 0x83, 0x02}), true},
      {"wrong LRC", Chars(":010302000000\r\n"), false},
      {"another slave", AsciiFrame({0x02, 0x03, 0x02, 0x00, 0x00}), false},
      {"noise ending in LF", Chars("\x7F\x12\n"), false},
  };
  for (const Case& c : cases) {
    Program p;
    Rig rig(p);
    rig.drive = [&c](const PortSettings&, const Bytes&) { return c.answer; };
    rig.engine.start();
    rig.runToEnd();
    ASSERT_EQ(rig.view.found.size(), 1u) << c.name;
    EXPECT_EQ(rig.view.found[0].answerValid, c.valid) << c.name;
    EXPECT_EQ(rig.view.results.back(),
              c.valid ? "Slave address=1" : "Slave address=1 (answer invalid)")
        << c.name;
  }
  Program zh;
  zh.LanguageIndex = 1;
  EXPECT_EQ(ResultBlock({"9600", "(0)7,N,2 ASCII", 5, false}, 1),
            (std::vector<std::string>{"--------------自動偵測成功", "鮑率=9600",
                                      "通訊協定=(0)7,N,2 ASCII", "通訊位址=5 (回應資料無效)"}));
}

TEST_F(AutoDetectTest, CharacterAndGAnswersCompleteByTheirOwnRules) {
  struct Case {
    char family;
    Bytes answer;
    int secondProbeAt;  // the tick the answer is seen on
  } cases[] = {
      // X and Q: the second character after the ETX completes the answer.
      {'X',
       XQFrame("\x02"
               "0119"
               "0000\x03"),
       2},
      {'Q',
       XQFrame("\x02"
               "0119"
               "0000\x03"),
       2},
      // G runs in byte mode: three quiet ticks.
      {'G',
       Chars("Q\x03\x06"
             "01"
             "00"
             "0600"),
       4},
  };
  for (const Case& c : cases) {
    Program p;
    Rig rig(p);
    rig.engine.selectFamily(*FamilyOfLetter(c.family));
    rig.engine.tickBaud(true);
    rig.drive = [&c](const PortSettings&, const Bytes&) { return c.answer; };
    rig.engine.start();
    for (int i = 0; i < c.secondProbeAt; ++i) rig.tick();
    EXPECT_EQ(rig.sentAt, (std::vector<int>{1, c.secondProbeAt})) << c.family;
    EXPECT_EQ(rig.engine.resultCount(), 1) << c.family;
    ASSERT_FALSE(rig.view.found.empty()) << c.family;
    EXPECT_TRUE(rig.view.found[0].answerValid) << c.family;
  }
}

TEST_F(AutoDetectTest, AnOverlongAnswerIsReportedAndDetectionGoesOn) {
  Rig rig(program);
  rig.engine.tickBaud(true);
  rig.drive = [](const PortSettings&, const Bytes&) { return Chars(std::string(64, 'A')); };
  rig.engine.start();
  rig.runToEnd();
  EXPECT_EQ(rig.port.written.size(), 4u);
  EXPECT_EQ(sink.lines, std::vector<std::string>(
                            4, "The received data have error, the length is out of range!"));
  EXPECT_EQ(rig.view.results, std::vector<std::string>{Pick(T::kFailed, 0)});
}

TEST_F(AutoDetectTest, APortHeldByAnotherProgramGivesTheBusyMessageAndStops) {
  Rig rig(program);
  rig.port.refuseOpen = true;
  rig.engine.tickBaud(true);
  rig.engine.start();
  rig.tick();
  EXPECT_EQ(sink.lines,
            std::vector<std::string>{"The Com Port selected has been used! Auto-detect stopped."});
  EXPECT_FALSE(rig.engine.isRunning());
  EXPECT_EQ(rig.engine.stopReason(), AutoDetect::StopReason::PortBusy);
  EXPECT_EQ(rig.view.results, std::vector<std::string>{Pick(T::kFailed, 0)});
  EXPECT_FALSE(program.ExchangeBusy.isSet());
  EXPECT_TRUE(rig.view.progress.back() == Pick(T::kEnd, 0));
}

TEST_F(AutoDetectTest, StopLeavesAnotherWindowsExchangeAlone) {
  Rig rig(program);
  const int otherWindow = 0;
  ASSERT_TRUE(program.ExchangeBusy.acquire(&otherWindow));
  rig.engine.start();
  for (int i = 0; i < 10; ++i) rig.tick();
  EXPECT_TRUE(rig.port.written.empty());  // no probe while another exchange is in flight
  rig.engine.stop();
  EXPECT_TRUE(program.ExchangeBusy.isHeldBy(&otherWindow));
}

TEST_F(AutoDetectTest, WithAStatusMonitorPollingProbesGoOutOnlyBetweenItsExchanges) {
  FakeSerialPort monitorPort;
  RecordingStatusView monitorView;
  StatusMonitor monitor(program, monitorPort, monitorView);
  monitor.MonitorInterval = 1;
  monitor.start();

  Rig rig(program);
  rig.engine.selectFamily(Family::W);
  rig.engine.tickBaud(true);
  rig.engine.tickProtocol(true);
  rig.engine.start();
  int overlaps = 0;
  int statusRequests = 0;
  // The drive on the monitor's line answers a tick after each request; nothing answers probes.
  for (int tick = 0; tick < 24 * 14 && rig.engine.isRunning(); ++tick) {
    const std::size_t before = monitorPort.written.size();
    monitor.tick();
    if (monitorPort.written.size() > before) ++statusRequests;
    rig.tick();
    if (monitor.awaitingAnswer() && rig.engine.probeOutstanding()) ++overlaps;
    if (monitor.awaitingAnswer() && monitorPort.written.size() == before) {
      monitorPort.arrive(AsciiFrame(StatusRegisters({}, 11)));
    }
  }
  EXPECT_EQ(overlaps, 0);
  EXPECT_EQ(rig.port.written.size(), 24u);
  EXPECT_FALSE(rig.engine.isRunning());
  // The monitor gets the line after every probe and sends its status on every other turn (it
  // alternates status and command turns).
  EXPECT_GE(statusRequests, 12);
}

TEST_F(AutoDetectTest, ChoosingAFamilyResetsTheListsAndBringsTheAddressIntoRange) {
  Rig rig(program);
  rig.engine.selectBaud(3);
  rig.engine.selectProtocol(8);
  rig.engine.setAddressField(200);
  rig.engine.tickBaud(true);
  rig.engine.selectFamily(Family::G);
  EXPECT_EQ(rig.engine.choice().baudIndex, 0);
  EXPECT_EQ(rig.engine.choice().protocolIndex, 0);
  EXPECT_EQ(rig.engine.choice().address, 31);
  EXPECT_EQ(rig.view.addressField, 31);
  EXPECT_EQ(rig.view.requiredCount, 3);

  // Settings are locked while running.
  rig.engine.start();
  rig.engine.selectFamily(Family::K);
  rig.engine.tickAddress(true);
  EXPECT_EQ(rig.engine.family().family, Family::G);
  EXPECT_FALSE(rig.engine.choice().addressTicked);
}

TEST_F(AutoDetectTest, ARunSaysHowLongItTookAndHowFarItCameBelowTheEndText) {
  struct Case {
    const char* name;
    bool stopAtFirst;
    int userStopAfterTicks;  // 0: the run ends by itself
    int language;
    int probes;
    std::vector<std::string> lastLines;  // the end of the progress memo
    AutoDetect::StopReason reason;
  } cases[] = {
      {"the first answer ends the run",
       true,
       0,
       0,
       13,
       {"19200--(0)7,N,2 ASCII--7......", Pick(T::kEnd, 0),
        "Took 8.5 s · stopped at the first answer after 13 of 24 probes"},
       AutoDetect::StopReason::FirstAnswer},
      {"the same in Chinese",
       true,
       0,
       1,
       13,
       {"19200--(0)7,N,2 ASCII--7......", Pick(T::kEnd, 1),
        "耗時 8.5 秒 · 找到後即停止：24 次中已偵測 13 次"},
       AutoDetect::StopReason::FirstAnswer},
      {"without the box every combination is probed",
       false,
       0,
       0,
       24,
       {"38400--(5)8,O,1 RTU--7......", Pick(T::kEnd, 0),
        "Took 16 s · finished after 24 of 24 probes"},
       AutoDetect::StopReason::Finished},
      {"Stop by the user",
       false,
       7 * 13 + 4,
       0,
       15,
       {"19200--(2)7,O,1 ASCII--7......", Pick(T::kEnd, 0),
        "Took 9.4 s · stopped by the user after 15 of 24 probes"},
       AutoDetect::StopReason::User},
      {"Stop by the user in Chinese",
       false,
       7 * 13 + 4,
       1,
       15,
       {"19200--(2)7,O,1 ASCII--7......", Pick(T::kEnd, 1),
        "耗時 9.4 秒 · 使用者已停止偵測：24 次中已偵測 15 次"},
       AutoDetect::StopReason::User},
  };
  for (const Case& c : cases) {
    Program p;
    p.LanguageIndex = c.language;
    Rig rig(p);
    rig.engine.selectFamily(Family::W);
    rig.engine.setAddressField(7);
    rig.engine.tickBaud(true);
    rig.engine.tickProtocol(true);
    rig.engine.setStopAtFirst(c.stopAtFirst);
    rig.drive = AsciiDrive(7);  // 19200, (0)7,N,2 ASCII: the 13th probe
    rig.engine.start();
    if (c.userStopAfterTicks > 0) {
      while (rig.ticks < c.userStopAfterTicks) rig.tick();
      rig.engine.stop();
    }
    rig.runToEnd();
    EXPECT_EQ(rig.port.written.size(), static_cast<std::size_t>(c.probes)) << c.name;
    EXPECT_EQ(rig.engine.stopReason(), c.reason) << c.name;
    EXPECT_EQ(rig.engine.resultCount(), 1) << c.name;
    ASSERT_GE(rig.view.progress.size(), c.lastLines.size()) << c.name;
    EXPECT_EQ(std::vector<std::string>(rig.view.progress.end() - c.lastLines.size(),
                                       rig.view.progress.end()),
              c.lastLines)
        << c.name;
    // Stopping at the answer, the detection does not say it goes on.
    EXPECT_EQ(std::count(rig.view.progress.begin(), rig.view.progress.end(),
                         Pick(T::kContinue, c.language)),
              c.stopAtFirst ? 0 : 1)
        << c.name;
    EXPECT_FALSE(p.ExchangeBusy.isSet()) << c.name;
  }
}

TEST_F(AutoDetectTest, AResultCarriesTheSettingTextOfTheLineItAnsweredOn) {
  Rig rig(program);
  rig.engine.selectFamily(Family::W);
  rig.engine.selectPort("COM2");
  rig.engine.setAddressField(7);
  rig.engine.tickBaud(true);
  rig.drive = AsciiDrive(7);
  rig.engine.start();
  rig.runToEnd();
  ASSERT_EQ(rig.engine.results().size(), 1u);
  const DetectResult& result = rig.engine.results()[0];
  EXPECT_EQ(result.family, Family::W);
  EXPECT_EQ(result.address, 7);
  EXPECT_EQ(result.settingText, "W-Type,COM2,19200,7,N,2 ASCII");
  // Start empties the list.
  rig.engine.start();
  EXPECT_TRUE(rig.engine.results().empty());
}

// A device server that refused COM port control answers at whatever its line is, so every baud
// would find the drive: once the server has said so, only the addresses are searched, at the last
// probe's entries, and the memo says why. Probes at the first entries are not sent again; after a
// change of baud the addresses are searched anew. A result then claims no baud rate or protocol.
TEST_F(AutoDetectTest, AServerThatKeepsItsOwnLineIsSearchedAtThatLineOnly) {
  const struct {
    const char* name;
    std::size_t refusedAfter;        // probes sent before the server is known to keep its line
    std::size_t probes;              // sent in all
    std::vector<std::string> bauds;  // of the results: what was answered once it had refused
  } rows[] = {
      {"at the first probe", 1, 1, {"(the device server's own)"}},
      {"after a change of baud",
       2,
       3,
       {"4800", "(the device server's own)", "(the device server's own)"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Rig rig(program);
    rig.engine.selectFamily(Family::W);
    rig.engine.setAddressField(7);
    rig.engine.tickBaud(true);
    rig.drive = [](const PortSettings&, const Bytes&) -> std::optional<Bytes> {
      return AsciiFrame({7, 0x03, 0x02, 0x00, 0x00});
    };
    rig.engine.start();
    while (rig.port.written.size() < row.refusedAfter && rig.ticks < 100) rig.tick();
    rig.port.keepsLine = true;
    rig.runToEnd();
    EXPECT_EQ(rig.port.written.size(), row.probes);
    std::vector<std::string> bauds;
    for (const DetectResult& result : rig.engine.results()) {
      bauds.push_back(ResultBlock(result, 0)[1].substr(std::string("Baudrate=").size()));
    }
    EXPECT_EQ(bauds, row.bauds);
    EXPECT_EQ(rig.engine.results().back().lineSetBy, DetectResult::LineSetBy::DeviceServer);
    EXPECT_EQ(ResultBlock(rig.engine.results().back(), 1)[2], "通訊協定=(裝置伺服器自身的設定)");
    EXPECT_NE(std::find(rig.view.progress.begin(), rig.view.progress.end(),
                        Pick(T::kServerKeepsItsLine, 0)),
              rig.view.progress.end());
  }
}

}  // namespace
