#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "cli/cli_options.h"
#include "cli/cli_status_view.h"
#include "cli/status_record.h"
#include "core/program.h"
#include "monitor/status_monitor.h"

// Run-time messages of the engines (time-outs of other requests, busy ports, overlong answers)
// go to standard error, never between the records.
class StreamMessageSink : public MessageSink {
 public:
  explicit StreamMessageSink(std::ostream& err) : err_(err) {}
  void showMessageLine(const std::string& text) override {
    err_ << "tavrel-cli: " << text << "\n";
    ++shown_;
  }
  // How many messages were shown: each tells of something that went wrong.
  int shown() const { return shown_; }

 private:
  std::ostream& err_;
  int shown_ = 0;
};

// The engine of one status monitor window with the window's settings from the command line.
// The sessions below are driven like the window: tick() from a 100 ms timer, the port delivering
// its received bytes to the engine by itself.
class CliEngine {
 public:
  CliEngine(const LineOptions& line, SerialPort& port, std::ostream& err);
  CliEngine(const CliEngine&) = delete;
  CliEngine& operator=(const CliEngine&) = delete;

  Program program;
  StreamMessageSink sink;
  CliStatusView view;
  StatusMonitor monitor;
};

// tavrel-cli monitor: monitoring on from the start, one record per status answer or time-out.
class MonitorSession {
 public:
  using Clock = std::function<std::string()>;
  MonitorSession(const MonitorOptions& options, SerialPort& port, std::ostream& out,
                 std::ostream& err, Clock clock = LocalTimeStamp);

  void tick();
  // Enough records, monitoring stopped by a port that would not open, or the output gone.
  bool finished() const;
  // Ctrl-C: finish after what has been written.
  void interrupt() { interrupted_ = true; }
  // 0 when every exchange succeeded; 1 after a time-out, an exception, an invalid answer or a
  // port that would not open.
  int exitStatus() const;
  long records() const { return records_; }

 private:
  void exchangeEnded(bool statusRequest);

  MonitorOptions options_;
  std::ostream& out_;
  std::ostream& err_;
  Clock clock_;
  CliEngine engine_;
  RecordWriter writer_;
  long records_ = 0;
  bool failed_ = false;
  bool interrupted_ = false;
};

// tavrel-cli send: the one request queued as its button queues it, sent on the next tick, and its
// exchange printed; an X/Q error answer's reset request follows, as in the window.
class SendSession {
 public:
  SendSession(const SendOptions& options, SerialPort& port, std::ostream& out, std::ostream& err);

  void tick();
  bool finished() const { return finished_; }
  int exitStatus() const { return failed_ ? 1 : 0; }

 private:
  void exchangeEnded();

  std::ostream& out_;
  std::ostream& err_;
  CliEngine engine_;
  bool finished_ = false;
  bool failed_ = false;
  int exchanges_ = 0;
};
