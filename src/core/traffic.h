#pragma once

#include <string_view>
#include <vector>

// Which way characters went over the line; the letter is the one the monitors record.
enum class TrafficDirection : char { Received = 'R', Transmitted = 'T' };

// A traffic monitor window as the traffic hook sees it.
class TrafficMonitor {
 public:
  virtual ~TrafficMonitor() = default;
  virtual int comNumber() const = 0;
  virtual bool isStarted() const = 0;
  virtual bool isOwnPortOpen() const = 0;
  virtual void appendTraffic(TrafficDirection direction, char character) = 0;
};

// The open traffic monitors in order of opening; a monitor's place (1..4) is its MonitorIndex.
class TrafficList {
 public:
  static constexpr int kMaxMonitors = 4;

  int count() const { return static_cast<int>(monitors_.size()); }
  bool isFull() const { return count() >= kMaxMonitors; }
  // Returns the new monitor's place, or 0 when four are open already.
  int add(TrafficMonitor* monitor);
  // The monitors after it move one place down.
  void remove(const TrafficMonitor* monitor);
  // 1-based place, 0 when the monitor is not in the list.
  int placeOf(const TrafficMonitor* monitor) const;
  TrafficMonitor* at(int place) const;

 private:
  std::vector<TrafficMonitor*> monitors_;
};

// Hands every character of text to each started monitor that watches comNumber and is not
// listening on its own port.
void LogTraffic(const TrafficList& monitors, TrafficDirection direction, int comNumber,
                std::string_view text);
