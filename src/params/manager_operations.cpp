// Starting and ending the parameter manager's operations, the questions before an update or a
// write, and the figures an operation starts with.
#include <algorithm>
#include <utility>

#include "comm/answer_end.h"
#include "comm/comm_setting.h"
#include "comm/framing.h"
#include "core/program.h"
#include "core/tick.h"
#include "params/entry_fields.h"
#include "params/entry_layouts.h"
#include "params/family_lines.h"
#include "params/parameter_load.h"
#include "params/parameter_manager.h"
#include "params/parameter_requests.h"
#include "params/parameter_update.h"
#include "params/parameter_write.h"
#include "params/params_texts.h"
#include "params/register_loads.h"

namespace {

// Fast exchange's first estimate of a request: its wire time and its answer's, and this for the
// host and the drive, until a request has been timed.
constexpr std::int64_t kFirstEstimateAllowanceMs = 10;

}  // namespace

// Refused while an operation runs. With clearMemo it is also refused when offerRecovery started
// its own recovery write. Disables the menus, tool bar and comm settings and enables Stop, and
// finishOperation turns them back. clearMemo false suits a step that follows another: no recovery
// offer, the memo is kept, and the line is not settled.
bool ParameterManager::beginOperation(bool clearMemo) {
  if (operationRunning()) return false;
  if (clearMemo && offerRecovery()) return false;
  if (clearMemo) view_.clearProgress();
  for (PrControl control : {PrControl::FileMenu, PrControl::LoadMenu, PrControl::WriteMenu,
                            PrControl::ToolBar, PrControl::ComSet}) {
    view_.setEnabled(control, false);
  }
  view_.setEnabled(PrControl::Stop, true);
  // Only completeOperation sets it true, so an operation that ends any other way counts as not
  // completed.
  completed_ = false;
  confirmation_.reset(readsTwice(), lateAnswerHorizonMs());
  // What is still on its way from before the operation must not become its first value. A step
  // that goes on from the one before (the write of the differences after their read, the read-back
  // after the write) finds the line as that step left it: each of its exchanges ended with its
  // answer or settled after its time-out.
  if (clearMemo) exchange_.settleBeforeNextRequest();
  return true;
}

void ParameterManager::startOperation(std::unique_ptr<ParameterOperation> operation, int total,
                                      const std::string& request, std::optional<int> requests) {
  const int slot = operation->slot();
  // G's reads are each read twice.
  const std::int64_t reads = readsTwice() && !operation->writes() ? 2 : 1;
  if (!exchange_.fastPacing()) {
    // The scheduler reaches slot n from the first n of every six idle ticks; an answer read by
    // quiet ticks holds the line for the ticks before its last one.
    const bool quiet =
        FramingOf(familyCode(), commMode(), exchange_.port().carrier()).answerEnd() ==
        AnswerEnd::QuietTicks;
    // The integer division by the slot rounds down; a higher slot gives a shorter request time.
    const std::int64_t requestMs = kSlotCount * kTickIntervalMs / slot +
                                   (quiet ? (kQuietTicksEndingAnswer - 1) * kTickIntervalMs : 0);
    progress_.start(clockMs_, total, requests.value_or(total), reads * requestMs, false);
  } else {
    // The pacing's time for the request and its answer on the drive's own line, also behind a
    // gateway.
    const FramingUnit& framing = FramingOf(familyCode(), commMode(), Carrier::SerialLine);
    // Without a known answer length, the request's own length is used for the answer.
    const std::size_t answer = framing.expectedAnswerLength(request, {}).value_or(request.size());
    const std::int64_t estimate = exchange_.answeredMs(request, answer) + kFirstEstimateAllowanceMs;
    progress_.start(clockMs_, total, requests.value_or(total), reads * estimate, true);
  }
  // A write shows its figures from its start, a read from its first request.
  if (operation->writes()) operation_ = std::move(operation);
  view_.setProgressMaximum(total);
  setProgressPosition(0);
  // A read is moved in only here. For a write `operation` was already moved and operation_ is set,
  // so nothing is replaced.
  if (!operation_) operation_ = std::move(operation);
}

void ParameterManager::completeOperation() {
  // Set before the end, so the end text and afterOperation_ both see success.
  completed_ = true;
  finishOperation();
}

void ParameterManager::close() {
  // Both continuations are dropped first, so finishOperation calls none and no follow-up step
  // starts; then the exchange is abandoned.
  followUp_ = {};
  afterOperation_ = {};
  finishOperation();
  exchange_.abandon();
}

// Ends the operation with the completed flag and shows its end text or the stopped figures. Then
// the controls are enabled again and the continuation runs.
void ParameterManager::finishOperation() {
  if (operation_) {
    const std::unique_ptr<ParameterOperation> ended = std::move(operation_);
    ended->end(context(), completed_);
    const int language = program_.LanguageIndex;
    view_.showOperationEnd(completed_ ? progress_.endText(ended->endText(), clockMs_, language)
                                      : progress_.stoppedText(language));
    view_.showProgressFigures("");
  }
  // Read and cleared here, so an operation started from afterOperation_ begins with completed_
  // false.
  const bool completed = std::exchange(completed_, false);
  // An exchange still awaiting its answer is kept; any other is abandoned.
  if (!exchange_.awaitingAnswer()) exchange_.abandon();
  for (PrControl control : {PrControl::FileMenu, PrControl::LoadMenu, PrControl::WriteMenu,
                            PrControl::ToolBar, PrControl::ComSet, PrControl::SelectionPanels}) {
    view_.setEnabled(control, true);
  }
  setProgressPosition(0);
  view_.setEnabled(PrControl::Stop, false);
  // Moved out before the call, so the continuation can set a new afterOperation_, as
  // choseDifferences does, without it being cleared.
  if (auto after = std::exchange(afterOperation_, {})) after(completed);
}

void ParameterManager::setProgressPosition(int position) {
  progress_.setPosition(position);
  view_.setProgressPosition(position);
  if (operationRunning()) view_.showProgressFigures(progress_.figuresText(program_.LanguageIndex));
}

std::string ParameterManager::singleLoadRequest() const {
  // The family's load request for the first address. Operations use it only for their first time
  // estimate.
  const FamilyParameterRequests& requests = ParameterRequestsOf(familyCode());
  return requests.load(SlaveAddress, RequestAddressText(requests, 0));
}

bool ParameterManager::startLoadParameters() {
  if (!beginOperation()) return false;
  auto load = std::make_unique<ParameterLoad>(familyCode(), ranges, GroupTicked, AllGroups);
  const int total = load->total();
  startOperation(std::move(load), total, singleLoadRequest());
  // Families with groups also lock the detail and selection panels. finishOperation enables the
  // selection panels again but not the detail panel.
  if (ranges.hasGroups(familyCode())) {
    view_.setEnabled(PrControl::DetailPanel, false);
    view_.setEnabled(PrControl::SelectionPanels, false);
  }
  return true;
}

bool ParameterManager::startLoadDirFreq() {
  if (!beginOperation()) return false;
  // A single request, so the total is 1.
  startOperation(std::make_unique<DirFreqLoad>(), 1, DirFreqRequest(SlaveAddress));
  view_.setEnabled(PrControl::DetailPanel, false);
  view_.setEnabled(PrControl::SelectionPanels, false);
  return true;
}

bool ParameterManager::startLoadAddresses(std::string_view startAddressText) {
  const std::optional<std::string> digits = TypedAddressDigits(startAddressText, 4, 16);
  // Checked before beginOperation, so a count below 1 or an unusable address starts nothing. A
  // digit string whose hex value does not parse starts at 0.
  if (DataNumber < 1 || !digits || !beginOperation()) return false;
  const std::int64_t start = HexFieldValue(*digits).value_or(0);
  auto load = std::make_unique<AddressLoad>(start, DataNumber, ByteFunction);
  const int total = load->total();
  startOperation(std::move(load), total,
                 AddressLoadRequest(SlaveAddress, static_cast<std::uint32_t>(start),
                                    ByteFunction && ParameterRequestsOf(familyCode()).byteLoad));
  view_.addProgressLine(text(ParamsTexts::kAddressLoading));
  view_.setEnabled(PrControl::DetailPanel, false);
  return true;
}

bool ParameterManager::startUpdate(bool tickedOnly) {
  if (!beginOperation()) return false;
  const auto lines =
      static_cast<int>(CountLinesOfFamily(list_.list(), familyCode(), {tickedOnly, {}}));
  startOperation(std::make_unique<ParameterUpdate>(LineChoice{tickedOnly, {}}), lines,
                 singleLoadRequest());
  return true;
}

// Counts edited lines among those the update reaches and asks only when there is at least one;
// declining starts nothing.
bool ParameterManager::askAndStartUpdate(bool tickedOnly) {
  if (operationRunning()) return false;
  const ParameterList& list = list_.list();
  std::size_t edited = 0;
  const LineChoice choice{tickedOnly, {}};
  for (std::size_t at = NextLineOfFamily(list, familyCode(), 0, choice); at < list.size();
       at = NextLineOfFamily(list, familyCode(), at + 1, choice)) {
    if (list.at(at).edited) ++edited;
  }
  if (edited > 0 &&
      !view_.confirm(FillText(text(ParamsTexts::kUpdateQuestion), {std::to_string(edited)}))) {
    return false;
  }
  return startUpdate(tickedOnly);
}

// With clearMemo true, a write may first offer recovery and clears the memo.
bool ParameterManager::startWrite(bool tickedOnly) { return startWriteOf({tickedOnly, {}}, true); }

bool ParameterManager::startWriteOf(const LineChoice& choice, bool clearMemo) {
  if (operationRunning()) return false;
  // A write whose temporary values could not be recorded does not start.
  if (Journal != nullptr) {
    // A non-empty FileError from the journal's check stops the write before anything is disabled
    // or locked.
    if (const FileError error = Journal->check()) {
      program_.ShowMessageLine(
          FillText(text(ParamsTexts::kJournalFailed),
                   {Journal->path(), FileErrorText(error, program_.LanguageIndex)}));
      return false;
    }
  }
  if (!beginOperation(clearMemo)) return false;
  // Recorded positions are written again later: the lines keep their places meanwhile.
  list_.setLocked(true);
  return startWriteOperation(std::make_unique<ParameterWrite>(
      list_.list(), familyCode(), choice, WriteJournalUse{Journal, journalDrive()}));
}

// The progress total is the write's steps, while its planned requests drive the time left. The
// estimate uses the write request for address 0 with value 0.
bool ParameterManager::startWriteOperation(std::unique_ptr<ParameterWrite> write) {
  const int steps = write->steps();
  const int requests = write->requests();
  const FamilyParameterRequests& family = ParameterRequestsOf(familyCode());
  startOperation(std::move(write), steps,
                 family.write(SlaveAddress, RequestAddressText(family, 0), 0), requests);
  return true;
}

JournalDrive ParameterManager::journalDrive() const {
  // Names the drive by its comm setting text, where the port leads and the slave address. Journal
  // entries and recovery offers are matched by it.
  return {FormatCommSetting(exchange_.port().settings(), commMode(), familyCode()),
          exchange_.port().leadsTo(), SlaveAddress};
}

std::vector<JournalEntry> ParameterManager::leftTemporary() const {
  if (Journal == nullptr) return {};
  return Journal->entriesOf(journalDrive());
}

std::string ParameterManager::leftTemporaryNotice(const std::vector<JournalEntry>& entries) const {
  if (entries.empty()) return {};
  std::string names;
  for (const JournalEntry& entry : entries) {
    // Joins the names as "Pr.<number>, Pr.<number>". The time shown is the first entry's.
    names += (names.empty() ? "Pr." : ", Pr.") + ParameterNumberText(entry.line);
  }
  const int language = program_.LanguageIndex;
  return FillText(
      text(entries.size() == 1 ? ParamsTexts::kLeftTemporaryOne : ParamsTexts::kLeftTemporaryMany),
      {std::to_string(entries.size()), JournalTimeText(entries.front().time, language), names});
}

// Each drive is offered recovery at most once per manager. It is noted before the journal is read,
// so the beginOperation inside startRecovery does not offer again. Returns true only when a
// recovery write started, which makes the calling beginOperation refuse its own operation.
bool ParameterManager::offerRecovery() {
  if (Journal == nullptr) return false;
  const JournalDrive drive = journalDrive();
  if (std::find(recoveryOffered_.begin(), recoveryOffered_.end(), drive) !=
      recoveryOffered_.end()) {
    return false;
  }
  recoveryOffered_.push_back(drive);
  const std::vector<JournalEntry> entries = leftTemporary();
  if (entries.empty()) return false;
  if (!view_.offerRecovery(leftTemporaryNotice(entries), text(ParamsTexts::kRecoveryQuestion))) {
    return false;
  }
  return startRecovery();
}

bool ParameterManager::startRecovery() {
  if (operationRunning()) return false;
  std::vector<std::string> lines;
  for (const JournalEntry& entry : leftTemporary()) {
    // Only the current family's journal lines are written again; other families' entries stay in
    // the journal.
    if (FamilyOfLine(entry.line) == familyCode()) lines.push_back(entry.line);
  }
  // Asked now, or asked for directly (the command line's recover): not offered again.
  const JournalDrive drive = journalDrive();
  if (std::find(recoveryOffered_.begin(), recoveryOffered_.end(), drive) ==
      recoveryOffered_.end()) {
    recoveryOffered_.push_back(drive);
  }
  // Nothing starts without lines, but the drive counts as offered either way.
  if (lines.empty() || !beginOperation()) return false;
  return startWriteOperation(
      std::make_unique<ParameterWrite>(std::move(lines), WriteJournalUse{Journal, journalDrive()}));
}

std::string ParameterManager::recoveryQuestion() const {
  const auto [type, port] = writeTarget();
  // Counts every journal entry of the drive, other families' lines included.
  return FillText(text(ParamsTexts::kWriteQuestion), {std::to_string(leftTemporary().size()), type,
                                                      port, std::to_string(SlaveAddress)});
}

std::pair<std::string, std::string> ParameterManager::writeTarget() const {
  // The setting text starts with the family's type and the port: "K-Type,COM1,9600,...".
  const std::string setting =
      FormatCommSetting(exchange_.port().settings(), commMode(), familyCode());
  const std::size_t typeEnd = setting.find(',');
  const std::size_t portEnd = setting.find(',', typeEnd + 1);
  // "K-Type,COM1,9600,..." gives "K-Type" and "COM1".
  return {setting.substr(0, typeEnd), setting.substr(typeEnd + 1, portEnd - typeEnd - 1)};
}

std::string ParameterManager::writeQuestion(bool tickedOnly) {
  const std::size_t count = CountLinesOfFamily(list_.list(), familyCode(), {tickedOnly, {}});
  const auto [type, port] = writeTarget();
  return FillText(text(ParamsTexts::kWriteQuestion),
                  {std::to_string(count), type, port, std::to_string(SlaveAddress)});
}

std::string ParameterManager::differencesQuestion(std::size_t count, std::size_t total) {
  const auto [type, port] = writeTarget();
  return FillText(
      text(ParamsTexts::kDifferencesQuestion),
      {std::to_string(count), std::to_string(total), type, port, std::to_string(SlaveAddress)});
}

bool ParameterManager::askAndStartWrite(bool tickedOnly) {
  if (operationRunning() || list_.list().empty()) return false;
  std::string otherFamilies;
  // Scanning stops at the first line of the current family, and then the write may go ahead.
  // Otherwise each other family's letter is collected once, with '?' for a line of no family:
  // lines of K, K and W give "K, W".
  for (const ParameterList::Line& line : list_.list().lines()) {
    const std::optional<Family> family = FamilyOfLine(line.text);
    if (family == familyCode()) {
      otherFamilies.clear();
      break;
    }
    const char letter = family ? LetterOf(*family) : '?';
    if (otherFamilies.find(letter) != std::string::npos) continue;
    otherFamilies += otherFamilies.empty() ? std::string(1, letter) : std::string(", ") + letter;
  }
  if (!otherFamilies.empty()) {
    view_.showMessageBox(FillText(text(ParamsTexts::kNoLineOfFamily),
                                  {std::string(1, LetterOf(familyCode())), otherFamilies}));
    return false;
  }
  // Asked every time, even when no line was edited.
  if (!view_.confirm(writeQuestion(tickedOnly))) return false;
  return startWrite(tickedOnly);
}
