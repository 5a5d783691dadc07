#pragma once

#include <cstdint>
#include <functional>

#include "comm/serial_port.h"
#include "comm/traffic_log.h"
#include "comm/traffic_pane.h"
#include "core/time_stamp.h"
#include "core/traffic.h"

class Program;

// What a traffic monitor's window is told: a pane has new characters or was cleared.
class TrafficWatchView {
 public:
  virtual ~TrafficWatchView() = default;
  virtual void paneChanged(TrafficDirection direction) = 0;
};

// A traffic monitor without its window: started or stopped, listening on its own port or
// watching what the program's other windows send and receive on the same COM port, and the two
// panes that collect the characters. It is in the program's TrafficMonitorList from its making to
// its end, and closes its port when it goes. Beside the panes it keeps both directions in one log
// with their times (TrafficLog).
class TrafficWatch : public TrafficMonitor {
 public:
  using Clock = std::function<std::int64_t()>;  // milliseconds since 1970

  TrafficWatch(Program& program, SerialPort& port, TrafficWatchView& view,
               Clock clock = NowMilliseconds);
  ~TrafficWatch() override;
  TrafficWatch(const TrafficWatch&) = delete;
  TrafficWatch& operator=(const TrafficWatch&) = delete;

  void start() { started_ = true; }
  void stop() { started_ = false; }

  // Opens the own port to show whatever arrives on the line in the Rx pane. False, with the
  // window's text in the message window, when the port cannot be opened.
  bool startListening();
  void stopListening();
  bool isListening() const { return port_.isOpen(); }

  // The own port's receive event. A stopped monitor reads and drops what arrives.
  void receive(const Bytes& bytes);

  void clearPane(TrafficDirection direction);
  TrafficPane& pane(TrafficDirection direction);
  const TrafficPane& pane(TrafficDirection direction) const;
  const TrafficLog& log() const { return log_; }

  // 1-based place in the program's TrafficMonitorList.
  int MonitorIndex() const;

  // The traffic hook's view of this monitor.
  int comNumber() const override { return port_.settings().ComNumber; }
  bool isStarted() const override { return started_; }
  bool isOwnPortOpen() const override { return port_.isOpen(); }
  void appendTraffic(TrafficDirection direction, char character) override;

 private:
  Program& program_;
  SerialPort& port_;
  TrafficWatchView& view_;
  Clock clock_;
  bool started_ = false;
  TrafficPane rx_{15};
  TrafficPane tx_{17};
  TrafficLog log_;
};
