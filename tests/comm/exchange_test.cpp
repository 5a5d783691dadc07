#include "comm/exchange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/program.h"
#include "support/drive_frames.h"
#include "support/fake_serial_port.h"
#include "support/recording_sink.h"

namespace {

// In the texts below STX is written \002 and ETX \003.

const char kLengthMessage[] = "The received data have error, the length is out of range!";

// The exchange's part of a tick call by call, as step() runs it; returns the answer completed in
// this tick.
struct TickResult {
  std::optional<Answer> answer;
  Exchange::Wait wait = Exchange::Wait::Idle;
};
TickResult Tick(Exchange& exchange, int timeoutInterval = 5) {
  TickResult result;
  exchange.countQuietTick();
  result.answer = exchange.takeAnswer();
  result.wait = exchange.countWaitTick(timeoutInterval);
  return result;
}

class ExchangeTest : public ::testing::Test {
 protected:
  ExchangeTest() { program.setMessageSink(&sink); }

  // Opens the port and sends a request with the given setting.
  void Send(Family family, ModbusMode mode, std::string_view request) {
    exchange.FamilyCode = family;
    exchange.CommMode = mode;
    ASSERT_EQ(exchange.begin(), Exchange::Opening::Opened);
    ASSERT_TRUE(exchange.send(request));
  }

  Program program;
  RecordingSink sink;
  FakeSerialPort port;
  Exchange exchange{program, port};
};

// An answer is complete by the rule of its family and mode, however the port cuts it into
// receive events.
TEST_F(ExchangeTest, CompletionRulesWholeInPiecesAndByteByByte) {
  struct Case {
    Family family;
    ModbusMode mode;
    const char* request;
    Bytes answer;
    int quietTicksNeeded;  // 0: complete with its last character
  };
  const Case cases[] = {
      {Family::K, ModbusMode::Ascii, "010302000001", TextBytes(":010302000AF0\r\n"), 0},
      {Family::J, ModbusMode::Ascii, "010302000001", TextBytes(":010302000AF0\r\n"), 0},
      {Family::X, ModbusMode::Ascii, "\0020109\003", TextBytes("\00201090000\0034A"), 0},
      {Family::Q, ModbusMode::Ascii, "\0020109\003", TextBytes("\00201090000\0034A"), 0},
      {Family::W, ModbusMode::Rtu, "010302000001", {0x01, 0x03, 0x02, 0x00, 0x0A, 0x38, 0x43}, 3},
      {Family::G, ModbusMode::Rtu, "Q\003\0010100", TextBytes("Q\003\00101001234"), 3},
  };
  enum Split { Whole, TwoPieces, ByteByByte };
  for (const Case& c : cases) {
    for (Split split : {Whole, TwoPieces, ByteByByte}) {
      SCOPED_TRACE((std::string{LetterOf(c.family), static_cast<char>(c.mode)} + " split " +
                    std::to_string(split)));
      Send(c.family, c.mode, c.request);
      const std::size_t n = c.answer.size();
      auto piece = [&](std::size_t from, std::size_t to) {
        port.arrive(Bytes(c.answer.begin() + static_cast<long>(from),
                          c.answer.begin() + static_cast<long>(to)));
      };
      if (split == Whole) piece(0, n);
      if (split == TwoPieces) {
        piece(0, n / 2);
        EXPECT_FALSE(Tick(exchange).answer);  // the first half is not an answer
        piece(n / 2, n);
      }
      if (split == ByteByByte) {
        for (std::size_t i = 0; i < n; ++i) piece(i, i + 1);
      }
      for (int t = 1; t < c.quietTicksNeeded; ++t) {
        EXPECT_FALSE(Tick(exchange).answer) << "quiet tick " << t;
      }
      const TickResult r = Tick(exchange);
      ASSERT_TRUE(r.answer);
      EXPECT_EQ(r.answer->received, c.answer);
      EXPECT_EQ(r.wait, Exchange::Wait::Idle);
      EXPECT_FALSE(port.isOpen());
      EXPECT_FALSE(program.ExchangeBusy.isSet());
    }
  }
}

TEST_F(ExchangeTest, AQuietGapOfThreeTicksEndsAnRtuAnswer) {
  Send(Family::K, ModbusMode::Rtu, "010302000001");
  port.arrive(Bytes{0x01, 0x03, 0x02});
  EXPECT_FALSE(Tick(exchange).answer);
  EXPECT_FALSE(Tick(exchange).answer);
  port.arrive(Bytes{0x00});  // two quiet ticks are not a gap
  EXPECT_FALSE(Tick(exchange).answer);
  EXPECT_FALSE(Tick(exchange).answer);
  const TickResult r = Tick(exchange);
  ASSERT_TRUE(r.answer);
  EXPECT_EQ(r.answer->AnswerText, "01030200");
  EXPECT_FALSE(port.isOpen());  // the rest of it is not received
}

TEST_F(ExchangeTest, AnEtxMovesTheEndOfAnXqAnswer) {
  Send(Family::X, ModbusMode::Ascii, "\0020109\003");
  port.arrive(TextBytes("\00201\0039"));  // the end would be the next character...
  port.arrive(TextBytes("\003C"));        // ...but a second ETX moves it
  EXPECT_FALSE(exchange.answerComplete());
  port.arrive(TextBytes("D"));
  EXPECT_TRUE(exchange.answerComplete());
  EXPECT_EQ(Tick(exchange).answer->AnswerText, "\00201\0039\003CD");
}

TEST_F(ExchangeTest, TheAutoDetectionEndsOnlyKWAndxAtLf) {
  Program p;
  FakeSerialPort q;
  Exchange detect(p, q, {80, AnswerReading::AutoDetect});
  detect.FamilyCode = Family::J;
  detect.CommMode = ModbusMode::Ascii;
  ASSERT_EQ(detect.begin(), Exchange::Opening::Opened);
  ASSERT_TRUE(detect.send("0103"));
  q.arrive(TextBytes(":01\r\n"));
  EXPECT_FALSE(detect.answerComplete());
  detect.abandon();
  detect.FamilyCode = Family::x;
  ASSERT_EQ(detect.begin(), Exchange::Opening::Opened);
  ASSERT_TRUE(detect.send("0103"));
  q.arrive(TextBytes(":01\r\n"));
  EXPECT_TRUE(detect.answerComplete());
}

// Continuous noise must not flood the message window: the length message comes at most once per
// exchange, however many batches overflow, and again for the next exchange.
TEST_F(ExchangeTest, TheLengthRuleSpeaksOncePerExchange) {
  Send(Family::K, ModbusMode::Ascii, "010302000001");
  port.arrive(Bytes(30, '0'));
  EXPECT_TRUE(sink.lines.empty());
  port.arrive(Bytes(35, '0'));  // 65 collected: dropped, said once
  EXPECT_EQ(sink.lines, std::vector<std::string>{kLengthMessage});
  EXPECT_EQ(exchange.rxPos(), 0u);

  for (int i = 0; i < 59; ++i) port.arrive(Bytes{'0'});
  EXPECT_EQ(exchange.rxPos(), 59u);
  port.arrive(Bytes{'0'});  // the 60th: dropped again, not said again
  EXPECT_EQ(exchange.rxPos(), 0u);
  for (int i = 0; i < 20; ++i) port.arrive(Bytes(64, '0'));
  EXPECT_EQ(sink.lines.size(), 1u);

  // After the reset a complete answer is still recognised.
  port.arrive(TextBytes(":010302000AF0\r\n"));
  EXPECT_TRUE(Tick(exchange).answer);

  Send(Family::K, ModbusMode::Ascii, "010302000001");
  port.arrive(Bytes(64, '0'));
  EXPECT_EQ(sink.lines.size(), 2u);
}

TEST_F(ExchangeTest, NothingIsWrittenBeyondTheBuffer) {
  Send(Family::K, ModbusMode::Ascii, "010302000001");
  Bytes flood(200, 'A');
  flood.back() = '\n';  // an LF beyond the buffer ends nothing
  port.arrive(flood);
  EXPECT_EQ(sink.lines, std::vector<std::string>{kLengthMessage});
  EXPECT_FALSE(exchange.answerComplete());

  // An answer longer than 60 that ends inside the buffer is complete as it is.
  Bytes longLine(70, 'A');
  longLine.back() = '\n';
  port.arrive(longLine);
  const TickResult r = Tick(exchange);
  ASSERT_TRUE(r.answer);
  EXPECT_EQ(r.answer->received.size(), 70u);
}

TEST_F(ExchangeTest, TheStatusMonitorBufferHoldsEightyTwo) {
  FakeSerialPort q;
  Exchange monitor(program, q, {82, AnswerReading::Windows});
  monitor.FamilyCode = Family::K;
  ASSERT_EQ(monitor.begin(), Exchange::Opening::Opened);
  ASSERT_TRUE(monitor.send("0103"));
  Bytes line(82, 'A');
  line.back() = '\n';
  q.arrive(line);
  EXPECT_TRUE(monitor.answerComplete());
}

TEST_F(ExchangeTest, TimeOutComesOnTheTickAfterTheSetting) {
  for (int timeout : {1, 5, 600}) {
    Send(Family::K, ModbusMode::Ascii, "010302000001");
    for (int t = 1; t <= timeout; ++t) {
      ASSERT_EQ(Tick(exchange, timeout).wait, Exchange::Wait::Waiting) << timeout << " tick " << t;
      ASSERT_TRUE(program.ExchangeBusy.isHeldBy(&exchange));
    }
    EXPECT_EQ(Tick(exchange, timeout).wait, Exchange::Wait::TimedOut);
    EXPECT_TRUE(exchange.settling());
    EXPECT_EQ(Tick(exchange, timeout).wait, Exchange::Wait::Idle);
    exchange.abandon();
  }
}

// A drive that answers after the time-out must not have its answer taken for the next request's:
// the line has to be quiet for one time-out length first, with port and flag still held.
TEST_F(ExchangeTest, AfterATimeOutTheLineSettlesBeforeTheNextRequest) {
  struct Case {
    const char* name;
    int timeoutInterval;
    std::vector<int> lateCharactersAt;  // ticks after the time-out's
    bool settles;
    int startAfter;  // ticks after the time-out's when the next request may go
  };
  const Case cases[] = {
      {"a quiet line: one time-out length", 5, {}, true, 5},
      {"a late answer is dropped and the quiet starts again", 5, {2}, true, 7},
      {"late answers in pieces", 3, {1, 2, 3}, true, 6},
      {"a line that never goes quiet is given up after four lengths", 5,
       std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
       true, 20},
      {"time-out 0 still waits a quiet tick", 0, {}, true, 1},
      {"an exchange that does not settle starts at once", 5, {}, false, 1},
  };
  using Turn = ExchangeStep::Turn;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Program program;
    RecordingSink sink;
    program.setMessageSink(&sink);
    FakeSerialPort line;
    Exchange e(program, line,
               ExchangeOptions{.policy = c.settles ? kWorkingPolicy : kProbingPolicy});
    ASSERT_EQ(e.begin(), Exchange::Opening::Opened);
    ASSERT_TRUE(e.send("010302000001"));
    ExchangeStep step;
    do {
      step = e.step(c.timeoutInterval);
    } while (step.turn == Turn::Waiting);
    ASSERT_EQ(step.turn, Turn::TimedOut);
    int after = 0;
    for (step = {}; step.turn != Turn::Start && after < 100;) {
      ++after;
      if (std::count(c.lateCharactersAt.begin(), c.lateCharactersAt.end(), after) > 0) {
        line.arrive(TextBytes(":010302000AF0\r\n"));
      }
      step = e.step(c.timeoutInterval);
      EXPECT_FALSE(step.answer);
      if (step.turn == Turn::Waiting) {
        EXPECT_TRUE(line.isOpen());
        EXPECT_TRUE(program.ExchangeBusy.isHeldBy(&e));
        EXPECT_EQ(e.begin(), Exchange::Opening::ExchangeBusy);
      }
    }
    EXPECT_EQ(after, c.startAfter);
    EXPECT_FALSE(line.isOpen());
    EXPECT_FALSE(program.ExchangeBusy.isSet());
    EXPECT_EQ(e.unansweredMs("010302000001", c.timeoutInterval, line.settings(), ModbusMode::Ascii),
              (c.timeoutInterval + 1 + (c.settles ? std::max(c.timeoutInterval, 1) : 1)) * 100);
  }
}

// In fast exchange the settle counts milliseconds of quiet.
TEST_F(ExchangeTest, FastExchangeSettlesByTheClock) {
  exchange.setFastPacing(FastExchangeSettings{});
  exchange.advanceTo(1000);
  Send(Family::K, ModbusMode::Ascii, "010302000001");
  const std::int64_t timedOutAt = *exchange.nextDeadline(5);
  exchange.advanceTo(timedOutAt);
  ASSERT_EQ(exchange.step(5).turn, ExchangeStep::Turn::TimedOut);
  EXPECT_EQ(exchange.nextDeadline(5), timedOutAt + 500);
  exchange.advanceTo(timedOutAt + 300);
  port.arrive(TextBytes(":010302000AF0\r\n"));
  exchange.advanceTo(timedOutAt + 310);
  EXPECT_EQ(exchange.step(5).turn, ExchangeStep::Turn::Waiting);
  EXPECT_EQ(exchange.nextDeadline(5), timedOutAt + 810);
  exchange.advanceTo(timedOutAt + 809);
  EXPECT_EQ(exchange.step(5).turn, ExchangeStep::Turn::Waiting);
  exchange.advanceTo(timedOutAt + 810);
  const ExchangeStep step = exchange.step(5);
  EXPECT_FALSE(step.answer);
  EXPECT_NE(step.turn, ExchangeStep::Turn::Waiting);
  EXPECT_FALSE(exchange.settling());
  EXPECT_FALSE(port.isOpen());
}

TEST_F(ExchangeTest, ANewRequestStartsFromAFreshReceiveState) {
  Send(Family::X, ModbusMode::Ascii, "\0020109\003");
  port.arrive(TextBytes("\00201\003"));  // half an answer with an ETX, then silence
  while (exchange.awaitingAnswer() || exchange.settling()) exchange.step(5);
  const int discards = port.discardCount;
  Send(Family::X, ModbusMode::Ascii, "\0020109\003");
  EXPECT_EQ(port.discardCount, discards + 1);  // whatever waited in the port is dropped too
  const Bytes answer = TextBytes("\00201090000\0034A");
  port.arrive(answer);
  const TickResult r = Tick(exchange);
  ASSERT_TRUE(r.answer);
  EXPECT_EQ(r.answer->received, answer);
  EXPECT_EQ(r.answer->request, "\0020109\003");
}

TEST_F(ExchangeTest, AnAnswerNobodyWaitsForIsDropped) {
  Send(Family::K, ModbusMode::Ascii, "010302000001");
  while (Tick(exchange, 1).wait != Exchange::Wait::TimedOut) {
  }
  port.arrive(TextBytes(":010302000AF0\r\n"));  // late
  EXPECT_FALSE(Tick(exchange).answer);
  EXPECT_FALSE(exchange.step(1).answer);
}

TEST_F(ExchangeTest, CharactersAfterACompleteAnswerDoNotSpoilIt) {
  Send(Family::K, ModbusMode::Ascii, "010302000001");
  port.arrive(TextBytes(":010302000AF0\r\n:0103"));
  EXPECT_EQ(Tick(exchange).answer->AnswerText, ":010302000AF0\r\n");
}

// Every framing has a longest request; a longer one (a typed request of 120,000 characters) never
// reaches the line, and the exchange ends at once.
TEST_F(ExchangeTest, ARequestTooLongForItsFrameIsNotSent) {
  struct Case {
    const char* what;
    Family family;
    ModbusMode mode;
    std::string longest;  // still goes out
  };
  const std::string etx = "\003";
  const Case cases[] = {
      {"Modbus ASCII, 63 bytes", Family::K, ModbusMode::Ascii, std::string(126, '0')},
      {"Modbus RTU, 60 bytes and the CRC", Family::W, ModbusMode::Rtu, std::string(120, '0')},
      {"X, 63 characters before the sum", Family::X, ModbusMode::Ascii,
       "\00201" + std::string(59, '0') + etx},
      {"Q", Family::Q, ModbusMode::Ascii, "\00201" + std::string(59, '0') + etx},
      {"G, 63 characters", Family::G, ModbusMode::Rtu, "Q\003\001" + std::string(60, '0')},
  };
  for (const Case& c : cases) {
    for (const std::size_t extra : {std::size_t{2}, std::size_t{120000}}) {
      sink.lines.clear();
      port.written.clear();
      exchange.FamilyCode = c.family;
      exchange.CommMode = c.mode;
      ASSERT_EQ(exchange.begin(), Exchange::Opening::Opened);
      std::string tooLong = c.longest;
      tooLong.insert(3, extra, '0');
      EXPECT_FALSE(exchange.send(tooLong)) << c.what << " +" << extra;
      EXPECT_EQ(sink.lines, std::vector<std::string>{"The command message is too long!"}) << c.what;
      EXPECT_TRUE(port.written.empty()) << c.what;
      EXPECT_FALSE(port.isOpen()) << c.what;
      EXPECT_FALSE(program.ExchangeBusy.isSet()) << c.what;
      EXPECT_FALSE(exchange.awaitingAnswer()) << c.what;
    }
    Send(c.family, c.mode, c.longest);
    EXPECT_EQ(port.written.size(), 1u) << c.what;
    exchange.abandon();
  }

  program.LanguageIndex = 1;
  exchange.FamilyCode = Family::K;
  exchange.CommMode = ModbusMode::Ascii;
  ASSERT_EQ(exchange.begin(), Exchange::Opening::Opened);
  EXPECT_FALSE(exchange.send(std::string(128, '0')));  // 64 bytes in ASCII mode
  EXPECT_EQ(sink.lines.back(), "命令訊息過長!");
}

TEST_F(ExchangeTest, APortThatWillNotOpenLeavesExchangeBusyClear) {
  port.refuseOpen = true;
  EXPECT_EQ(exchange.begin(), Exchange::Opening::PortBusy);
  EXPECT_FALSE(program.ExchangeBusy.isSet());
  EXPECT_FALSE(exchange.send("010302000001"));  // not begun: nothing goes out
  EXPECT_TRUE(port.written.empty());

  // The window's text, then the system's reason on a line of its own when there is one.
  exchange.showPortBusy("busy!");
  EXPECT_EQ(sink.lines, std::vector<std::string>{"busy!"});
  port.openFailureText = "/dev/ttyUSB0: No such file or directory";
  EXPECT_EQ(exchange.begin(), Exchange::Opening::PortBusy);
  exchange.showPortBusy("busy!");
  EXPECT_EQ(sink.lines, (std::vector<std::string>{"busy!", "busy!",
                                                  "/dev/ttyUSB0: No such file or directory"}));
}

// Through a Modbus TCP gateway a request goes out in an MBAP frame and its answer ends as soon
// as it is as long as its header says; an earlier request's answer arriving late does not count.
TEST_F(ExchangeTest, AModbusTcpGatewayTakesMbapFramesAndMatchesTheTransaction) {
  port.carrierKind = Carrier::ModbusTcp;
  const Bytes message{0x01, 0x03, 0x02, 0x00, 0x0A};
  const struct {
    const char* name;
    int transactionOffset;
    AnswerVerdict::Kind verdict;
  } cases[] = {
      {"its own answer", 0, AnswerVerdict::Kind::Good},
      {"the answer of the request before", -1, AnswerVerdict::Kind::Invalid},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    port.written.clear();
    Send(Family::W, ModbusMode::Rtu, "010321000001");
    ASSERT_EQ(port.written.size(), 1u);
    const Bytes& sent = port.written[0];
    ASSERT_EQ(sent.size(), 12u);
    EXPECT_EQ(Bytes(sent.begin() + 2, sent.end()),
              (Bytes{0x00, 0x00, 0x00, 0x06, 0x01, 0x03, 0x21, 0x00, 0x00, 0x01}));
    EXPECT_EQ(exchange.framedText(), BytesToHexText(sent));
    const auto transaction =
        static_cast<std::uint16_t>((sent[0] << 8 | sent[1]) + c.transactionOffset);
    port.arrive(MbapFrame(transaction, message));
    const TickResult result = Tick(exchange);  // no quiet ticks needed
    ASSERT_TRUE(result.answer);
    EXPECT_EQ(CheckAnswer(*result.answer, 0).verdict.kind, c.verdict);
    EXPECT_FALSE(program.ExchangeBusy.isSet());
  }
}

// Families that do not speak Modbus cannot go through a gateway: the exchange does not begin,
// nothing goes out, and the window's busy text is followed by the reason.
TEST_F(ExchangeTest, AModbusTcpGatewayRefusesTheOtherFamiliesBeforeAnythingGoesOut) {
  port.carrierKind = Carrier::ModbusTcp;
  for (Family family : {Family::X, Family::Q, Family::G}) {
    SCOPED_TRACE(LetterOf(family));
    sink.lines.clear();
    exchange.FamilyCode = family;
    EXPECT_EQ(exchange.begin(), Exchange::Opening::PortBusy);
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(program.ExchangeBusy.isSet());
    EXPECT_FALSE(exchange.send("0109"));
    EXPECT_TRUE(port.written.empty());
    exchange.showPortBusy("busy!");
    EXPECT_EQ(sink.lines,
              (std::vector<std::string>{"busy!", CarrierRefusal(Carrier::ModbusTcp, family, 0)}));
  }
  // The same port leading to a serial line again takes them.
  port.carrierKind = Carrier::SerialLine;
  EXPECT_EQ(exchange.begin(), Exchange::Opening::Opened);
}

TEST_F(ExchangeTest, ReceivedCharactersReachTheTrafficHook) {
  struct Monitor : TrafficMonitor {
    int comNumber() const override { return 2; }
    bool isStarted() const override { return true; }
    bool isOwnPortOpen() const override { return false; }
    void appendTraffic(TrafficDirection direction, char c) override {
      seen += std::string{static_cast<char>(direction), c};
    }
    std::string seen;
  } monitor;
  program.TrafficMonitorList.add(&monitor);
  port.settings().ComNumber = 2;
  Send(Family::G, ModbusMode::Rtu, "Q1");
  port.arrive(TextBytes("ab"));
  EXPECT_EQ(monitor.seen, "TQT1RaRb");
}

// One step tells the engine its turn; the fairness rule decides between two windows on one line.
TEST(ExchangeStep, TurnsOfOneEngineBesideAnother) {
  using Turn = ExchangeStep::Turn;
  struct Case {
    const char* name;
    // Brings the engine `a` (and the other window `b`) to the tick under test.
    std::function<void(Exchange& a, FakeSerialPort& portA, Exchange& b)> before;
    int timeoutInterval;
    bool wantsLine;
    Turn turn;
    bool answered;
    bool othersWaitingAfter;
  };
  const Bytes answer = TextBytes(":010302000AF0\r\n");
  auto send = [](Exchange& e) {
    ASSERT_EQ(e.begin(), Exchange::Opening::Opened);
    ASSERT_TRUE(e.send("010302000001"));
  };
  const Case cases[] = {
      {"nothing awaited, the line free", [](Exchange&, FakeSerialPort&, Exchange&) {}, 5, true,
       Turn::Start, false, false},
      {"an answer awaited", [&](Exchange& a, FakeSerialPort&, Exchange&) { send(a); }, 5, true,
       Turn::Waiting, false, false},
      {"the wait runs out", [&](Exchange& a, FakeSerialPort&, Exchange&) { send(a); }, 0, true,
       Turn::TimedOut, false, false},
      {"the answer ends the exchange; the next may start in the same tick",
       [&](Exchange& a, FakeSerialPort& portA, Exchange&) {
         send(a);
         portA.arrive(answer);
       },
       5, true, Turn::Start, true, false},
      {"the answer ends the exchange while another window waits: it goes first",
       [&](Exchange& a, FakeSerialPort& portA, Exchange& b) {
         send(a);
         ASSERT_EQ(b.step(5).turn, Turn::LineBusy);
         portA.arrive(answer);
       },
       5, true, Turn::GiveWay, true, true},
      {"the tick after giving way the line is free again",
       [&](Exchange& a, FakeSerialPort& portA, Exchange& b) {
         send(a);
         b.step(5);
         portA.arrive(answer);
         ASSERT_EQ(a.step(5).turn, Turn::GiveWay);
       },
       5, true, Turn::Start, false, true},
      {"another window holds the line: noted as waiting",
       [&](Exchange&, FakeSerialPort&, Exchange& b) { send(b); }, 5, true, Turn::LineBusy, false,
       true},
      {"an engine that does not want the line is not noted",
       [&](Exchange&, FakeSerialPort&, Exchange& b) { send(b); }, 5, false, Turn::Idle, false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Program program;
    FakeSerialPort portA, portB;
    Exchange a(program, portA), b(program, portB);
    c.before(a, portA, b);
    const ExchangeStep step = a.step(c.timeoutInterval, c.wantsLine);
    EXPECT_EQ(step.turn, c.turn);
    EXPECT_EQ(step.answer.has_value(), c.answered);
    EXPECT_EQ(program.ExchangeBusy.othersWaiting(), c.othersWaitingAfter);
    // After a time-out the line settles with port and flag held (see the settle's own test).
    if (c.turn != Turn::Waiting && c.turn != Turn::LineBusy && c.turn != Turn::Idle &&
        c.turn != Turn::TimedOut) {
      EXPECT_FALSE(program.ExchangeBusy.isSet());
      EXPECT_FALSE(portA.isOpen());
    }
  }
}

// Only the engine that opened an exchange ends it: another engine's Stop, its destruction or its
// own opening never frees the flag, so a second request cannot go out meanwhile.
TEST(ExchangeBusy, TwoEnginesOnTwoPortsNeverHaveTwoRequestsOutstanding) {
  Program program;
  FakeSerialPort port1, port2;
  port2.settings().ComNumber = 2;
  Exchange a(program, port1), b(program, port2);
  a.FamilyCode = b.FamilyCode = Family::K;

  ASSERT_EQ(a.begin(), Exchange::Opening::Opened);
  ASSERT_TRUE(a.send("010302000001"));
  EXPECT_EQ(b.begin(), Exchange::Opening::ExchangeBusy);
  EXPECT_EQ(port2.openCount, 0);  // not even opened
  b.abandon();                    // b's Stop frees nothing of a's
  EXPECT_TRUE(program.ExchangeBusy.isHeldBy(&a));
  EXPECT_EQ(b.begin(), Exchange::Opening::ExchangeBusy);

  // A random schedule of both engines: answers, silences, stops and fresh requests.
  std::mt19937 random(7);
  const Bytes answer = TextBytes(":010302000AF0\r\n");
  int exchanges = 0;
  for (int tick = 0; tick < 20000; ++tick) {
    for (Exchange* e : {&a, &b}) {
      FakeSerialPort& port = e == &a ? port1 : port2;
      const unsigned roll = random() % 10;
      if (roll == 0 && port.isOpen()) port.arrive(answer);
      if (roll == 1) e->abandon();
      Tick(*e, 3);
      if (!e->awaitingAnswer() && e->begin() == Exchange::Opening::Opened) {
        ASSERT_TRUE(e->send("010302000001"));
        ++exchanges;
      }
      ASSERT_FALSE(a.awaitingAnswer() && b.awaitingAnswer()) << "tick " << tick;
      ASSERT_FALSE(port1.isOpen() && port2.isOpen()) << "tick " << tick;
    }
  }
  EXPECT_GT(exchanges, 1000);
}

}  // namespace
