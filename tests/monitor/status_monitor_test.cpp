#include "monitor/status_monitor.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "core/program.h"
#include "recording_status_view.h"
#include "support/drive_frames.h"
#include "support/fake_serial_port.h"
#include "support/recording_sink.h"

namespace {

// One status monitor on a fake port, with a drive that may answer each request before the next
// tick (the answer arrives in one receive event).
struct Rig {
  explicit Rig(Program& program) : monitor(program, port, view) {}

  using Drive = std::function<std::optional<Bytes>(const std::string& request)>;

  // One tick; a request written during it is answered by the drive at once.
  void tick() {
    const std::size_t before = port.written.size();
    monitor.tick();
    ++ticks;
    if (port.written.size() > before) {
      const Bytes& last = port.written.back();
      sentAt.push_back(ticks);
      if (drive) {
        if (std::optional<Bytes> answer = drive(std::string(last.begin(), last.end()))) {
          port.arrive(*answer);
        }
      }
    }
  }
  void ticksN(int n) {
    for (int i = 0; i < n; ++i) tick();
  }
  std::string lastWritten() const {
    return port.written.empty()
               ? ""
               : std::string(port.written.back().begin(), port.written.back().end());
  }

  FakeSerialPort port;
  RecordingStatusView view;
  StatusMonitor monitor;
  Drive drive;
  int ticks = 0;
  std::vector<int> sentAt;  // the tick of every request
};

// A family K drive that answers status with the given status word and commands with their echo.
Rig::Drive KDrive(std::uint16_t status) {
  return [status](const std::string& request) -> std::optional<Bytes> {
    if (request.substr(3, 2) == "03") return AsciiFrame(StatusRegisters({0, status, 6000}, 11));
    const Bytes message = HexTextToBytes(request.substr(1, 12));
    return AsciiFrame(message);
  };
}

class StatusMonitorTest : public ::testing::Test {
 protected:
  StatusMonitorTest() { program.setMessageSink(&sink); }
  Program program;
  RecordingSink sink;
};

TEST_F(StatusMonitorTest, StartSendsTheFirstStatusRequestOnTheNextTick) {
  Rig rig(program);
  rig.monitor.start();
  EXPECT_TRUE(rig.view.monitoring);
  EXPECT_TRUE(rig.port.written.empty());
  rig.tick();
  EXPECT_EQ(rig.lastWritten(), ":01032100000BD0\r\n");
  EXPECT_EQ(rig.view.tx, ":01032100000BD0\r\n");
  EXPECT_TRUE(rig.port.isOpen());
  EXPECT_TRUE(program.ExchangeBusy.isSet());
}

TEST_F(StatusMonitorTest, CadenceIsIntervalPlusOneTicksWithPromptAnswers) {
  struct Case {
    Family family;
    ModbusMode mode;
    int interval;
    int period;  // ticks between status requests
  } cases[] = {
      {Family::K, ModbusMode::Ascii, 5, 6},
      {Family::K, ModbusMode::Ascii, 1, 2},
      {Family::K, ModbusMode::Ascii, 20, 21},
      // Byte-mode answers end on the third quiet tick, which is a command turn: a status request
      // cannot follow sooner than four ticks after the last.
      {Family::K, ModbusMode::Rtu, 5, 6},
      {Family::K, ModbusMode::Rtu, 1, 4},
      {Family::K, ModbusMode::Rtu, 2, 4},
      {Family::K, ModbusMode::Rtu, 3, 4},
      {Family::K, ModbusMode::Rtu, 4, 5},
  };
  for (const auto& c : cases) {
    Program p;
    Rig rig(p);
    rig.monitor.setCommunication(c.family, c.mode);
    rig.monitor.MonitorInterval = c.interval;
    rig.drive = [&c](const std::string&) -> std::optional<Bytes> {
      const Bytes message = StatusRegisters({}, 11);
      return c.mode == ModbusMode::Rtu ? RtuFrame(message) : AsciiFrame(message);
    };
    rig.monitor.start();
    rig.ticksN(c.period * 5 + 1);
    ASSERT_EQ(rig.sentAt.size(), 6u) << static_cast<char>(c.mode) << c.interval;
    for (std::size_t i = 1; i < rig.sentAt.size(); ++i) {
      EXPECT_EQ(rig.sentAt[i] - rig.sentAt[i - 1], c.period)
          << static_cast<char>(c.mode) << c.interval;
    }
    EXPECT_TRUE(rig.view.error.empty()) << rig.view.error;
  }
}

TEST_F(StatusMonitorTest, StatusAnswerIsDecodedAndTxRxColoursAlternate) {
  Rig rig(program);
  rig.drive = KDrive(0x001B);
  rig.monitor.start();
  rig.tick();
  EXPECT_EQ(rig.view.txColour, TxColour::Black);  // the line starts blue
  rig.tick();
  const Bytes answer = AsciiFrame(StatusRegisters({0, 0x001B, 6000}, 11));
  EXPECT_EQ(rig.view.rx, std::string(answer.begin(), answer.end()));
  EXPECT_EQ(rig.view.rxColour, TxColour::Black);
  EXPECT_EQ(rig.view.value(StatusValue::AMDState), "001BH");
  EXPECT_EQ(rig.view.value(StatusValue::Fcom), "60.00");
  EXPECT_FALSE(rig.port.isOpen());
  EXPECT_FALSE(program.ExchangeBusy.isSet());
  rig.ticksN(5);
  EXPECT_EQ(rig.sentAt.size(), 2u);
  EXPECT_EQ(rig.view.txColour, TxColour::Blue);
}

TEST_F(StatusMonitorTest, LampsOfKChangeEverySixthTick) {
  Rig rig(program);
  rig.drive = KDrive(0x0009);
  rig.monitor.start();
  std::vector<int> runChanges;
  LampState run = rig.view.lamp(Lamp::RUN);
  for (int i = 0; i < 30; ++i) {
    rig.tick();
    if (rig.view.lamp(Lamp::RUN) != run) runChanges.push_back(rig.ticks);
    run = rig.view.lamp(Lamp::RUN);
    if (rig.ticks > 6) {
      EXPECT_EQ(rig.view.lamp(Lamp::STOP), LampState::Red);
      EXPECT_EQ(rig.view.lamp(Lamp::FWD), LampState::Red);
    }
  }
  EXPECT_EQ(runChanges, (std::vector<int>{6, 12, 18, 24, 30}));
  EXPECT_EQ(rig.view.lamp(Lamp::REV), rig.view.lamp(Lamp::RUN));
}

// Time-outs before the first answer light nothing; once a status has been read, time-outs keep
// the lamps as it left them.
TEST_F(StatusMonitorTest, LampsShowNothingBeforeTheFirstAnswerAndKeepTheLastOneAfterIt) {
  Rig rig(program);
  rig.monitor.applyIndicatorEnables();
  rig.monitor.start();
  const auto lamps = [&rig] {
    std::string shown;
    for (LampState s : rig.view.lamps) shown += s == LampState::Red ? 'R' : 'W';
    return shown;
  };
  for (int i = 0; i < 30; ++i) {  // no drive: every request times out
    rig.tick();
    EXPECT_EQ(lamps(), "WWWWWWW") << rig.ticks;  // RUN STOP FWD REV JOG EXT PU
  }
  EXPECT_EQ(rig.view.value(StatusValue::AMDState), "--------");

  rig.drive = KDrive(0x001B);  // running in reverse
  rig.ticksN(18);
  EXPECT_EQ(lamps(), "RWWRWWW");
  rig.drive = nullptr;
  for (int i = 0; i < 30; ++i) {
    rig.tick();
    EXPECT_EQ(lamps(), "RWWRWWW") << rig.ticks;
  }
}

TEST_F(StatusMonitorTest, OneQueuedCommandAndItsAnswerIsNotDecoded) {
  Rig rig(program);
  rig.drive = KDrive(0x0003);
  rig.monitor.pressStandard(StandardCommand::RUN);
  rig.monitor.pressStandard(StandardCommand::STOP);  // dropped: RUN still waits
  EXPECT_EQ(rig.monitor.pendingCommand(), "010620000002");
  rig.tick();  // monitoring is off; commands go out all the same
  EXPECT_EQ(rig.lastWritten(), ":010620000002D7\r\n");
  EXPECT_TRUE(rig.monitor.pendingCommand().empty());
  rig.ticksN(10);
  EXPECT_EQ(rig.port.written.size(), 1u);
  EXPECT_EQ(rig.view.rx, ":010620000002D7\r\n");
  EXPECT_EQ(rig.view.value(StatusValue::ErrNum), "--------");
  EXPECT_TRUE(rig.view.error.empty());
}

TEST_F(StatusMonitorTest, StatusAndCommandTakeTurns) {
  Rig rig(program);
  rig.monitor.MonitorInterval = 1;
  rig.drive = KDrive(0);
  rig.monitor.start();
  rig.tick();  // status
  rig.monitor.pressStandard(StandardCommand::FWD);
  rig.ticksN(2);  // the command goes out on the first free command turn
  rig.monitor.pressStandard(StandardCommand::REV);
  rig.ticksN(4);
  std::vector<std::string> kinds;
  for (const Bytes& w : rig.port.written)
    kinds.push_back(std::string(w.begin() + 3, w.begin() + 5));
  EXPECT_EQ(kinds, (std::vector<std::string>{"03", "06", "03", "06", "03", "03"}));
}

TEST_F(StatusMonitorTest, TimeOutClearsTheDueStatusAndMonitoringGoesOn) {
  Rig rig(program);
  rig.monitor.start();
  rig.tick();  // request, never answered
  rig.ticksN(5);
  EXPECT_TRUE(rig.port.isOpen());
  EXPECT_TRUE(rig.view.error.empty());
  rig.tick();  // the sixth tick after the request
  EXPECT_EQ(rig.view.error, "Time out error!! No response from AC Driver!!");
  EXPECT_FALSE(rig.monitor.statusDue());
  EXPECT_TRUE(rig.monitor.isMonitoring());
  // The line settles for one time-out length, port and flag held, so a late answer is not taken
  // for the next request's; the next request is due on the tick after the time-out and goes out
  // on the first status turn after the settle.
  rig.port.arrive(AsciiFrame(StatusRegisters({0, 0x001B, 6000}, 11)));  // late: heard at tick 8
  rig.ticksN(5);
  EXPECT_TRUE(rig.port.isOpen());
  EXPECT_TRUE(program.ExchangeBusy.isSet());
  EXPECT_EQ(rig.view.rx, "");
  rig.ticksN(2);
  EXPECT_EQ(rig.sentAt, (std::vector<int>{1, 14}));
  EXPECT_TRUE(rig.view.error.empty());
}

TEST_F(StatusMonitorTest, EveryEndedExchangeIsReportedOnceWithItsKind) {
  Rig rig(program);
  rig.monitor.MonitorInterval = 1;
  rig.monitor.TimeoutInterval = 2;
  rig.drive = KDrive(0);
  rig.monitor.start();
  rig.tick();  // status
  rig.monitor.pressStandard(StandardCommand::RUN);
  rig.ticksN(2);  // status answered, command out and answered, status out and answered
  rig.drive = nullptr;
  rig.ticksN(8);  // the next status request times out
  EXPECT_EQ(rig.view.endings,
            (std::vector<std::string>{"S ", "C ", "S ",
                                      "S Time out error!! No response from AC Driver!!"}));
}

TEST_F(StatusMonitorTest, TimedOutCommandIsNotRepeated) {
  Rig rig(program);
  rig.monitor.TimeoutInterval = 2;
  rig.monitor.pressStandard(StandardCommand::RUN);
  rig.ticksN(20);
  EXPECT_EQ(rig.port.written.size(), 1u);
  EXPECT_EQ(rig.view.error, "Time out error!! No response from AC Driver!!");
}

TEST_F(StatusMonitorTest, StopKeepsWaitingForTheAnswerInFlight) {
  Rig rig(program);
  rig.monitor.start();
  rig.tick();
  rig.monitor.stop();
  EXPECT_FALSE(rig.view.monitoring);
  EXPECT_TRUE(rig.port.isOpen());
  EXPECT_TRUE(program.ExchangeBusy.isSet());  // still held by the exchange in flight
  rig.port.arrive(AsciiFrame(StatusRegisters({4, 0x0003}, 11)));
  rig.tick();
  EXPECT_FALSE(rig.port.isOpen());
  EXPECT_FALSE(program.ExchangeBusy.isSet());
  EXPECT_EQ(rig.view.value(StatusValue::ErrNum), "4");
  rig.ticksN(20);
  EXPECT_EQ(rig.port.written.size(), 1u);
}

TEST_F(StatusMonitorTest, BusyPortStopsMonitoringOrDropsTheCommand) {
  Rig rig(program);
  rig.port.refuseOpen = true;
  rig.monitor.start();
  rig.monitor.pressStandard(StandardCommand::RUN);
  rig.tick();  // the status turn comes first: its port is busy, so monitoring stops
  EXPECT_FALSE(rig.monitor.isMonitoring());
  EXPECT_FALSE(rig.view.monitoring);
  EXPECT_EQ(sink.lines,
            (std::vector<std::string>{"The Com Port selected is busy, state monitor stopped!"}));
  rig.tick();  // the command turn: the command is dropped
  EXPECT_TRUE(rig.monitor.pendingCommand().empty());
  EXPECT_EQ(sink.lines.back(), "The Com Port selected is busy, command message can't transmit!");
  EXPECT_FALSE(program.ExchangeBusy.isSet());
  EXPECT_TRUE(rig.port.written.empty());

  rig.port.refuseOpen = false;
  rig.ticksN(10);
  EXPECT_TRUE(rig.port.written.empty());  // nothing was kept to be retried
}

TEST_F(StatusMonitorTest, BusyTextsInChinese) {
  program.LanguageIndex = 1;
  Rig rig(program);
  rig.port.refuseOpen = true;
  rig.monitor.start();
  rig.monitor.pressStandard(StandardCommand::RUN);
  rig.ticksN(2);
  EXPECT_EQ(sink.lines, (std::vector<std::string>{"通訊埠忙碌中，狀態監視停止!",
                                                  "通訊埠忙碌中，無法送出命令訊息"}));
  rig.port.refuseOpen = false;
  rig.monitor.start();
  rig.ticksN(7);
  EXPECT_EQ(rig.view.error, "時間終止!!交流馬達驅動器無反應!!");
}

TEST_F(StatusMonitorTest, ErrorAnswersShowTheirText) {
  struct Case {
    Family family;
    Bytes answer;
    const char* text;
  } cases[] = {
      {Family::K, AsciiFrame({0x01, 0x83, 0x02}),
       "Communicaton Error!!! Error Code=2, Illegal data address"},
      {Family::K, AsciiFrame({0x01, 0x83, 0x07}), "Communicaton Error!!! Error Code not defined!"},
      {Family::K, AsciiFrame({0x01, 0x83, 0x00}), "Communicaton Error!!! Error Code not defined!"},
      {Family::W, AsciiFrame({0x01, 0x83, 0x01}),
       "Communicaton Error!!! Error Code=1, Illegal command code"},
      {Family::J, AsciiFrame({0x01, 0x83, 0x04}),
       "Communicaton Error!!! Error Code=4, Slave device failure"},
      {Family::G,
       Chars("Q\x03\x07"
             "01"
             "00"
             "0000"),
       "Communicaton Error!!!"},
      {Family::K, Chars(":0103FF\r\n"), "Communicaton Error!!! Invalid answer!"},
  };
  for (const auto& c : cases) {
    Program p;
    Rig rig(p);
    rig.monitor.setCommunication(c.family,
                                 c.family == Family::G ? ModbusMode::Rtu : ModbusMode::Ascii);
    rig.drive = [&c](const std::string&) { return std::optional<Bytes>(c.answer); };
    rig.monitor.start();
    rig.ticksN(4);
    EXPECT_EQ(rig.view.error, c.text) << LetterOf(c.family);
    EXPECT_EQ(rig.view.value(StatusValue::ErrNum), "--------");
    // A refusal ends the exchange; a broken answer lets the line settle before the next request.
    const bool broken = c.text == std::string("Communicaton Error!!! Invalid answer!");
    EXPECT_EQ(p.ExchangeBusy.isSet(), broken);
  }
}

TEST_F(StatusMonitorTest, XQErrorAnswerReplacesTheWaitingCommandWithTheReset) {
  const auto sentCommands = [](const Rig& rig) {
    std::vector<std::string> sent;
    for (const Bytes& w : rig.port.written)
      sent.push_back(std::string(w.begin() + 3, w.begin() + 5));
    return sent;
  };
  for (Family family : {Family::X, Family::Q}) {
    Program p;
    Rig rig(p);
    rig.monitor.setCommunication(family, ModbusMode::Ascii);
    rig.monitor.MonitorInterval = 1;
    rig.monitor.start();
    rig.tick();  // status request, answered late
    rig.monitor.pressM(MCommand::FWDRUN);
    rig.ticksN(2);
    // The fourth character carries the error bit (value 8).
    rig.port.arrive(
        XQFrame("\x02"
                "0189\x03"));
    rig.tick();  // the error answer queues the reset in place of FWD+RUN; the due status goes first
    EXPECT_EQ(rig.monitor.pendingCommand(),
              "\x02"
              "0116\x03");
    EXPECT_EQ(sentCommands(rig), (std::vector<std::string>{"09", "09"}));
    rig.port.arrive(XQStatusAnswer("00", "03"));
    rig.tick();
    EXPECT_EQ(sentCommands(rig), (std::vector<std::string>{"09", "09", "16"})) << LetterOf(family);
    rig.port.arrive(
        XQFrame("\x02"
                "0116\x03"));
    rig.ticksN(6);
    EXPECT_EQ(sentCommands(rig), (std::vector<std::string>{"09", "09", "16", "09"}));

    // The error line shows the error until the next request; an error answer to the reset
    // itself queues nothing.
    Program p2;
    Rig reset(p2);
    reset.monitor.setCommunication(family, ModbusMode::Ascii);
    reset.drive = [](const std::string&) {
      return std::optional<Bytes>(
          XQFrame("\x02"
                  "0196\x03"));
    };
    reset.monitor.pressM(MCommand::RESET);
    reset.ticksN(3);
    EXPECT_EQ(reset.view.error, "Communicaton Error!!!");
    EXPECT_TRUE(reset.monitor.pendingCommand().empty());
    EXPECT_EQ(reset.port.written.size(), 1u);
  }
}

TEST_F(StatusMonitorTest, GItemsAreSharedBetweenTwoGWindows) {
  Rig a(program);
  Rig b(program);
  for (Rig* rig : {&a, &b}) {
    rig->monitor.setCommunication(Family::G, ModbusMode::Rtu);
    rig->monitor.MonitorInterval = 1;
    rig->drive = [](const std::string& request) {
      return std::optional<Bytes>(Chars("Q\x03\x06" + request.substr(3, 4) + "0123"));
    };
    rig->monitor.start();
  }
  std::vector<std::string> items;  // window and item of every status request
  for (int i = 0; i < 30 && items.size() < 5; ++i) {
    for (Rig* rig : {&a, &b}) {
      const std::size_t before = rig->port.written.size();
      rig->tick();
      if (rig->port.written.size() > before) {
        items.push_back((rig == &a ? "a" : "b") + rig->lastWritten().substr(5, 2));
      }
    }
  }
  // Each window reads its item twice (family G's answers carry no checksum).
  EXPECT_EQ(items, (std::vector<std::string>{"a00", "b01", "a00", "b01", "a02"}));
  EXPECT_EQ(a.view.value(StatusValue::Fcom), "12.3");
  EXPECT_EQ(b.view.value(StatusValue::Fout), "12.3");
}

// Family G's answers carry no checksum: each status read is confirmed by the same request sent
// again at once, and its value shown and recorded only when both answers agree.
TEST_F(StatusMonitorTest, GStatusIsShownOnlyWhenTwoReadsAgree) {
  struct Case {
    const char* name;
    std::vector<std::optional<std::string>> digits;  // the drive's answers in turn; none: silent
    std::size_t pairAt;  // the request that the pair of reads begins with
    StatusValue item;    // what the pair's item shows: Fcom for item 0, Fout for item 1
    std::string shown;
    std::vector<std::string> endings;
  };
  const std::string invalid = "S Communicaton Error!!! Invalid answer!";
  const std::string timeout = "S Time out error!! No response from AC Driver!!";
  const Case cases[] = {
      {"both reads agree", {"0123", "0123"}, 0, StatusValue::Fcom, "12.3", {"S "}},
      {"a digit spoilt in the second read",
       {"0123", "0133"},
       0,
       StatusValue::Fcom,
       "--------",
       {invalid}},
      {"a digit spoilt in the first read",
       {"0113", "0123"},
       0,
       StatusValue::Fcom,
       "--------",
       {invalid}},
      {"a spoilt answer between: the first read waits for a good one",
       {"0123", "01Z3", "0123"},
       0,
       StatusValue::Fcom,
       "12.3",
       {invalid, "S "}},
      {"the first read unanswered: the next pair asks for the next item",
       {std::nullopt, "0123", "0123"},
       1,
       StatusValue::Fout,
       "12.3",
       {timeout, "S "}},
  };
  for (const Case& c : cases) {
    Program own;
    own.setMessageSink(&sink);
    Rig rig(own);
    rig.monitor.setCommunication(Family::G, ModbusMode::Rtu);
    rig.monitor.MonitorInterval = 1;
    std::size_t answered = 0;
    rig.drive = [&](const std::string& request) -> std::optional<Bytes> {
      const std::optional<std::string> digits =
          answered < c.digits.size() ? c.digits[answered] : std::nullopt;
      ++answered;
      if (!digits) return std::nullopt;
      return Chars("Q\x03\x06" + request.substr(3, 4) + *digits);
    };
    rig.monitor.start();
    for (int i = 0; i < 40 && answered < c.digits.size(); ++i) rig.tick();
    rig.monitor.stop();
    rig.ticksN(6);  // the last answer is taken
    EXPECT_EQ(rig.view.value(c.item), c.shown) << c.name;
    EXPECT_EQ(rig.view.endings, c.endings) << c.name;
    ASSERT_GE(rig.port.written.size(), c.pairAt + 2) << c.name;
    EXPECT_EQ(rig.port.written[c.pairAt], rig.port.written[c.pairAt + 1]) << c.name;
  }
}

TEST_F(StatusMonitorTest, TwoMonitorsNeverHaveRequestsOutstandingTogether) {
  Rig a(program);
  Rig b(program);
  b.port.settings().ComNumber = 2;
  a.drive = KDrive(0x0003);
  b.drive = KDrive(0x0003);
  a.monitor.MonitorInterval = 1;
  b.monitor.MonitorInterval = 1;
  a.monitor.start();
  b.monitor.start();
  for (int i = 0; i < 200; ++i) {
    if (i % 7 == 0) a.monitor.pressStandard(StandardCommand::RUN);
    if (i % 5 == 0) b.monitor.pressStandard(StandardCommand::STOP);
    a.tick();
    EXPECT_FALSE(a.port.isOpen() && b.port.isOpen());
    b.tick();
    EXPECT_FALSE(a.port.isOpen() && b.port.isOpen());
  }
  EXPECT_GT(a.port.written.size(), 20u);
  EXPECT_GT(b.port.written.size(), 20u);
}

TEST_F(StatusMonitorTest, AWindowThatEndsItsExchangeLetsAWaitingOneGoFirst) {
  // b's answers end only after three quiet ticks and it always has a command queued, so without
  // giving way it would start its next exchange in every tick that ends its last.
  Rig a(program);
  Rig b(program);
  a.drive = KDrive(0);
  b.monitor.setCommunication(Family::K, ModbusMode::Rtu);
  b.drive = [](const std::string& frame) {
    // A write is answered with its echo, which in RTU is the request's frame itself.
    if (frame.size() > 1 && frame[1] == 0x06) return std::optional<Bytes>(Chars(frame));
    return std::optional<Bytes>(RtuFrame(StatusRegisters({}, 11)));
  };
  for (Rig* rig : {&a, &b}) {
    rig->monitor.MonitorInterval = 1;
    rig->monitor.start();
  }
  for (int i = 0; i < 100; ++i) {
    b.monitor.pressStandard(StandardCommand::RUN);
    b.tick();  // b's timer comes first in every round
    a.tick();
    EXPECT_FALSE(a.port.isOpen() && b.port.isOpen());
  }
  // a gets every chance its own status/command turns can use: about one exchange in ten ticks.
  EXPECT_GE(a.port.written.size(), 8u);
  EXPECT_GE(b.port.written.size(), 15u);
}

TEST_F(StatusMonitorTest, LongExchangeMakesTheNextStatusDueOnItsCompletion) {
  Rig rig(program);
  rig.monitor.MonitorInterval = 2;
  rig.monitor.start();
  rig.tick();  // request at tick 1
  rig.ticksN(3);
  EXPECT_TRUE(rig.monitor.statusDue());
  rig.port.arrive(AsciiFrame(StatusRegisters({}, 11)));
  rig.tick();  // tick 5 completes and the count, waiting at the interval, makes the next due
  EXPECT_TRUE(rig.monitor.statusDue());
  rig.tick();  // the following status turn
  EXPECT_EQ(rig.sentAt, (std::vector<int>{1, 6}));
}

TEST_F(StatusMonitorTest, TypedFrequencyIsWrittenTwiceByFamiliesWithAnImmediateWrite) {
  struct Case {
    Family family;
    std::int64_t typed;
    int writes;
  } cases[] = {
      {Family::K, 5000, 2}, {Family::W, 5000, 2}, {Family::J, 5000, 2},
      {Family::X, 5000, 2}, {Family::Q, 5000, 2}, {Family::x, 5000, 1},
      {Family::G, 5000, 0}, {Family::K, 6000, 1},  // equal to the last follow-up: only the
                                                   // immediate write
  };
  for (const auto& c : cases) {
    Program p;
    Rig rig(p);
    rig.monitor.setCommunication(c.family,
                                 c.family == Family::G ? ModbusMode::Rtu : ModbusMode::Ascii);
    rig.monitor.resetFrequency(6000, 6000);
    rig.drive = [](const std::string&) { return std::optional<Bytes>(); };  // unanswered
    rig.monitor.TimeoutInterval = 1;
    rig.monitor.enterFrequency(c.typed);
    EXPECT_EQ(rig.view.frequencyShown, static_cast<std::uint32_t>(c.typed));
    rig.ticksN(20);
    const std::string expected = FrequencyWriteRequest(c.family, 1, 5000);
    int writes = 0;
    for (const Bytes& w : rig.port.written) {
      writes += std::string(w.begin(), w.end()).find(c.typed == 5000 ? "1388" : "1770") !=
                std::string::npos;
    }
    EXPECT_EQ(writes, c.writes) << LetterOf(c.family) << c.typed;
    EXPECT_EQ(rig.port.written.size(), static_cast<std::size_t>(c.writes)) << LetterOf(c.family);
  }
}

TEST_F(StatusMonitorTest, ScrollingWritesTheValueOfTheMomentOnceTheQueueIsFree) {
  Rig rig(program);
  rig.monitor.resetFrequency(6000, 6000);
  rig.drive = KDrive(0);
  rig.monitor.pressStandard(StandardCommand::RUN);
  rig.monitor.setFrequencyCommand(1000);  // the queue is taken by RUN
  rig.tick();                             // RUN goes out, the follow-up waits
  rig.monitor.setFrequencyCommand(2000);
  rig.monitor.setFrequencyCommand(3000);
  rig.ticksN(10);
  ASSERT_EQ(rig.port.written.size(), 2u);
  EXPECT_EQ(rig.lastWritten().substr(1, 12), "010620010BB8");  // 30.00 Hz
}

TEST_F(StatusMonitorTest, FrequencyStaysWithinTheScrollBar) {
  Rig rig(program);
  rig.monitor.resetFrequency(6000, 6000);
  EXPECT_FALSE(rig.monitor.setScrollMax(5999));  // below the frequency command
  EXPECT_FALSE(rig.monitor.setFrequencyCommand(6001));
  EXPECT_FALSE(rig.monitor.setFrequencyCommand(-1));
  EXPECT_FALSE(rig.monitor.setScrollMax(40001));
  EXPECT_TRUE(rig.monitor.setScrollMax(40000));
  EXPECT_EQ(rig.view.scrollMaxShown, 40000u);
  EXPECT_TRUE(rig.monitor.setFrequencyCommand(40000));
  EXPECT_TRUE(rig.monitor.setFrequencyCommand(0));
  EXPECT_EQ(rig.monitor.frequency().FrequencyCommand, 0u);
  EXPECT_EQ(rig.monitor.frequency().ScrollMax, 40000u);

  // A pair taken whole, below or above what was there, with nothing to send for it.
  for (const auto& [maximum, command] : {std::pair{5000u, 3000u}, {40000u, 39000u}, {0u, 0u}}) {
    rig.monitor.resetFrequency(maximum, command);
    EXPECT_EQ(rig.monitor.frequency().ScrollMax, maximum);
    EXPECT_EQ(rig.monitor.frequency().FrequencyCommand, command);
    EXPECT_EQ(rig.view.frequencyShown, command);
    EXPECT_EQ(rig.view.scrollMaxShown, maximum);
    EXPECT_FALSE(rig.monitor.frequency().followUpDue());
  }
}

TEST_F(StatusMonitorTest, BroadcastGoesIntoEveryGRequest) {
  Rig rig(program);
  rig.monitor.setCommunication(Family::G, ModbusMode::Rtu);
  rig.monitor.Broadcast = true;
  rig.monitor.start();
  rig.tick();
  rig.monitor.pressG(GCommand::RESET);
  // No drive answers a broadcast: each request waits out its time-out and the line's settle.
  rig.ticksN(12);
  rig.monitor.pressControlSource(ControlSource::PU);
  rig.ticksN(12);
  ASSERT_EQ(rig.port.written.size(), 3u);
  for (const Bytes& w : rig.port.written) EXPECT_EQ(w[2], 0x02);
  EXPECT_EQ(rig.port.written[1], Chars("C\x03\x02"
                                       "01080600"));
}

}  // namespace
