#include "params/parameter_manager.h"

#include <algorithm>
#include <utility>

#include "comm/answer.h"
#include "comm/answer_end.h"
#include "comm/families.h"
#include "comm/fast_pacing.h"
#include "comm/framing.h"
#include "comm/line_text.h"
#include "core/hex_text.h"
#include "core/program.h"
#include "core/tick.h"
#include "params/answer_entries.h"
#include "params/entry_fields.h"
#include "params/entry_layouts.h"
#include "params/parameter_requests.h"
#include "params/params_texts.h"

namespace {

constexpr int kSlotCount = 6;
constexpr int kLoadParametersSlot = 1;
constexpr int kLoadAddressesSlot = 2;
constexpr int kPendingCommandSlot = 3;
constexpr int kWriteSlot = 4;
constexpr int kLoadDirFreqSlot = 5;
constexpr int kUpdateSlot = 6;
constexpr std::int64_t kLastRegister = 0xFFFF;
// The direction and frequency commands, among the status registers a confirming read may ask for.
constexpr std::uint32_t kDirFreqRegister = 0x2101;
constexpr std::uint32_t kStatusFirstRegister = 0x2100;
constexpr std::uint32_t kStatusLastRegister = 0x2106;
// After a sign of a late answer, register reads stay confirmed this many time-out lengths, and at
// least as long as a drive has been seen answering late.
constexpr std::int64_t kLateAnswerHorizonTimeouts = 10;
constexpr std::int64_t kLateAnswerHorizonLeastMs = 5000;
// Fast exchange's first estimate of a request: its wire time and its answer's, and this for the
// host and the drive, until a request has been timed.
constexpr std::int64_t kFirstEstimateAllowanceMs = 10;

}  // namespace

ParameterManager::ParameterManager(Program& program, SerialPort& port, ParameterManagerView& view)
    : program_(program),
      view_(view),
      exchange_(program, port),
      list_(view, program.LanguageIndex),
      files_(list_, view, program.LanguageIndex) {}

const char* ParameterManager::text(const Text& t) const { return Pick(t, program_.LanguageIndex); }

bool ParameterManager::setCommunication(Family familyCode, ModbusMode commMode) {
  // An answer in flight would be read with another family's layout.
  if (operationRunning()) return false;
  exchange_.FamilyCode = familyCode;
  exchange_.CommMode = commMode;
  // An address beyond the new family's range could not be sent.
  SlaveAddress =
      std::min(SlaveAddress, static_cast<std::uint32_t>(ManagerAddressRange(familyCode).maximum));
  return true;
}

bool ParameterManager::setFastExchange(std::optional<FastExchangeSettings> settings) {
  if (operationRunning() || exchange_.awaitingAnswer() || exchange_.settling()) return false;
  exchange_.setFastPacing(settings);
  // The caller's time starts afresh; the engine's clock goes on from where it is.
  lastAdvanceMs_.reset();
  return true;
}

void ParameterManager::advance(std::int64_t nowMs) {
  exchange_.advanceTo(nowMs);
  if (lastAdvanceMs_) clockMs_ += std::max<std::int64_t>(nowMs - *lastAdvanceMs_, 0);
  lastAdvanceMs_ = nowMs;
  round();
}

bool ParameterManager::operationRunning() const {
  return LoadingParameters || LoadingAddresses || LoadingDirFreq || Updating || Writing;
}

// ---- The scheduler ----

void ParameterManager::tick() {
  clockMs_ += kTickIntervalMs;
  round();
}

void ParameterManager::round() {
  const ExchangeStep step = exchange_.step(TimeoutInterval);
  if (step.answer) takeAnswer(*step.answer);
  if (step.turn == ExchangeStep::Turn::TimedOut) timeOut();
  if (step.turn == ExchangeStep::Turn::Start) idleTick();
}

void ParameterManager::takeAnswer(const Answer& answer) {
  const CheckedAnswer checked = CheckAnswer(answer, program_.LanguageIndex);
  const AnswerVerdict& verdict = checked.verdict;
  const bool read = IsRead(expect_);
  // An answer that fails its check was spoilt on the way, and the next read is confirmed; one of
  // another length is a late answer to an earlier request, with more perhaps to follow, and the
  // read's own answer may still come: reads are confirmed as after a time-out.
  if ((read || expect_ == Expect::ParameterBlock) && verdict.kind == AnswerVerdict::Kind::Invalid) {
    confirmation_.confirmNextRead();
    if (!HasItsRequestsLength(answer)) {
      confirmation_.lateAnswerPossible(clockMs_);
      answerStillDue();
    }
  }
  if (expect_ == Expect::ParameterBlock) {
    checked.isGood() ? placeBlock(checked.message) : readBlockSingly();
    expect_ = Expect::None;
    return;
  }
  if (read && !verdict.isGood()) confirmation_.drop();
  switch (verdict.kind) {
    case AnswerVerdict::Kind::Good: {
      const std::optional<AnswerMessage> entry =
          read ? confirmedRead(checked.message) : std::optional(checked.message);
      if (!entry) break;
      appendProgress(text(ParamsTexts::kSucceed));
      if (expect_ == Expect::Write && firstPassWrite_) progress_.countPlaced();
      placeEntry(*entry);
      break;
    }
    case AnswerVerdict::Kind::ErrorAnswer:
      if (IsEtxFamily(familyCode())) {
        // The answer to the reset itself says nothing; any other queues the reset, which goes
        // out before the next step.
        if (!verdict.needsErrorReset) break;
        appendProgress(verdict.text);
        PendingCommand = CommErrorResetRequest(SlaveAddress);
        PendingDescription = text(ParamsTexts::kResetLine);
        JobSlot = 2;
        break;
      }
      appendProgress(verdict.text);
      break;
    case AnswerVerdict::Kind::Invalid:
    case AnswerVerdict::Kind::ModbusException:
      appendProgress(verdict.text);
      break;
  }
  expect_ = Expect::None;
}

bool ParameterManager::IsRead(Expect expect) {
  return expect == Expect::Parameter || expect == Expect::DirFreq || expect == Expect::Address;
}

bool ParameterManager::readsTwice() const {
  return !FramingOf(familyCode(), commMode(), exchange_.port().carrier()).answersChecked();
}

std::int64_t ParameterManager::lateAnswerHorizonMs() const {
  if (!ParameterRequestsOf(familyCode()).readsRegisters) return 0;
  return std::max<std::int64_t>(kLateAnswerHorizonTimeouts * TimeoutInterval * kTickIntervalMs,
                                kLateAnswerHorizonLeastMs);
}

// A block, or a confirming read, whose own answer may still come: its count is not asked for
// again until that can no longer be.
void ParameterManager::answerStillDue() {
  if (expect_ == Expect::ParameterBlock) {
    confirmation_.countUnanswered(BlockCount, clockMs_);
  } else if (const std::optional<int> count = confirmation_.countInFlight()) {
    confirmation_.countUnanswered(*count, clockMs_);
  }
}

std::optional<AnswerMessage> ParameterManager::confirmedRead(const AnswerMessage& message) {
  if (confirmation_.holding()) {
    const AnswerMessage first = confirmation_.first();
    if (confirmation_.agrees(message, clockMs_)) return first;
    appendProgress(text(ParamsTexts::kInvalidAnswer));
    return std::nullopt;
  }
  if (!confirmation_.due(clockMs_)) return message;
  confirmation_.hold(message);
  confirmingExpect_ = expect_;
  firstRequest_ = request_;
  return std::nullopt;
}

// The first read again, in another shape where the family reads registers (see
// ReadConfirmation); nothing while every shape may still be answered late.
std::optional<ConfirmingRead> ParameterManager::confirmingRead() const {
  const Family family = familyCode();
  const ConfirmingRead again{firstRequest_, std::nullopt, 0, 0};
  // A byte read's answer may carry one byte an item or two: its count tells no shape apart.
  if (!ParameterRequestsOf(family).readsRegisters ||
      (confirmingExpect_ == Expect::Address && byteRequest_)) {
    return again;
  }
  RegisterSpan span;
  switch (confirmingExpect_) {
    case Expect::Parameter: {
      // The item's group (or the family's table) as far as the ranges know it.
      const bool groups = ranges.hasGroups(family);
      const int last =
          (groups ? ranges.GroupMaxPr(family, GroupCursor) : ranges.MaxPrNumber(family))
              .value_or(IndexCursor);
      const auto base = static_cast<std::uint32_t>(groups ? GroupCursor << 8 : 0);
      span.item = base + static_cast<std::uint32_t>(IndexCursor);
      span.first = base;
      span.last = base + static_cast<std::uint32_t>(std::max(last, IndexCursor));
      break;
    }
    case Expect::DirFreq:
      // 2101h and 2102h among the status registers.
      span = {kDirFreqRegister, 2, kStatusFirstRegister, kStatusLastRegister};
      break;
    case Expect::Address: {
      // An address load's range; beside an updated line the registers after it.
      const std::int64_t address = AddressCursor & kLastRegister;
      const std::int64_t beside = ReadConfirmation::kMaxRegisters - 1;
      const std::int64_t first =
          LoadingAddresses ? FirstAddress : std::min(address, kLastRegister - beside);
      const std::int64_t last = LoadingAddresses ? LastAddress : first + beside;
      span = {static_cast<std::uint32_t>(address), 1, static_cast<std::uint32_t>(first),
              static_cast<std::uint32_t>(last)};
      break;
    }
    case Expect::None:
    case Expect::ParameterBlock:
    case Expect::Write:
      return again;
  }
  return confirmation_.registerRead(SlaveAddress, firstRequest_, span, clockMs_);
}

void ParameterManager::placeEntry(const AnswerMessage& message) {
  const Family family = familyCode();
  const bool replace = Updating && ItemCursor >= 1;
  const std::size_t at = ItemCursor - 1;
  switch (expect_) {
    case Expect::None:
    case Expect::ParameterBlock:
    case Expect::Write:
      return;
    case Expect::Parameter: {
      const std::string line =
          ParameterEntryOf(family, message, static_cast<std::uint32_t>(GroupCursor),
                           static_cast<std::uint32_t>(IndexCursor));
      replace ? list_.replaceEntry(at, line) : list_.placeLoadedEntry(line);
      progress_.countPlaced();
      return;
    }
    case Expect::DirFreq: {
      const DirFreqEntries entries = DirFreqEntriesOf(family, message);
      if (replace) {
        const bool direction = list_.list().at(at).text.find("Dir") != std::string::npos;
        list_.replaceEntry(at, direction ? entries.direction : entries.frequency);
        progress_.countPlaced();
      } else {
        list_.placeLoadedEntry(entries.direction);
        list_.placeLoadedEntry(entries.frequency);
        progress_.countPlaced(2);
      }
      return;
    }
    case Expect::Address: {
      const std::string line = AddressEntryOf(
          family, message, static_cast<std::uint32_t>(AddressCursor & kLastRegister), byteRequest_);
      replace ? list_.replaceEntry(at, line) : list_.placeLoadedEntry(line);
      progress_.countPlaced();
      return;
    }
  }
}

void ParameterManager::timeOut() {
  const bool block = expect_ == Expect::ParameterBlock;
  // The answer may still come, and be taken for a later read's.
  if (IsRead(expect_) || block) {
    confirmation_.lateAnswerPossible(clockMs_);
    answerStillDue();
  }
  confirmation_.drop();
  expect_ = Expect::None;
  // A block that times out is read again one parameter at a time, each saying what it got.
  if (block) return readBlockSingly();
  appendProgress(text(ParamsTexts::kTimeout));
}

void ParameterManager::idleTick() {
  if (StopRequested) {
    StopRequested = false;
    // A STOP while the temporary values are given back lets that finish.
    if (!RestoringAfterStop && !stopFirstPass()) finishOperation();
  }
  JobSlot = JobSlot >= kSlotCount ? 1 : JobSlot + 1;
  // Fast exchange does not wait a tick for each slot: the slots are still taken in turn, so a
  // pending command goes out between the steps of an operation.
  const int last = exchange_.fastPacing() ? JobSlot + kSlotCount - 1 : kSlotCount;
  for (int turn = JobSlot; turn <= last; ++turn) {
    const int slot = (turn - 1) % kSlotCount + 1;
    if (jobActive(slot)) {
      JobSlot = exchange_.fastPacing() ? slot : JobSlot;
      runJob(slot);
      return;
    }
  }
}

bool ParameterManager::jobActive(int slot) const {
  switch (slot) {
    case kLoadParametersSlot:
      return LoadingParameters;
    case kLoadAddressesSlot:
      return LoadingAddresses;
    case kPendingCommandSlot:
      return !PendingCommand.empty();
    case kWriteSlot:
      return Writing;
    case kLoadDirFreqSlot:
      return LoadingDirFreq;
    case kUpdateSlot:
      return Updating;
  }
  return false;
}

void ParameterManager::runJob(int slot) {
  std::optional<ConfirmingRead> confirming;
  if (slot != kPendingCommandSlot && confirmation_.requestDue()) {
    // Every shape that could confirm the read may still be answered late: the job waits, and the
    // line is left alone meanwhile.
    confirming = confirmingRead();
    if (!confirming) return;
  }
  if (exchange_.begin() != Exchange::Opening::Opened) {
    if (slot == kPendingCommandSlot) {
      exchange_.showPortBusy(text(ParamsTexts::kBusyCommand));
      PendingCommand.clear();
      PendingDescription.clear();
      return;
    }
    exchange_.showPortBusy(
        text(slot == kWriteSlot ? ParamsTexts::kBusyWriting : ParamsTexts::kBusyLoading));
    finishOperation();
    return;
  }
  progress_.requestTurn(clockMs_);
  if (confirming) {
    confirmation_.sent(*confirming);
    sendRequest(confirming->request, confirmingExpect_);
    return;
  }
  switch (slot) {
    case kLoadParametersSlot:
      LoadNextParameter();
      break;
    case kLoadAddressesSlot:
      LoadNextAddress();
      break;
    case kPendingCommandSlot:
      sendPendingCommand();
      break;
    case kWriteSlot:
      WriteNextItem();
      break;
    case kLoadDirFreqSlot:
      LoadDirFreq();
      break;
    case kUpdateSlot:
      UpdateNextItem();
      break;
  }
  // A step that sent nothing (the end of an operation, a skipped or refused line) ends the
  // exchange it opened.
  if (!exchange_.awaitingAnswer()) exchange_.abandon();
}

void ParameterManager::sendRequest(const std::string& request, Expect expect) {
  expect_ = Expect::None;
  request_ = request;
  // Too long for its frame: the exchange has said so and ended; nothing is awaited.
  if (exchange_.send(request)) expect_ = expect;
}

void ParameterManager::sendPendingCommand() {
  addProgressLine(PendingDescription);
  const std::string request = std::move(PendingCommand);
  PendingCommand.clear();
  PendingDescription.clear();
  sendRequest(request, Expect::None);
}

// ---- Starting and ending operations ----

bool ParameterManager::beginOperation() {
  if (operationRunning()) return false;
  view_.clearProgress();
  for (PrControl control : {PrControl::FileMenu, PrControl::LoadMenu, PrControl::WriteMenu,
                            PrControl::ToolBar, PrControl::ComSet}) {
    view_.setEnabled(control, false);
  }
  view_.setEnabled(PrControl::Stop, true);
  completed_ = false;
  confirmation_.reset(readsTwice(), lateAnswerHorizonMs());
  // What is still on its way from before the operation must not become its first value.
  exchange_.settleBeforeNextRequest();
  return true;
}

void ParameterManager::completeOperation() {
  completed_ = true;
  finishOperation();
}

void ParameterManager::startFigures(int slot, int total, const std::string& request,
                                    std::optional<int> requests) {
  // G's reads are each read twice.
  const std::int64_t reads = readsTwice() && !Writing ? 2 : 1;
  if (!exchange_.fastPacing()) {
    // The scheduler reaches slot n from the first n of every six idle ticks; an answer read by
    // quiet ticks holds the line for the ticks before its last one.
    const bool quiet = FramingOf(familyCode(), commMode()).answerEnd() == AnswerEnd::QuietTicks;
    const std::int64_t request = kSlotCount * kTickIntervalMs / slot +
                                 (quiet ? (kQuietTicksEndingAnswer - 1) * kTickIntervalMs : 0);
    progress_.start(clockMs_, total, requests.value_or(total), reads * request, false);
  } else {
    // The time on the drive's own line, also behind a gateway (whose frames would take a
    // transaction number each).
    const FramingUnit& framing = FramingOf(familyCode(), commMode());
    const std::size_t sent = framing.frame(request).value_or(Frame{}).bytes.size();
    const std::size_t answer = framing.expectedAnswerLength(request, {}).value_or(sent);
    const std::int64_t estimate =
        WireMs(sent + answer, exchange_.port().settings()) + kFirstEstimateAllowanceMs;
    progress_.start(clockMs_, total, requests.value_or(total), reads * estimate, true);
  }
  view_.setProgressMaximum(total);
  setProgressPosition(0);
}

void ParameterManager::close() {
  finishOperation();
  exchange_.abandon();
}

void ParameterManager::finishOperation() {
  const Text* ended = LoadingParameters || LoadingAddresses || LoadingDirFreq
                          ? &ParamsTexts::kLoadedIn
                      : Updating ? &ParamsTexts::kUpdatedIn
                      : Writing  ? &ParamsTexts::kWrittenIn
                                 : nullptr;
  if (Writing && !completed_ && !DeferredItems.empty()) addProgressLine(leftTemporaryText());
  if (ended != nullptr) {
    const int language = program_.LanguageIndex;
    view_.showOperationEnd(completed_ ? progress_.endText(*ended, clockMs_, language)
                                      : progress_.stoppedText(language));
    view_.showProgressFigures("");
  }
  RestoringAfterStop = false;
  completed_ = false;
  if (LoadingParameters || LoadingAddresses || LoadingDirFreq || Updating) {
    LoadingParameters = LoadingAddresses = LoadingDirFreq = Updating = false;
    UpdateTickedOnly = false;
    list_.enableListCommands();
  } else if (Writing) {
    Writing = false;
    WriteTickedOnly = false;
    list_.setLocked(false);
  }
  if (!exchange_.awaitingAnswer()) exchange_.abandon();
  for (PrControl control : {PrControl::FileMenu, PrControl::LoadMenu, PrControl::WriteMenu,
                            PrControl::ToolBar, PrControl::ComSet, PrControl::SelectionPanels}) {
    view_.setEnabled(control, true);
  }
  setProgressPosition(0);
  view_.setEnabled(PrControl::Stop, false);
}

void ParameterManager::setProgressPosition(int position) {
  progress_.setPosition(position);
  view_.setProgressPosition(position);
  if (operationRunning()) view_.showProgressFigures(progress_.figuresText(program_.LanguageIndex));
}

bool ParameterManager::startLoadParameters() {
  if (!beginOperation()) return false;
  const Family family = familyCode();
  IndexCursor = -1;
  if (const std::optional<int> last = ranges.lastGroup(family)) {
    int maximum = 0;
    if (AllGroups) {
      GroupCursor = 0;
      maximum = ranges.AllGroupsCount(family);
    } else {
      GroupCursor = nextGroup(-1);
      for (int group = 0; group <= *last; ++group) {
        if (GroupTicked[static_cast<std::size_t>(group)]) {
          maximum += ranges.GroupMaxPr(family, group).value_or(0) + 1;
        }
      }
    }
    startFigures(kLoadParametersSlot, maximum, singleLoadRequest());
    view_.setEnabled(PrControl::DetailPanel, false);
    view_.setEnabled(PrControl::SelectionPanels, false);
  } else {
    // Pr.0 to Pr.MaxPrNumber: one more request than the number.
    startFigures(kLoadParametersSlot, ranges.MaxPrNumber(family).value_or(0) + 1,
                 singleLoadRequest());
  }
  BlockCount = 0;
  SingleReads = 0;
  LoadingParameters = true;
  return true;
}

int ParameterManager::nextGroup(int group) const {
  const int last = ranges.lastGroup(familyCode()).value_or(-1);
  for (int next = group + 1; next <= last; ++next) {
    if (AllGroups || GroupTicked[static_cast<std::size_t>(next)]) return next;
  }
  return last + 1;
}

bool ParameterManager::startLoadDirFreq() {
  if (!beginOperation()) return false;
  startFigures(kLoadDirFreqSlot, 1, DirFreqRequest(SlaveAddress));
  LoadingDirFreq = true;
  view_.setEnabled(PrControl::DetailPanel, false);
  view_.setEnabled(PrControl::SelectionPanels, false);
  return true;
}

bool ParameterManager::startLoadAddresses(std::string_view startAddressText) {
  const std::optional<std::string> digits = TypedAddressDigits(startAddressText, 4, 16);
  if (DataNumber < 1 || !digits || operationRunning()) return false;
  beginOperation();
  const std::int64_t start = HexFieldValue(*digits).value_or(0);
  AddressCursor = start - 1;
  FirstAddress = start;
  // Registers end at FFFFh.
  LastAddress = std::min<std::int64_t>(AddressCursor + DataNumber, kLastRegister);
  startFigures(kLoadAddressesSlot, static_cast<int>(LastAddress - AddressCursor),
               AddressLoadRequest(SlaveAddress, static_cast<std::uint32_t>(start),
                                  ByteFunction && ParameterRequestsOf(familyCode()).byteLoad));
  LoadingAddresses = true;
  addProgressLine(text(ParamsTexts::kAddressLoading));
  view_.setEnabled(PrControl::DetailPanel, false);
  return true;
}

bool ParameterManager::startUpdate(bool tickedOnly) {
  if (!beginOperation()) return false;
  UpdateTickedOnly = tickedOnly;
  ItemCursor = 0;
  startFigures(kUpdateSlot, static_cast<int>(lineCount(tickedOnly)), singleLoadRequest());
  Updating = true;
  return true;
}

bool ParameterManager::askAndStartUpdate(bool tickedOnly) {
  if (operationRunning()) return false;
  std::size_t edited = 0;
  for (std::size_t at = skipToNextItem(0, tickedOnly); at < list_.list().size();
       at = skipToNextItem(at + 1, tickedOnly)) {
    if (list_.list().at(at).edited) ++edited;
  }
  if (edited > 0 &&
      !view_.confirm(FillText(text(ParamsTexts::kUpdateQuestion), {std::to_string(edited)}))) {
    return false;
  }
  return startUpdate(tickedOnly);
}

bool ParameterManager::startWrite(bool tickedOnly) {
  if (!beginOperation()) return false;
  WriteTickedOnly = tickedOnly;
  Writing = true;
  DeferredItems.clear();
  DeferredHeaderDue = false;
  ItemCursor = 0;
  // Recorded positions are written again later: the lines keep their places meanwhile.
  list_.setLocked(true);
  const WriteCount count = writeCount(tickedOnly);
  startFigures(kWriteSlot, count.steps, singleWriteRequest(), count.requests);
  return true;
}

// ---- The steps of the read operations ----

void ParameterManager::LoadNextParameter() {
  const Family family = familyCode();
  const FamilyParameterRequests& requests = ParameterRequestsOf(family);
  ++IndexCursor;
  std::uint32_t address = 0;
  int lastIndex = 0;
  if (const std::optional<int> last = ranges.lastGroup(family)) {
    if (GroupCursor <= *last && IndexCursor > ranges.GroupMaxPr(family, GroupCursor).value_or(-1)) {
      IndexCursor = 0;
      GroupCursor = nextGroup(GroupCursor);
    }
    if (GroupCursor > *last) {
      completeOperation();
      return;
    }
    address = static_cast<std::uint32_t>(GroupCursor << 8 | IndexCursor);
    lastIndex = ranges.GroupMaxPr(family, GroupCursor).value_or(0);
  } else {
    if (IndexCursor > ranges.MaxPrNumber(family).value_or(-1)) {
      completeOperation();
      return;
    }
    address = static_cast<std::uint32_t>(IndexCursor);
    lastIndex = ranges.MaxPrNumber(family).value_or(0);
  }
  if (const int block = std::min(blockSize(lastIndex), requests.blockLoad); block > 1) {
    // The block's progress lines are written when its answer has come, as a single read's.
    BlockCount = block;
    progress_.countRequests(block);
    sendRequest(RegisterReadRequest(SlaveAddress, address, block), Expect::ParameterBlock);
    return;
  }
  if (SingleReads > 0) --SingleReads;
  addProgressLine(loadingLine(GroupCursor, IndexCursor));
  progress_.countRequests();
  setProgressPosition(progress_.position() + 1);
  sendRequest(requests.load(SlaveAddress, RequestAddressText(requests, address)),
              Expect::Parameter);
}

std::string ParameterManager::loadingLine(int group, int index) const {
  if (ranges.hasGroups(familyCode())) {
    return std::string(text(ParamsTexts::kLoadingPr)) + std::to_string(group) + "-" +
           NumberToText(static_cast<std::uint32_t>(index), 10, 2) + "....";
  }
  return std::string(text(ParamsTexts::kLoadingPr)) + std::to_string(index) + "......";
}

// How many parameters from the cursor up to `lastIndex` one block read may take: one (a single
// read) in the tick pacing, with block reads off and while a failed block is read again.
int ParameterManager::blockSize(int lastIndex) const {
  if (!exchange_.fastPacing() || !BlockReads || SingleReads > 0 || confirmation_.due(clockMs_)) {
    return 1;
  }
  return std::max(lastIndex - IndexCursor + 1, 1);
}

// Every parameter of a good block gets the progress line and the list line a single read gives.
void ParameterManager::placeBlock(const AnswerMessage& message) {
  const Family family = familyCode();
  const int first = IndexCursor;
  for (int n = 0; n < BlockCount; ++n) {
    AnswerMessage one = message;
    const auto at = message.data.begin() + 2 * n;
    one.data.assign(at, at + 2);
    IndexCursor = first + n;
    addProgressLine(loadingLine(GroupCursor, IndexCursor));
    setProgressPosition(progress_.position() + 1);
    appendProgress(text(ParamsTexts::kSucceed));
    list_.placeLoadedEntry(ParameterEntryOf(family, one, static_cast<std::uint32_t>(GroupCursor),
                                            static_cast<std::uint32_t>(IndexCursor)));
    progress_.countPlaced();
  }
  BlockCount = 0;
}

// An exception, a wrong or garbled answer, or none: the block's parameters are read one by one,
// so a drive with holes in its table still gives every parameter it has.
void ParameterManager::readBlockSingly() {
  progress_.countRequests(-BlockCount);
  SingleReads = BlockCount;
  BlockCount = 0;
  --IndexCursor;
}

void ParameterManager::LoadDirFreq() {
  if (progress_.position() > 0) {
    completeOperation();
    return;
  }
  addProgressLine(text(ParamsTexts::kLoadDirFreq));
  progress_.countRequests();
  sendRequest(DirFreqRequest(SlaveAddress), Expect::DirFreq);
  setProgressPosition(progress_.position() + 1);
}

void ParameterManager::LoadNextAddress() {
  if (AddressCursor >= LastAddress) {
    completeOperation();
    return;
  }
  ++AddressCursor;
  const auto address = static_cast<std::uint32_t>(AddressCursor);
  addProgressLine(std::string(text(ParamsTexts::kLoadingAdr)) + NumberToText(address, 16, 4) +
                  "......");
  byteRequest_ = ByteFunction && ParameterRequestsOf(familyCode()).byteLoad;
  progress_.countRequests();
  sendRequest(AddressLoadRequest(SlaveAddress, address, byteRequest_), Expect::Address);
  setProgressPosition(progress_.position() + 1);
}

std::size_t ParameterManager::lineCount(bool tickedOnly) const {
  std::size_t count = 0;
  for (std::size_t at = skipToNextItem(0, tickedOnly); at < list_.list().size();
       at = skipToNextItem(at + 1, tickedOnly)) {
    ++count;
  }
  return count;
}

std::string ParameterManager::singleLoadRequest() const {
  const FamilyParameterRequests& requests = ParameterRequestsOf(familyCode());
  return requests.load(SlaveAddress, RequestAddressText(requests, 0));
}

std::size_t ParameterManager::skipToNextItem(std::size_t from, bool tickedOnly) const {
  const ParameterList& list = list_.list();
  std::size_t at = from;
  while (at < list.size()) {
    const ParameterList::Line& line = list.at(at);
    const bool mine = FamilyOfLine(line.text) == familyCode();
    if (mine && (!tickedOnly || line.ticked)) break;
    ++at;
  }
  return at;
}

void ParameterManager::UpdateNextItem() {
  ItemCursor = skipToNextItem(ItemCursor, UpdateTickedOnly);
  if (ItemCursor >= list_.list().size()) {
    completeOperation();
    return;
  }
  const std::string line = list_.list().at(ItemCursor).text;
  // A line that cannot be read counts as a request too: it is seldom.
  progress_.countRequests();
  setProgressPosition(progress_.position() + 1);
  ++ItemCursor;
  const auto invalid = [&](const std::string& progress) {
    addProgressLine(progress);
    appendProgress(text(ParamsTexts::kInvalidLoad));
  };
  switch (ClassifyEntry(line)) {
    case EntryKind::Direction:
    case EntryKind::Frequency:
      addProgressLine(text(ParamsTexts::kLoadDirFreq));
      sendRequest(DirFreqRequest(SlaveAddress), Expect::DirFreq);
      return;
    case EntryKind::Address: {
      const std::string number = AddressEntryText(line);
      const std::string progress =
          std::string(text(ParamsTexts::kLoadingAdr)) + number.substr(0, 5) + "......";
      const std::optional<std::uint32_t> address = AddressEntryRegister(line);
      if (!address) return invalid(progress);
      AddressCursor = *address;
      byteRequest_ = false;
      addProgressLine(progress);
      sendRequest(AddressLoadRequest(SlaveAddress, *address, false), Expect::Address);
      return;
    }
    case EntryKind::Parameter: {
      const Numbering numbering = NumberingOf(familyCode()).numbering;
      const FamilyParameterRequests& requests = ParameterRequestsOf(familyCode());
      const bool shortDots = numbering == Numbering::Three || numbering == Numbering::Two;
      const std::string progress = std::string(text(ParamsTexts::kLoadingPr)) +
                                   ParameterNumberText(line) + (shortDots ? "......" : "....");
      const std::optional<ParameterKey> key = ReadParameterKey(line);
      if (!key) return invalid(progress);
      GroupCursor = static_cast<int>(key->group);
      IndexCursor = static_cast<int>(key->index);
      addProgressLine(progress);
      sendRequest(requests.load(SlaveAddress, RequestAddressText(requests, key->address)),
                  Expect::Parameter);
      return;
    }
    case EntryKind::Unknown:
      return invalid(line);
  }
}

// ---- Direct writes ----

std::string ParameterManager::editDataNumber(const NumberAsker& ask) {
  std::int32_t number = DataNumber;
  // The question starts from 1 whatever the number was.
  EditSetting(number, {text(ParamsTexts::kDataNumberPrompt), kDataNumberRange, 1}, 0, ask);
  DataNumber = number;
  return std::to_string(DataNumber);
}

std::string ParameterManager::editWriteData(const NumberAsker& ask) {
  const auto maximum = static_cast<std::int32_t>(NumberingOf(familyCode()).contentMaximum);
  return EditSetting(WriteData, {text(ParamsTexts::kContentPrompt), {0, maximum, 0}, WriteData}, 4,
                     ask);
}

std::string ParameterManager::writeDataText() const { return SettingText(WriteData, 4); }

bool ParameterManager::queueAddressWrite(std::string_view typedAddress) {
  if (!PendingCommand.empty()) return false;
  const WriteAddressField& field = WriteAddressFieldOf(familyCode());
  const std::optional<std::string> address =
      TypedAddressDigits(typedAddress, field.width, field.base);
  if (!address || WriteData < 0 ||
      static_cast<std::uint32_t>(WriteData) > NumberingOf(familyCode()).contentMaximum) {
    return false;
  }
  PendingDescription = std::string(text(ParamsTexts::kDataPrefix)) + " " + writeDataText() + " " +
                       text(ParamsTexts::kAddressTarget) + " " + *address +
                       std::string(field.progressEnd);
  PendingCommand = ParameterRequestsOf(familyCode())
                       .write(SlaveAddress, *address, static_cast<std::uint32_t>(WriteData));
  return true;
}

bool ParameterManager::queueArbitraryCommand(const std::string& typed) {
  if (!PendingCommand.empty() || typed.empty()) return false;
  // Framed as the family's own requests are; the memo shows what goes on the line.
  const FramingUnit& framing = FramingOf(familyCode(), commMode(), exchange_.port().carrier());
  const std::string request = framing.typedRequest(TypedLineText(typed));
  const std::optional<Frame> frame = framing.frame(request);
  if (!frame) return false;
  PendingDescription = std::string(text(ParamsTexts::kWriteArbComCaption)) + " " +
                       VisibleLineText(frame->text) + "......";
  PendingCommand = request;
  return true;
}
