// A port that fails at once: a network port whose connection the system refuses inside open()
// (no route to the host, a broadcast address), one that refuses to open, one that breaks between
// opening and sending. The line is never left held: the window that tried shows the reason and
// another window goes on exchanging.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "comm/exchange.h"
#include "core/program.h"
#include "params/parameter_manager.h"
#include "recording_manager_view.h"
#include "support/fake_serial_port.h"
#include "support/recording_sink.h"

namespace {

// A network port as the program has it: open() may answer true and the connection fail on the
// spot, closing the port again with the system's reason.
class FailingPort : public FakeSerialPort {
 public:
  enum class Fails { Refused, ClosesInOpen, BreaksBeforeSend, WhenTold };
  explicit FailingPort(Fails fails) : fails_(fails) {}

  bool open() override {
    if (fails_ == Fails::Refused) {
      refuseOpen = true;
      openFailureText = "127.0.0.1:7: Connection refused";
      return FakeSerialPort::open();
    }
    lost_.clear();
    const bool opened = FakeSerialPort::open();
    if (fails_ == Fails::ClosesInOpen) loseLine("192.0.2.1:4001: Network unreachable");
    return opened;
  }
  std::string lineLost() const override { return lost_; }
  void loseLine(const std::string& reason) {
    lost_ = reason;
    FakeSerialPort::close();
  }

 private:
  Fails fails_;
  std::string lost_;
};

struct FailureRow {
  const char* name;
  FailingPort::Fails fails;
  const char* reason;
};
const FailureRow kFailures[] = {
    {"refused", FailingPort::Fails::Refused, "127.0.0.1:7: Connection refused"},
    {"closes itself in open()", FailingPort::Fails::ClosesInOpen,
     "192.0.2.1:4001: Network unreachable"},
    {"breaks before the send", FailingPort::Fails::BreaksBeforeSend, "192.0.2.1:4001: Broken"},
};

TEST(PortFailingAtOnce, TheLineIsFreeTheReasonShownAndOtherWindowsGoOn) {
  for (const FailureRow& row : kFailures) {
    SCOPED_TRACE(row.name);
    Program program;
    RecordingSink sink;
    program.setMessageSink(&sink);
    FailingPort port(row.fails);
    Exchange exchange(program, port);
    bool sent = false;
    if (exchange.begin() == Exchange::Opening::Opened) {
      port.loseLine(row.reason);
      sent = exchange.send("010302000001");
    } else {
      exchange.showPortBusy("busy!");
    }
    EXPECT_FALSE(sent);
    EXPECT_FALSE(program.ExchangeBusy.isSet());
    ASSERT_FALSE(sink.lines.empty());
    EXPECT_EQ(sink.lines.back(), row.reason);

    // Another window on a healthy port takes the line at once.
    FakeSerialPort other;
    Exchange beside(program, other);
    EXPECT_EQ(beside.begin(), Exchange::Opening::Opened);
    EXPECT_TRUE(beside.send("010302000001"));
  }
}

// A parameter operation settles the line before its first request; when the port fails there,
// the operation ends at once with the reason, before any time-out could pass.
TEST(PortFailingAtOnce, AParameterOperationShowsTheReasonAtItsFirstStep) {
  for (const FailureRow& row : {kFailures[0], kFailures[1]}) {
    for (bool fast : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (fast ? " fast" : " tick"));
      Program program;
      RecordingSink sink;
      program.setMessageSink(&sink);
      FailingPort port(row.fails);
      RecordingManagerView view;
      ParameterManager manager(program, port, view);
      manager.setCommunication(Family::W, ModbusMode::Rtu);
      if (fast) manager.setFastExchange(FastExchangeSettings{});
      ASSERT_TRUE(manager.startLoadParameters());
      for (int step = 1; step <= 3 && manager.operationRunning(); ++step) {
        fast ? manager.advance(step) : manager.tick();
      }
      EXPECT_FALSE(manager.operationRunning());
      EXPECT_FALSE(program.ExchangeBusy.isSet());
      EXPECT_NE(std::find(sink.lines.begin(), sink.lines.end(), row.reason), sink.lines.end());
      EXPECT_TRUE(port.written.empty());
    }
  }
}

// A line lost while an answer is awaited (the server closed the connection): the line in flight
// says why instead of the time-out text, and the load goes on at the next opening.
TEST(PortFailingAtOnce, ALineLostDuringALoadFailsTheLineInFlightWithTheReasonAndGoesOn) {
  const std::string reason = "COM1: Connection closed by the server";
  for (bool fast : {false, true}) {
    SCOPED_TRACE(fast ? "fast" : "tick");
    Program program;
    RecordingSink sink;
    program.setMessageSink(&sink);
    FailingPort port(FailingPort::Fails::WhenTold);
    RecordingManagerView view;
    ParameterManager manager(program, port, view);
    manager.setCommunication(Family::K, ModbusMode::Ascii);
    if (fast) manager.setFastExchange(FastExchangeSettings{});
    ASSERT_TRUE(manager.startLoadParameters());
    std::int64_t now = 0;
    const auto step = [&] { fast ? manager.advance(now += 10) : manager.tick(); };
    for (int i = 0; i < 100 && port.written.empty(); ++i) step();
    ASSERT_EQ(port.written.size(), 1u);
    port.loseLine(reason);
    for (int i = 0; i < 100 && view.memo.back() == "Loading Pr.0-00...."; ++i) step();
    EXPECT_EQ(view.memo.back(), "Loading Pr.0-00...." + reason);
    EXPECT_NE(std::find(sink.lines.begin(), sink.lines.end(), reason), sink.lines.end());
    for (int i = 0; i < 100 && port.written.size() < 2; ++i) step();
    EXPECT_EQ(port.written.size(), 2u);
    EXPECT_TRUE(manager.operationRunning());
  }
}

}  // namespace
