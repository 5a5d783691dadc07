#pragma once

#include <ostream>
#include <string>

#include "cli/cli_options.h"
#include "cli/cli_sessions.h"
#include "core/program.h"
#include "line/line_scan.h"

// The drives found as the command line shows them: a line per drive (or one JSON object) on
// standard output as each answers, the progress with the time left on standard error.
class CliScanView : public LineScanView {
 public:
  CliScanView(const LineScanOptions& options, std::ostream& out, std::ostream& err)
      : options_(options), out_(out), err_(err) {}

  void showScanProgress(int done, int total, std::int64_t remainingMs) override;
  void driveFound(const FoundDrive& drive) override;
  void answerInvalid(std::int32_t address) override;
  void scanEnded(ScanEnd end) override;
  // On a terminal the progress stands on one line that each update rewrites; elsewhere a line
  // every tenth of the addresses.
  void setCounter(std::ostream* terminal) { counter_ = terminal; }

 private:
  void clearCounter();

  const LineScanOptions& options_;
  std::ostream& out_;
  std::ostream& err_;
  std::ostream* counter_ = nullptr;
  bool counterShown_ = false;
  int done_ = 0, total_ = 0;
  int shownTenth_ = -1;
};

// tavrel-cli line scan: the line scan's engine on the setting's line, started at once and driven
// like a window's engine: tick() from a 100 ms timer, or advance() in fast exchange.
class LineScanSession {
 public:
  LineScanSession(const LineScanOptions& options, SerialPort& port, std::ostream& out,
                  std::ostream& err);
  LineScanSession(const LineScanSession&) = delete;
  LineScanSession& operator=(const LineScanSession&) = delete;

  void tick() { engine_.tick(); }
  void advance(std::int64_t nowMs) { engine_.advance(nowMs); }
  bool fast() const { return options_.fast; }
  std::optional<std::int64_t> nextDeadline() const { return engine_.nextDeadline(); }
  bool finished() const { return !engine_.running(); }
  // Ctrl-C: the scan stops; the drives found stand.
  void interrupt() { engine_.stop(); }
  void showCounterOn(std::ostream& terminal) { view_.setCounter(&terminal); }
  // 0 a drive answered, 1 none, 2 the port would not open.
  int exitStatus() const;

  const LineScan& engine() const { return engine_; }

 private:
  LineScanOptions options_;
  Program program_;
  StreamMessageSink sink_;
  CliScanView view_;
  LineScan engine_;
};
