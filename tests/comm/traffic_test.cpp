/*
 * Checks the routing of LogTraffic and the place numbering of TrafficList, using RecordingMonitor,
 * a stub that records each direction value followed by the character. Text reaches a monitor only
 * if it is started, on the logged port and not listening on its own port. Places start at 1, close
 * up on remove, and the list holds four monitors.
 */
#include "core/traffic.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct RecordingMonitor : TrafficMonitor {
  int com = 1;
  bool started = true;
  bool listening = false;
  std::string seen;

  int comNumber() const override { return com; }
  bool isStarted() const override { return started; }
  bool isOwnPortOpen() const override { return listening; }
  // Appends the direction's underlying char, then the character. The expected strings show these
  // as 'T' and 'R'.
  void appendTraffic(TrafficDirection direction, char c) override {
    seen += static_cast<char>(direction);
    seen += c;
  }
};

TEST(Traffic, OnlyStartedMonitorsOfThePortThatDoNotListenSeeTheText) {
  RecordingMonitor watching, stopped, otherPort, listening;
  stopped.started = false;
  otherPort.com = 2;
  listening.listening = true;
  TrafficList list;
  for (auto* m : {&watching, &stopped, &otherPort, &listening}) list.add(m);

  LogTraffic(list, TrafficDirection::Transmitted, 1, ":0");
  LogTraffic(list, TrafficDirection::Received, 1, "x");

  EXPECT_EQ(watching.seen, "T:T0Rx");
  EXPECT_EQ(stopped.seen, "");
  EXPECT_EQ(otherPort.seen, "");
  EXPECT_EQ(listening.seen, "");
}

TEST(Traffic, PlacesMoveDownWhenAnEarlierMonitorCloses) {
  RecordingMonitor a, b, c, d, e;
  TrafficList list;
  EXPECT_EQ(list.add(&a), 1);
  EXPECT_EQ(list.add(&b), 2);
  EXPECT_EQ(list.add(&c), 3);
  list.remove(&a);
  EXPECT_EQ(list.placeOf(&b), 1);
  EXPECT_EQ(list.placeOf(&c), 2);
  EXPECT_EQ(list.add(&d), 3);
  EXPECT_EQ(list.add(&e), 4);
  // With four already listed, add returns 0 and the count stays 4.
  EXPECT_EQ(list.add(&a), 0);  // a fifth is not taken
  EXPECT_EQ(list.count(), 4);
}

}  // namespace
