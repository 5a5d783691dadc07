#pragma once

#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/params_session.h"

// tavrel-cli params load --out-dir, diff --dir and write --from-dir: the session of one drive run
// for each drive of the list in turn, on the same port, each with its own file in the folder
// (DIR/W-007.kda), and a table of how each went at the end (address, lines, result, file): on
// standard output after a load, on standard error after a diff or a write, whose standard output
// holds their lines. A drive that fails does not stop the others; Ctrl-C stops the drive in
// hand as STOP does and starts no other, a second one ends at once.
class ParamsLineSession {
 public:
  ParamsLineSession(const ParamsOptions& options, SerialPort& port, std::ostream& out,
                    std::ostream& err);
  ParamsLineSession(const ParamsLineSession&) = delete;
  ParamsLineSession& operator=(const ParamsLineSession&) = delete;

  void tick();
  void advance(std::int64_t nowMs);
  bool fast() const { return options_.fast; }
  std::optional<std::int64_t> nextDeadline() const;
  bool finished() const { return finished_; }
  void interrupt();
  void showCounterOn(std::ostream& terminal) { counter_ = &terminal; }
  // The worst of the drives' statuses: 0 every drive as asked, 1 a drive failed (or differs),
  // 2 a file that could not be read or written, or a write refused before it started.
  int exitStatus() const { return status_; }

  struct DriveResult {
    std::int32_t address = 0;
    std::size_t lines = 0;
    std::string result;
    std::string file;
    int status = 0;
    std::size_t differences = 0;  // a diff's lines: what differs and what was not read
  };
  const std::vector<DriveResult>& results() const { return results_; }

 private:
  bool checkWriteFiles();
  void startNext();
  void driveEnded();
  void finish();
  std::string fileOf(std::int32_t address) const;

  ParamsOptions options_;
  SerialPort& port_;
  std::ostream& out_;
  std::ostream& err_;
  std::ostream* counter_ = nullptr;
  std::size_t next_ = 0;
  std::unique_ptr<ParamsSession> session_;
  ParamsOptions driveOptions_;
  std::ostringstream differences_;  // a diff's lines of the drive in hand, counted, then printed
  std::vector<DriveResult> results_;
  int interrupts_ = 0;
  bool finished_ = false;
  int status_ = 0;
};
