#pragma once

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/cli_sessions.h"
#include "core/program.h"
#include "params/parameter_manager.h"
#include "params/parameter_report.h"
#include "params/write_journal.h"

// The parameter manager window as the command line shows it: the progress memo's lines, each
// printed once it is complete (its result appended, or the next line begun), and what the list
// and the file commands tell. The list itself stays in the engine.
class CliParameterView : public ParameterManagerView {
 public:
  // Progress lines go to `progress`, each after `prefix`; how each operation ended to `ends`.
  CliParameterView(std::ostream& progress, std::string prefix, std::ostream& ends,
                   int languageIndex);

  void addLine(const std::string&) override {}
  void setLine(std::size_t index, const std::string&) override { updated_.insert(index); }
  void deleteLine(std::size_t) override {}
  void setLines(const std::vector<std::string>&) override {}
  void selectLine(std::optional<std::size_t>) override {}
  void markEdited(std::size_t, bool) override {}
  void showDetails(const EntryDetails&) override {}
  void showContent(const std::string&) override {}
  void setEnabled(PrControl, bool) override {}
  void showCaption(const std::string&) override {}
  std::optional<std::string> chooseFileToOpen() override { return std::nullopt; }
  // Save As answers with the file named on the command line.
  std::optional<std::string> chooseFileToSave(const std::string&) override { return saveTo; }
  SaveAnswer askSave(const std::string&) override { return SaveAnswer::No; }
  // The command line writes without a question: it says the question's line and goes on.
  bool confirm(const std::string& question) override;
  // It says what a write left at a temporary value and how to write it back, and goes on.
  bool offerRecovery(const std::string& notice, const std::string& question) override;
  void showMessageBox(const std::string& text) override { message = text; }

  void clearProgress() override {}
  void addProgressLine(const std::string& text) override;
  void appendToProgressLine(const std::string& text) override;
  void setProgressMaximum(int) override {}
  void setProgressPosition(int) override {}
  // On a terminal the figures stand on one line that each update rewrites; elsewhere they are
  // left out. The memo's end line ("157 parameters loaded in 1.8 s") follows the operation's
  // progress lines.
  void showProgressFigures(const std::string& text) override;
  void showOperationEnd(const std::string& text) override;
  void setCounter(std::ostream* terminal) { counter_ = terminal; }
  // Progress lines only where they failed (--quiet): the end lines and summary stay.
  void setQuiet(bool quiet) { quiet_ = quiet; }
  // Prints the last line if it is still open.
  void endProgress();

  // Results appended to progress lines, and those of them that were no success (a time-out, an
  // exception, an error or invalid answer), with the lines the engine refused to write.
  int results() const { return results_; }
  int failures() const { return failures_; }
  // Lines replaced in the list by an update: the ones the drive answered for.
  const std::set<std::size_t>& updated() const { return updated_; }

  std::string saveTo;
  std::string message;  // the last message box: the file could not be written

 private:
  void print();

  std::ostream& progress_;
  std::string prefix_;
  std::ostream& ends_;
  int languageIndex_;
  std::string line_;
  bool printed_ = true;
  bool lineFailed_ = false;
  bool quiet_ = false;
  std::ostream* counter_ = nullptr;
  bool counterShown_ = false;
  int results_ = 0;
  int failures_ = 0;
  std::set<std::size_t> updated_;
};

// tavrel-cli params load, write and diff against a drive: the parameter manager's engine with the
// window's settings and defaults, its operations started as the menus start them and driven like
// the window: tick() from a 100 ms timer, the port delivering its received bytes by itself.
//   load   the parameters, then the direction and frequency, then the addresses asked for;
//          what was read is saved through the window's Save As; an incomplete load never
//          replaces a file that is there, but goes beside it (NAME.partial.kda)
//   write  the file opened into the list and written as "Write list items to AC driver", or
//          with --only-differences as "Write only the differences" (read, write, read back)
//   diff   the file's lines of the family updated as "Update all list items", then compared
//   report the file's lines of the family compared with the drive, and the report written
//   recover  the parameters the write journal holds for the drive, written their own values
class ParamsSession {
 public:
  ParamsSession(const ParamsOptions& options, SerialPort& port, std::ostream& out,
                std::ostream& err);
  ParamsSession(const ParamsSession&) = delete;
  ParamsSession& operator=(const ParamsSession&) = delete;

  void tick();
  // With --fast: the time of the caller's clock in ms, in place of tick(), when characters arrive
  // and at nextDeadline() (fast exchange sends each request as soon as the last answer is
  // complete).
  void advance(std::int64_t nowMs);
  bool fast() const { return options_.fast; }
  std::optional<std::int64_t> nextDeadline() const { return engine_.nextDeadline(); }
  bool finished() const { return finished_; }
  // Ctrl-C or SIGTERM, once per signal. The first is STOP, as the window's button: what was read
  // so far is kept, and a write still gives the parameters written with a temporary value their
  // own. The second ends at once, naming the parameters left at a temporary value.
  void interrupt() { ++interrupts_; }
  // The progress figures on one line of this terminal, rewritten as they change.
  void showCounterOn(std::ostream& terminal) { view_.setCounter(&terminal); }
  // 0 every exchange succeeded (diff: and no difference); 1 a failed exchange, a difference, or
  // an interruption; 2 a file that could not be read or written.
  int exitStatus() const { return status_; }

  const ParameterManager& engine() const { return engine_; }
  // report: how a PDF is made (the command line's main gives Qt's PDF writer).
  void setReportPdfMaker(ReportPdfMaker pdf) { pdf_ = std::move(pdf); }
  // Where a load saved what it read: the file asked for, its partial file beside it, or nothing.
  const std::string& savedTo() const { return view_.saveTo; }

 private:
  void step(const std::function<void()>& cycle);
  void prepareLoad();
  bool prepareFile();  // write and diff: the file's lines of the family into the list
  void startNext();
  void finish();
  void finishLoad();
  void finishWrite();
  void finishDiff();
  void finishReport();
  void prepareRecovery();
  void end(int status);
  bool anythingFailed() const;
  bool interrupted() const { return interrupts_ > 0; }

  ParamsOptions options_;
  WriteJournal journal_;
  std::ostream& out_;
  std::ostream& err_;
  Program program_;
  StreamMessageSink sink_;
  CliParameterView view_;
  ParameterManager engine_;
  // The operations of a load, started one after another.
  std::vector<std::function<bool()>> operations_;
  std::size_t next_ = 0;
  int planned_ = 0;                     // lines a load asked for
  std::vector<std::string> fileLines_;  // write and diff; recover: the journal's lines
  bool finished_ = false;
  int interrupts_ = 0;
  bool stopPressed_ = false;
  int status_ = 0;
  ReportPdfMaker pdf_;
};
