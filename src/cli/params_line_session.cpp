/*
 * Runs a params load, write or diff on every listed drive, one at a time, over the same port. The
 * constructor prepares the run, making the folder for a load or checking every file for a write.
 * startNext then builds a ParamsSession for the next address from a copy of the options narrowed
 * to that drive. tick and advance pass through to that session, and driveEnded records its result
 * and starts the next drive. finish prints a table and sets status_ to the worst drive's status,
 * or at least 1 when interrupted. A diff's lines are buffered in differences_ so they can be
 * counted before they go to out_.
 */
#include "cli/params_line_session.h"

#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <system_error>

#include "cli/params_files.h"
#include "comm/families.h"
#include "line/drive_files.h"
#include "params/entry_layouts.h"

namespace {

// Diff: status 2 is "failed", no difference with a non-zero status is "failed", and any
// differences read as a count: 3 lines give "3 differ". Check, Report and Recover get an empty
// word.
std::string ResultText(ParamsOptions::Action action, int status, std::size_t differences) {
  switch (action) {
    case ParamsOptions::Action::Load:
      return status == 0 ? "complete" : status == 1 ? "incomplete" : "failed";
    case ParamsOptions::Action::Write:
      return status == 0 ? "written" : "failed";
    case ParamsOptions::Action::Diff:
      if (status == 2) return "failed";
      return differences == 0 ? (status == 0 ? "same" : "failed")
                              : std::to_string(differences) + " differ";
    case ParamsOptions::Action::Check:
    case ParamsOptions::Action::Report:
    case ParamsOptions::Action::Recover:
      break;
  }
  return "";
}

// Counts newline characters, taken as the number of difference lines.
std::size_t LineCount(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

ParamsLineSession::ParamsLineSession(const ParamsOptions& options, SerialPort& port,
                                     std::ostream& out, std::ostream& err)
    : options_(options), port_(port), out_(out), err_(err) {
  // The folder is made before any drive; when that fails the session ends at once with status 2
  // and prints no table, because finish is not called.
  if (options_.action == ParamsOptions::Action::Load) {
    std::error_code failure;
    std::filesystem::create_directories(options_.driveFolder, failure);
    if (failure) {
      err_ << "tavrel-cli: cannot make the folder " << options_.driveFolder << ": "
           << failure.message() << "\n";
      status_ = 2;
      finished_ = true;
      return;
    }
  }
  if (options_.action == ParamsOptions::Action::Write && !checkWriteFiles()) {
    status_ = 2;
    finished_ = true;
    return;
  }
  // The first drive starts during construction, and no tick is needed for that.
  startNext();
}

std::string ParamsLineSession::fileOf(std::int32_t address) const {
  return DriveFilePath(options_.driveFolder, options_.line.familyCode, address);
}

// Every file is read and checked before anything is written: a drive whose file is missing,
// fails the check or holds another family's lines would be left half restored among the others.
bool ParamsLineSession::checkWriteFiles() {
  const Family family = options_.line.familyCode;
  bool usable = true;
  std::string question = "Write ";
  for (std::int32_t address : options_.drives) {
    const std::string file = fileOf(address);
    const CheckedParameterFile read = ReadCheckedParameterFile(file, options_.line.languageIndex);
    // The loop goes on after a bad file, so every bad file is reported in one run.
    if (read.status != 0) {
      err_ << "tavrel-cli: " << read.problem << "\n";
      usable = false;
      continue;
    }
    // An empty line list counts as not the setting's family.
    const bool ownFamily = !read.lines.empty() && std::all_of(read.lines.begin(), read.lines.end(),
                                                              [family](const std::string& line) {
                                                                return FamilyOfLine(line) == family;
                                                              });
    if (!ownFamily) {
      err_ << "tavrel-cli: " << file << " is not a backup of a drive of family " << LetterOf(family)
           << ", the family of the setting: nothing is written\n";
      usable = false;
      continue;
    }
    if (address != options_.drives.front()) question += ", ";
    question += std::filesystem::path(file).filename().string() + " to slave address " +
                std::to_string(address);
  }
  // The question is printed only when every file is usable.
  if (!usable) return false;
  // The question once for every drive, as the window would ask it before a write.
  err_ << "tavrel-cli: " << question << " of " << DescriptionOf(family).displayName << ", COM"
       << options_.line.port.ComNumber << "?\n";
  return true;
}

void ParamsLineSession::startNext() {
  // An interrupt stops the run before the next drive; the drive in progress still has its result
  // recorded.
  if (interrupts_ > 0 || next_ >= options_.drives.size()) {
    finish();
    return;
  }
  const std::int32_t address = options_.drives[next_++];
  // The drive list is cleared so the ParamsSession works on this one drive, with its address and
  // file set.
  driveOptions_ = options_;
  driveOptions_.drives.clear();
  driveOptions_.line.address = static_cast<std::uint32_t>(address);
  driveOptions_.file = fileOf(address);
  driveOptions_.questionSaid = true;
  err_ << "tavrel-cli: slave address " << address << ", " << driveOptions_.file << "\n";
  // A diff with no backup file records status 2 without building a session and goes straight to
  // the next address.
  if (options_.action == ParamsOptions::Action::Diff &&
      !std::filesystem::exists(driveOptions_.file)) {
    err_ << "tavrel-cli: " << driveOptions_.file << " is not there: no backup of this drive\n";
    results_.push_back({address, 0, "no file", driveOptions_.file, 2, 0});
    startNext();
    return;
  }
  // Emptied for each drive so each drive's count covers only its own lines.
  differences_.str("");
  // Only a diff is buffered; load and write lines go straight to standard output.
  std::ostream& lines = options_.action == ParamsOptions::Action::Diff ? differences_ : out_;
  session_ = std::make_unique<ParamsSession>(driveOptions_, port_, lines, err_);
  if (counter_ != nullptr) session_->showCounterOn(*counter_);
  // A session that ends while it is being built is recorded at once.
  if (session_->finished()) driveEnded();
}

void ParamsLineSession::tick() {
  // After the run has finished, nothing more is passed to a session.
  if (session_ && !finished_) session_->tick();
  if (session_ && session_->finished()) driveEnded();
}

void ParamsLineSession::advance(std::int64_t nowMs) {
  if (session_ && !finished_) session_->advance(nowMs);
  if (session_ && session_->finished()) driveEnded();
}

std::optional<std::int64_t> ParamsLineSession::nextDeadline() const {
  return session_ ? session_->nextDeadline() : std::nullopt;
}

void ParamsLineSession::interrupt() {
  // Counted so that startNext stops, and passed to the running drive as well.
  ++interrupts_;
  if (session_) session_->interrupt();
}

void ParamsLineSession::driveEnded() {
  const int status = session_->exitStatus();
  const std::string differences = differences_.str();
  out_ << differences;
  out_.flush();
  const bool load = options_.action == ParamsOptions::Action::Load;
  // For a load the file is where the session saved; if that is empty it shows as "(not written)".
  results_.push_back({static_cast<std::int32_t>(driveOptions_.line.address),
                      session_->engine().list().list().size(),
                      ResultText(options_.action, status, LineCount(differences)),
                      load ? session_->savedTo() : driveOptions_.file, status,
                      LineCount(differences)});
  if (results_.back().file.empty()) results_.back().file = "(not written)";
  session_.reset();
  startNext();
}

void ParamsLineSession::finish() {
  finished_ = true;
  // The table goes to standard output for a load and to standard error otherwise, which keeps a
  // diff's lines alone on standard output.
  std::ostream& table = options_.action == ParamsOptions::Action::Load ? out_ : err_;
  table << "address  lines  result      file\n";
  for (const DriveResult& r : results_) {
    // Address and lines are right-aligned in 7 columns and the result left-aligned in 10;
    // std::right is restored for the next field.
    table << std::setw(7) << r.address << std::setw(7) << r.lines << "  " << std::left
          << std::setw(10) << r.result << std::right << "  " << r.file << "\n";
    // The worst status wins: drives with 0, 1 and 2 give 2.
    status_ = std::max(status_, r.status);
  }
  if (interrupts_ > 0) {
    table << "(interrupted after " << results_.size() << " of " << options_.drives.size()
          << " drives)\n";
    status_ = std::max(status_, 1);
  }
  table.flush();
}
