/*
 * Tests TrafficWatch, which holds a monitor's two panes and log and is listed in the program's
 * TrafficMonitorList for its lifetime. It can also listen on its own serial port instead of being
 * fed by LogTraffic. A FakeSerialPort supplies arrivals or refuses to open, RecordingView records
 * which pane changed, and an injected clock stamps the log. TrafficLog's character bound is
 * checked on its own.
 */
#include "comm/traffic_watch.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/program.h"
#include "support/fake_serial_port.h"
#include "support/recording_sink.h"

namespace {

// Stub view that keeps each paneChanged direction in call order.
struct RecordingView : TrafficWatchView {
  std::vector<TrafficDirection> changes;
  void paneChanged(TrafficDirection direction) override { changes.push_back(direction); }
};

class TrafficWatchTest : public ::testing::Test {
 protected:
  // Sends the program's messages to sink, so tests can read what the user would be told.
  TrafficWatchTest() { program.setMessageSink(&sink); }

  Program program;
  RecordingSink sink;
  FakeSerialPort port;
  RecordingView view;
};

TEST_F(TrafficWatchTest, ADataReceiverShowsWhatArrivesOnItsPortOnlyWhileStarted) {
  TrafficWatch watch(program, port, view);
  ASSERT_TRUE(watch.startListening());
  EXPECT_TRUE(watch.isOwnPortOpen());
  // Before start() arriving bytes are dropped and the view is not told.
  port.arrive("ab");
  EXPECT_EQ(watch.pane(TrafficDirection::Received).lines().front(), "");
  EXPECT_TRUE(view.changes.empty());

  watch.start();
  port.arrive("ab");
  EXPECT_EQ(watch.pane(TrafficDirection::Received).lines().front(), "  a   b ");
  EXPECT_EQ(view.changes, std::vector{TrafficDirection::Received});
  // Listening on its own port, it is not fed what the other windows exchange.
  LogTraffic(program.TrafficMonitorList, TrafficDirection::Transmitted, 1, "x");
  EXPECT_EQ(watch.pane(TrafficDirection::Transmitted).lines().front(), "");

  // Once listening stops, the port is closed and the watch is fed from LogTraffic again.
  watch.stopListening();
  EXPECT_FALSE(port.isOpen());
  LogTraffic(program.TrafficMonitorList, TrafficDirection::Transmitted, 1, "x");
  EXPECT_EQ(watch.pane(TrafficDirection::Transmitted).lines().front(), "  x ");
}

TEST_F(TrafficWatchTest, APortHeldElsewhereIsSaidOnceAndNotListenedTo) {
  program.LanguageIndex = 1;
  port.refuseOpen = true;
  TrafficWatch watch(program, port, view);
  // refuseOpen makes startListening fail, and exactly one message is recorded.
  EXPECT_FALSE(watch.startListening());
  EXPECT_FALSE(watch.isListening());
  EXPECT_EQ(sink.lines, std::vector<std::string>{"通訊埠使用中，無法做為資料接收器"});
}

TEST_F(TrafficWatchTest, ItIsListedFromMakingToEndAndClosesItsPortWhenItGoes) {
  {
    TrafficWatch first(program, port, view);
    FakeSerialPort otherPort;
    TrafficWatch second(program, otherPort, view);
    EXPECT_EQ(first.MonitorIndex(), 1);
    EXPECT_EQ(second.MonitorIndex(), 2);
    ASSERT_TRUE(first.startListening());
  }
  // Destroying both watches empties the list and closes the port that was listened on.
  EXPECT_EQ(program.TrafficMonitorList.count(), 0);
  EXPECT_FALSE(port.isOpen());
  port.arrive("late");  // the receive handler is gone with the monitor
}

// A request and its answer read one under the other in the log, each piece with its time: an
// answer arriving in parts is one piece, a pause or a turn of direction begins the next, and a
// pane's Clear forgets that direction.
TEST_F(TrafficWatchTest, TheLogKeepsBothDirectionsInOrderWithTheirTimes) {
  const std::int64_t t0 = 1'765'000'000'000;
  std::int64_t now = t0;
  // The clock lambda returns now, so at() fixes each piece's time exactly.
  TrafficWatch watch(program, port, view, [&] { return now; });
  watch.start();
  const auto at = [&](std::int64_t ms, TrafficDirection way, const char* text) {
    now = t0 + ms;
    LogTraffic(program.TrafficMonitorList, way, 1, text);
  };
  at(0, TrafficDirection::Transmitted, ":01030000000AF2\r\n");
  at(40, TrafficDirection::Received, ":0103");
  at(70, TrafficDirection::Received, "02\r\n");
  // A 530 ms gap since the last Rx piece starts a new line, whereas the 30 ms gap before it
  // continued the piece begun at 40.
  at(600, TrafficDirection::Received, "\x7F");
  at(620, TrafficDirection::Transmitted, "<");
  EXPECT_EQ(watch.log().lines(),
            (std::vector<std::string>{TimeStampText(t0) + " Tx :01030000000AF2<0D><0A>",
                                      TimeStampText(t0 + 40) + " Rx :010302<0D><0A>",
                                      TimeStampText(t0 + 600) + " Rx <7F>",
                                      TimeStampText(t0 + 620) + " Tx <"}));
  watch.clearPane(TrafficDirection::Received);
  EXPECT_EQ(watch.log().lines(),
            (std::vector<std::string>{TimeStampText(t0) + " Tx :01030000000AF2<0D><0A>",
                                      TimeStampText(t0 + 620) + " Tx <"}));
  // 18 characters remain: the 17 of the request and the single '<'.
  EXPECT_EQ(watch.log().characterCount(), 18u);
}

TEST(TrafficLog, KeepsTheNewestCharactersWithinItsBound) {
  TrafficLog log;
  log.append(0, TrafficDirection::Transmitted, 'a');
  log.append(0, TrafficDirection::Transmitted, 'b');
  // Two Tx characters plus kMaxCharacters - 1 Rx characters are one over the bound, so 'a' is
  // dropped and the Tx line keeps 'b'.
  for (std::size_t i = 0; i < TrafficLog::kMaxCharacters - 1; ++i) {
    log.append(1000, TrafficDirection::Received, 'r');
  }
  EXPECT_EQ(log.characterCount(), TrafficLog::kMaxCharacters);
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0], TimeStampText(0) + " Tx b");
  // One more character drops 'b', emptying the Tx piece, and its line disappears.
  log.append(1000, TrafficDirection::Received, 'r');
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
