#include "comm/traffic_watch.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/program.h"
#include "support/fake_serial_port.h"
#include "support/recording_sink.h"

namespace {

struct RecordingView : TrafficWatchView {
  std::vector<TrafficDirection> changes;
  void paneChanged(TrafficDirection direction) override { changes.push_back(direction); }
};

class TrafficWatchTest : public ::testing::Test {
 protected:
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

  watch.stopListening();
  EXPECT_FALSE(port.isOpen());
  LogTraffic(program.TrafficMonitorList, TrafficDirection::Transmitted, 1, "x");
  EXPECT_EQ(watch.pane(TrafficDirection::Transmitted).lines().front(), "  x ");
}

TEST_F(TrafficWatchTest, APortHeldElsewhereIsSaidOnceAndNotListenedTo) {
  program.LanguageIndex = 1;
  port.refuseOpen = true;
  TrafficWatch watch(program, port, view);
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
  EXPECT_EQ(program.TrafficMonitorList.count(), 0);
  EXPECT_FALSE(port.isOpen());
  port.arrive("late");  // the receive handler is gone with the monitor
}

}  // namespace
