#pragma once

#include <ostream>
#include <string>

#include "autodetect/auto_detect.h"
#include "cli/cli_options.h"
#include "cli/cli_sessions.h"
#include "core/program.h"

// The auto-detection window's memos as the command line shows them: results on standard output
// (the result block, or one JSON object per line), progress lines on standard error.
class CliDetectView : public AutoDetectView {
 public:
  CliDetectView(const DetectOptions& options, std::ostream& out, std::ostream& err)
      : options_(options), out_(out), err_(err) {}

  void showCounts(int, int) override {}
  void showTimes(const std::string&, const std::string& rest) override { rest_ = rest; }
  void showProgress(int position, int maximum, int) override;
  void showRunning(bool) override {}
  void showAddress(std::int32_t) override {}
  void clearMemos() override {}
  void addProgressLine(const std::string& line) override;
  void deleteProgressLine(int) override {}
  void addResultLine(const std::string& line) override;
  void resultFound(const DetectResult& result) override;

 private:
  const DetectOptions& options_;
  std::ostream& out_;
  std::ostream& err_;
  std::string counter_;  // "[3/24] " before the next probe line
  std::string rest_;     // "about 14 min", after it
  int results_ = 0;
};

// tavrel-cli detect: the auto-detection engine with the window's settings from the command line,
// started at once and driven like the window: tick() from a 100 ms timer, the port delivering its
// received bytes to the engine by itself.
class DetectSession {
 public:
  DetectSession(const DetectOptions& options, SerialPort& port, std::ostream& out,
                std::ostream& err);
  DetectSession(const DetectSession&) = delete;
  DetectSession& operator=(const DetectSession&) = delete;

  void tick();
  // With --fast: the time of the caller's clock in ms, in place of tick().
  void advance(std::int64_t nowMs);
  bool fast() const { return options_.fast; }
  std::optional<std::int64_t> nextDeadline() const { return engine_.nextDeadline(); }
  bool finished() const { return !engine_.isRunning(); }
  // Ctrl-C: Stop, as the window's button; the results so far stand.
  void interrupt() { engine_.stop(); }
  // 0 some combination answered, 1 none, 2 the port would not open.
  int exitStatus() const;

  const AutoDetect& engine() const { return engine_; }

 private:
  DetectOptions options_;
  Program program_;
  StreamMessageSink sink_;
  CliDetectView view_;
  AutoDetect engine_;
};
