#include "cli/params_session.h"

#include <filesystem>
#include <system_error>

#include "cli/params_files.h"
#include "core/text.h"
#include "core/text_file.h"
#include "params/entry_layouts.h"
#include "params/parameter_set_diff.h"
#include "params/params_texts.h"

namespace {

const Text kPartialIsLink = {"is a link; an incomplete load is not written through a link",
                             "是連結；未完成的讀取不經由連結寫入"};

// A write's lines, and a recovery's, are its product on standard output.
bool WritesToDrive(ParamsOptions::Action action) {
  return action == ParamsOptions::Action::Write || action == ParamsOptions::Action::Recover;
}

bool EndsWith(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A message box's lines as one line: "Save to file failure! out.kda: Permission denied".
std::string OneLine(const std::string& message) {
  std::string line;
  int breaks = 0;
  for (const char c : message) {
    if (c == '\n') {
      line += breaks++ == 0 ? " " : ": ";
    } else {
      line += c;
    }
  }
  return line;
}

// Where an incomplete load goes when a file is there already: drive7.kda -> drive7.partial.kda.
std::string PartialFileName(const std::string& path) {
  const std::string_view extension = ".kda";
  const std::string name = EndsWith(path, extension) && path.size() > extension.size() &&
                                   path[path.size() - extension.size() - 1] != '/'
                               ? path.substr(0, path.size() - extension.size())
                               : path;
  return name + ".partial.kda";
}

bool Exists(const std::string& path) {
  std::error_code unknown;  // what cannot be looked at counts as not there: the save will say why
  return std::filesystem::exists(path, unknown);
}

// A link where an incomplete load would go: writing through it would replace a file the user
// never named.
bool IsLink(const std::string& path) {
  std::error_code unknown;
  return std::filesystem::is_symlink(std::filesystem::symlink_status(path, unknown));
}

std::string Count(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

CliParameterView::CliParameterView(std::ostream& progress, std::string prefix, std::ostream& ends,
                                   int languageIndex)
    : progress_(progress), prefix_(std::move(prefix)), ends_(ends), languageIndex_(languageIndex) {}

void CliParameterView::addProgressLine(const std::string& text) {
  endProgress();
  line_ = text;
  printed_ = false;
  // A line the engine refuses to write ends in its refusal and gets no result.
  lineFailed_ = EndsWith(text, Pick(ParamsTexts::kInvalidWrite, languageIndex_));
  if (lineFailed_) ++failures_;
}

void CliParameterView::appendToProgressLine(const std::string& text) {
  line_ += text;
  ++results_;
  if (text != Pick(ParamsTexts::kSucceed, languageIndex_)) {
    ++failures_;
    lineFailed_ = true;
  }
  print();
}

bool CliParameterView::confirm(const std::string& question) {
  endProgress();
  ends_ << "tavrel-cli: " << question << "\n";
  ends_.flush();
  return true;
}

bool CliParameterView::offerRecovery(const std::string& notice, const std::string&) {
  endProgress();
  ends_ << "tavrel-cli: " << notice << "; tavrel-cli params recover writes them back\n";
  ends_.flush();
  return false;
}

void CliParameterView::endProgress() {
  if (!printed_) print();
}

void CliParameterView::showProgressFigures(const std::string& text) {
  if (counter_ == nullptr || (text.empty() && !counterShown_)) return;
  // Back to the line's start, the figures, the rest of the line erased.
  *counter_ << "\r" << text << "\x1b[K";
  counter_->flush();
  counterShown_ = !text.empty();
}

// With the session's summary on standard error, also for a write, whose standard output holds
// only its lines.
void CliParameterView::showOperationEnd(const std::string& text) {
  endProgress();
  showProgressFigures("");
  ends_ << "tavrel-cli: " << text << "\n";
  ends_.flush();
}

void CliParameterView::print() {
  printed_ = true;
  if (quiet_ && !lineFailed_) return;
  if (counterShown_) showProgressFigures("");
  progress_ << prefix_ << line_ << "\n";
  progress_.flush();
}

ParamsSession::ParamsSession(const ParamsOptions& options, SerialPort& port, std::ostream& out,
                             std::ostream& err)
    : options_(options),
      journal_(options.journalPath),
      out_(out),
      err_(err),
      sink_(err),
      // A write's lines are its product; the others' progress goes beside their output.
      view_(WritesToDrive(options.action) ? out : err,
            WritesToDrive(options.action) ? "" : "tavrel-cli: ", err, options.line.languageIndex),
      engine_(program_, port, view_) {
  const LineOptions& line = options_.line;
  program_.LanguageIndex = line.languageIndex;
  program_.setMessageSink(&sink_);
  port.settings() = line.port;
  engine_.setCommunication(line.familyCode, line.commMode);
  engine_.SlaveAddress = line.address;
  engine_.TimeoutInterval = line.timeoutTicks;
  view_.setQuiet(options_.quiet);
  engine_.Journal = &journal_;
  if (options_.fast) engine_.setFastExchange(FastExchangeSettings{});
  switch (options_.action) {
    case ParamsOptions::Action::Load:
      prepareLoad();
      break;
    case ParamsOptions::Action::Write:
      if (prepareFile() && options_.onlyDifferences) {
        // The question names the count once the drive has been read.
        operations_.push_back([this] { return engine_.startWriteDifferences(true); });
      } else if (!finished_) {
        operations_.push_back([this] {
          // What the window asks before a write, said before it starts (once for several drives).
          if (!options_.quiet && !options_.questionSaid)
            err_ << "tavrel-cli: " << engine_.writeQuestion(false) << "\n";
          return engine_.startWrite(false);
        });
      }
      break;
    case ParamsOptions::Action::Diff:
      if (prepareFile()) operations_.push_back([this] { return engine_.startUpdate(false); });
      break;
    case ParamsOptions::Action::Report:
      if (prepareFile()) operations_.push_back([this] { return engine_.startCompareWithDrive(); });
      break;
    case ParamsOptions::Action::Recover:
      prepareRecovery();
      break;
    case ParamsOptions::Action::Check:
      end(2);
      break;
  }
  if (!finished_) startNext();
}

void ParamsSession::prepareLoad() {
  // A load takes minutes; a file that cannot be written is better known before, and so is the
  // file beside it that an incomplete load goes to when the file is there.
  const int language = program_.LanguageIndex;
  std::vector<std::string> targets = {options_.file};
  if (Exists(options_.file)) targets.push_back(PartialFileName(options_.file));
  for (const std::string& target : targets) {
    const FileError error = CheckFileWritable(target);
    const bool link = target != options_.file && IsLink(target);
    if (!error && !link) continue;
    err_ << "tavrel-cli: " << Pick(ParamsTexts::kSaveFailed, language) << " " << target << ": "
         << (link ? Pick(kPartialIsLink, language) : FileErrorText(error, language)) << "\n";
    end(2);
    return;
  }
  const Family family = engine_.familyCode();
  engine_.AllGroups = options_.allGroups;
  if (options_.groups) engine_.GroupTicked = *options_.groups;
  if (options_.maxPr) engine_.ranges.setMaxPrNumber(family, *options_.maxPr);
  engine_.ByteFunction = options_.byteFunction;
  engine_.DataNumber = options_.addressCount;
  operations_.push_back([this] {
    const bool started = engine_.startLoadParameters();
    planned_ += engine_.progressMaximum();
    return started;
  });
  if (options_.dirFreq) {
    operations_.push_back([this] {
      planned_ += 2;  // one answer, two lines
      return engine_.startLoadDirFreq();
    });
  }
  if (options_.addressStart) {
    operations_.push_back([this] {
      const bool started = engine_.startLoadAddresses(*options_.addressStart);
      planned_ += engine_.progressMaximum();
      return started;
    });
  }
}

bool ParamsSession::prepareFile() {
  const CheckedParameterFile file = ReadCheckedParameterFile(options_.file, program_.LanguageIndex);
  if (file.status != 0) {
    err_ << "tavrel-cli: " << file.problem << "\n";
    end(file.status);  // 1 for a file that fails the check, as params check says
    return false;
  }
  const Family family = engine_.familyCode();
  for (const std::string& line : file.lines) {
    if (FamilyOfLine(line) == family) fileLines_.push_back(line);
  }
  if (fileLines_.empty()) {
    err_ << "tavrel-cli: " << options_.file << " holds no line of family " << LetterOf(family)
         << ", the family of the setting\n";
    end(2);
    return false;
  }
  if (fileLines_.size() < file.lines.size()) {
    err_ << "tavrel-cli: " << Count(file.lines.size() - fileLines_.size(), "line", "lines")
         << " of other families left out\n";
  }
  // The window opens the whole file; only its lines of the family reach the drive.
  engine_.list().replaceAll(options_.action == ParamsOptions::Action::Write ? file.lines
                                                                            : fileLines_);
  return true;
}

void ParamsSession::prepareRecovery() {
  FileError error;
  const std::vector<JournalEntry> entries = journal_.entriesOf(engine_.journalDrive(), &error);
  if (error) {
    err_ << "tavrel-cli: " << journal_.path() << ": "
         << FileErrorText(error, program_.LanguageIndex) << "\n";
    end(2);
    return;
  }
  if (entries.empty()) {
    err_ << "tavrel-cli: nothing of this drive was left at a temporary value\n";
    end(0);
    return;
  }
  for (const JournalEntry& entry : entries) fileLines_.push_back(entry.line);
  err_ << "tavrel-cli: " << engine_.leftTemporaryNotice(entries) << "\n";
  operations_.push_back([this] {
    // What the window asks before a write, said before it starts.
    err_ << "tavrel-cli: " << engine_.recoveryQuestion() << "\n";
    return engine_.startRecovery();
  });
}

void ParamsSession::startNext() {
  while (next_ < operations_.size()) {
    if (operations_[next_++]()) return;
  }
  finish();
}

void ParamsSession::tick() {
  step([this] { engine_.tick(); });
}

void ParamsSession::advance(std::int64_t nowMs) {
  step([this, nowMs] { engine_.advance(nowMs); });
}

void ParamsSession::step(const std::function<void()>& cycle) {
  if (finished_) return;
  if (interrupts_ > 1) {
    engine_.close();
    finish();
    return;
  }
  if (interrupted() && !stopPressed_) {
    stopPressed_ = true;
    engine_.pressStop();
  }
  cycle();
  if (engine_.operationRunning() || engine_.awaitingAnswer() || !engine_.pendingCommand().empty() ||
      engine_.followUpDue()) {
    return;
  }
  // A port that would not open has ended the operation with its message: the next would too.
  if (stopPressed_ || sink_.shown() > 0) {
    finish();
    return;
  }
  startNext();
}

bool ParamsSession::anythingFailed() const {
  return view_.failures() > 0 || sink_.shown() > 0 || interrupted();
}

void ParamsSession::end(int status) {
  status_ = status;
  finished_ = true;
}

void ParamsSession::finish() {
  view_.endProgress();
  switch (options_.action) {
    case ParamsOptions::Action::Load:
      finishLoad();
      break;
    case ParamsOptions::Action::Write:
    case ParamsOptions::Action::Recover:
      finishWrite();
      break;
    case ParamsOptions::Action::Diff:
      finishDiff();
      break;
    case ParamsOptions::Action::Report:
      finishReport();
      break;
    case ParamsOptions::Action::Check:
      break;
  }
  finished_ = true;
}

void ParamsSession::finishLoad() {
  const std::size_t read = engine_.list().list().size();
  const std::string why = interrupted() ? " (interrupted)" : "";
  if (read == 0) {
    err_ << "tavrel-cli: nothing was read" << why << "; " << options_.file << " is not written\n";
    status_ = 1;
    return;
  }
  err_ << "tavrel-cli: " << read << " of "
       << Count(static_cast<std::size_t>(planned_), "line", "lines") << " read" << why << "\n";
  // An incomplete load (a time-out, a failed answer, a lost port, Ctrl-C) never replaces the file
  // that is there, which may be the only complete backup: it goes beside it.
  const bool complete = !anythingFailed() && read >= static_cast<std::size_t>(planned_);
  view_.saveTo =
      complete || !Exists(options_.file) ? options_.file : PartialFileName(options_.file);
  // A link made there during the load is not followed either.
  if (view_.saveTo != options_.file && IsLink(view_.saveTo)) {
    err_ << "tavrel-cli: " << Pick(ParamsTexts::kSaveFailed, program_.LanguageIndex) << " "
         << view_.saveTo << ": " << Pick(kPartialIsLink, program_.LanguageIndex) << "\n";
    status_ = 2;
    return;
  }
  engine_.files().saveAs();
  if (!view_.message.empty()) {
    err_ << "tavrel-cli: " << OneLine(view_.message) << "\n";
    status_ = 2;
    return;
  }
  err_ << "tavrel-cli: written to " << view_.saveTo;
  if (view_.saveTo != options_.file) {
    err_ << "; " << options_.file << " is kept as it was, since the load is incomplete";
  }
  err_ << "\n";
  status_ = complete ? 0 : 1;
}

void ParamsSession::finishWrite() {
  const int failures = view_.failures();
  err_ << "tavrel-cli: " << Count(fileLines_.size(), "line", "lines") << " of family "
       << LetterOf(engine_.familyCode()) << ", "
       << Count(static_cast<std::size_t>(view_.results()), "request", "requests") << ", "
       << failures << " failed" << (interrupted() ? " (interrupted)" : "") << "\n";
  status_ = anythingFailed() ? 1 : 0;
  if (options_.onlyDifferences) {
    // Written and read back to the end, every written line reading back as written.
    const auto& written = engine_.differencesWritten();
    if (!written || !written->ran || !written->readBackOtherwise.empty()) status_ = 1;
  }
}

void ParamsSession::finishDiff() {
  const std::vector<std::string> drive = engine_.list().list().texts();
  std::vector<std::string> fileRead, driveRead;
  std::vector<std::size_t> notRead;
  for (std::size_t i = 0; i < fileLines_.size() && i < drive.size(); ++i) {
    if (view_.updated().count(i) != 0) {
      fileRead.push_back(fileLines_[i]);
      driveRead.push_back(drive[i]);
    } else {
      notRead.push_back(i);
    }
  }
  DifferenceWriter writer(out_, options_.format, options_.file, "drive");
  const std::vector<EntryDifference> differences = CompareParameterSets(fileRead, driveRead);
  for (const EntryDifference& d : differences) writer.write(d);
  for (std::size_t i : notRead) {
    writer.writeNotRead(EntryName(fileLines_[i]), DetailsOfLine(fileLines_[i]).content);
  }
  out_.flush();
  err_ << "tavrel-cli: " << Count(fileLines_.size(), "line", "lines") << " compared, "
       << Count(differences.size(), "difference", "differences") << ", " << notRead.size()
       << " not read" << (interrupted() ? " (interrupted)" : "") << "\n";
  status_ = differences.empty() && notRead.empty() && !anythingFailed() ? 0 : 1;
}

void ParamsSession::finishReport() {
  const int language = program_.LanguageIndex;
  const std::optional<Comparison>& comparison = engine_.comparison();
  const ParameterReport report =
      MakeReport(engine_.list().list().texts(), comparison ? &*comparison : nullptr,
                 DriveReportHeader(options_), language);
  if (const FileError error = WriteReportFile(report, options_.reportOut, language, pdf_)) {
    err_ << "tavrel-cli: " << Pick(ReportTexts::kWriteFailed, language) << " " << options_.reportOut
         << ": " << FileErrorText(error, language) << "\n";
    status_ = 2;
    return;
  }
  if (comparison) err_ << "tavrel-cli: " << CountsText(*comparison, language) << "\n";
  err_ << "tavrel-cli: report written to " << options_.reportOut << "\n";
  const bool allRead = comparison && CountMarks(*comparison).notRead == 0;
  status_ = allRead && !anythingFailed() ? 0 : 1;
}
