// The parameter manager's scheduler and the answers: what goes on the line in which turn, what
// comes back, and which reads are confirmed before they make an entry.
#include "params/parameter_manager.h"

#include <algorithm>
#include <utility>

#include "comm/answer.h"
#include "comm/families.h"
#include "comm/framing.h"
#include "core/program.h"
#include "core/tick.h"
#include "params/parameter_requests.h"
#include "params/params_texts.h"

namespace {

// After a sign of a late answer, register reads stay confirmed this many time-out lengths, and at
// least as long as a drive has been seen answering late.
constexpr std::int64_t kLateAnswerHorizonTimeouts = 10;
constexpr std::int64_t kLateAnswerHorizonLeastMs = 5000;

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

bool ParameterManager::operationRunning() const { return operation_ != nullptr; }

// ---- The scheduler ----

void ParameterManager::tick() {
  clockMs_ += kTickIntervalMs;
  round();
}

void ParameterManager::round() {
  if (followUp_ && !operationRunning() && !exchange_.awaitingAnswer()) {
    std::exchange(followUp_, {})();
  }
  const ExchangeStep step = exchange_.step(TimeoutInterval);
  if (step.answer) takeAnswer(*step.answer);
  if (step.turn == ExchangeStep::Turn::TimedOut) timeOut(step.lineLost);
  if (step.turn == ExchangeStep::Turn::Start) idleTick();
}

OperationContext ParameterManager::context() {
  const bool blockReads = exchange_.fastPacing() && BlockReads && !confirmation_.due(clockMs_);
  return {familyCode(), SlaveAddress, program_.LanguageIndex, ranges, blockReads, list_,
          view_,        progress_};
}

void ParameterManager::idleTick() {
  if (StopRequested) {
    StopRequested = false;
    if (!operation_ || !operation_->stop(context())) finishOperation();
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
  if (slot == kPendingCommandSlot) return !pending_.empty();
  return operation_ && operation_->slot() == slot;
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
      pending_ = {};
      return;
    }
    exchange_.showPortBusy(
        text(operation_->writes() ? ParamsTexts::kBusyWriting : ParamsTexts::kBusyLoading));
    finishOperation();
    return;
  }
  progress_.requestTurn(clockMs_);
  if (confirming) {
    confirmation_.sent(*confirming);
    sendRequest(confirming->request, firstRead_);
    return;
  }
  if (slot == kPendingCommandSlot) {
    sendPendingCommand();
  } else {
    const OperationStep step = operation_->step(context());
    if (step.request) sendRequest(*step.request, step.awaited);
    if (step.end == OperationStep::End::Completed) completeOperation();
    if (step.end == OperationStep::End::Stopped) finishOperation();
  }
  // A step that sent nothing (the end of an operation, a skipped or refused line) ends the
  // exchange it opened.
  if (!exchange_.awaitingAnswer()) exchange_.abandon();
}

void ParameterManager::sendRequest(const std::string& request, const Awaited& awaited) {
  awaited_ = {};
  request_ = request;
  // Too long for its frame: the exchange has said so and ended; nothing is awaited.
  if (exchange_.send(request)) awaited_ = awaited;
}

void ParameterManager::sendPendingCommand() {
  const PendingCommand command = std::exchange(pending_, {});
  view_.addProgressLine(command.description);
  sendRequest(command.request, {});
}

// ---- Answers ----

void ParameterManager::takeAnswer(const Answer& answer) {
  const CheckedAnswer checked = CheckAnswer(answer, program_.LanguageIndex);
  const AnswerVerdict& verdict = checked.verdict;
  const Awaited awaited = std::exchange(awaited_, {});
  const bool read = awaited.isRead();
  const bool block = awaited.kind == Awaited::Kind::Block;
  // An answer that fails its check was spoilt on the way, and the next read is confirmed; one of
  // another length is a late answer to an earlier request, with more perhaps to follow, and the
  // read's own answer may still come: reads are confirmed as after a time-out.
  if ((read || block) && verdict.kind == AnswerVerdict::Kind::Invalid) {
    confirmation_.confirmNextRead();
    if (!HasItsRequestsLength(answer)) {
      confirmation_.lateAnswerPossible(clockMs_);
      answerStillDue(awaited);
    }
  }
  if (block) {
    if (operation_) {
      checked.isGood() ? operation_->blockAnswered(context(), checked.message)
                       : operation_->blockFailed(context());
    }
    return;
  }
  if (read && !verdict.isGood()) confirmation_.drop();
  if (awaited.kind == Awaited::Kind::Write && operation_) {
    operation_->writeAnswered(context(), verdict.kind == AnswerVerdict::Kind::Good);
  }
  switch (verdict.kind) {
    case AnswerVerdict::Kind::Good: {
      const std::optional<AnswerMessage> entry =
          read ? confirmedRead(checked.message, awaited) : std::optional(checked.message);
      if (!entry) break;
      view_.appendToProgressLine(text(ParamsTexts::kSucceed));
      if (awaited.kind == Awaited::Kind::Write && awaited.firstPass) progress_.countPlaced();
      if (read) {
        if (operation_ && operation_->keepEntry(awaited.item, *entry, familyCode(), list_.list())) {
          progress_.countPlaced();
        } else {
          PlaceReadEntry(awaited.item, *entry, familyCode(), list_, progress_);
        }
      }
      break;
    }
    case AnswerVerdict::Kind::ErrorAnswer:
      if (IsEtxFamily(familyCode())) {
        // The answer to the reset itself says nothing; any other queues the reset, which goes
        // out before the next step.
        if (!verdict.needsErrorReset) break;
        view_.appendToProgressLine(verdict.text);
        pending_ = {CommErrorResetRequest(SlaveAddress), text(ParamsTexts::kResetLine)};
        JobSlot = kPendingCommandSlot - 1;  // the next turn is the command's
        break;
      }
      view_.appendToProgressLine(verdict.text);
      break;
    case AnswerVerdict::Kind::Invalid:
    case AnswerVerdict::Kind::ModbusException:
      view_.appendToProgressLine(verdict.text);
      break;
  }
}

void ParameterManager::timeOut(const std::string& lineLost) {
  const Awaited awaited = std::exchange(awaited_, {});
  const bool block = awaited.kind == Awaited::Kind::Block;
  // The answer may still come, and be taken for a later read's.
  if (awaited.isRead() || block) {
    confirmation_.lateAnswerPossible(clockMs_);
    answerStillDue(awaited);
  }
  confirmation_.drop();
  if (awaited.kind == Awaited::Kind::Write && operation_)
    operation_->writeAnswered(context(), false);
  // A block that times out is read again one parameter at a time, each saying what it got.
  if (block) {
    if (operation_) operation_->blockFailed(context());
    return;
  }
  // A line that is gone says why rather than that the drive did not answer.
  view_.appendToProgressLine(lineLost.empty() ? text(ParamsTexts::kTimeout) : lineLost);
}

// ---- Confirming reads ----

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
void ParameterManager::answerStillDue(const Awaited& awaited) {
  if (awaited.kind == Awaited::Kind::Block) {
    confirmation_.countUnanswered(awaited.blockCount, clockMs_);
  } else if (const std::optional<int> count = confirmation_.countInFlight()) {
    confirmation_.countUnanswered(*count, clockMs_);
  }
}

std::optional<AnswerMessage> ParameterManager::confirmedRead(const AnswerMessage& message,
                                                             const Awaited& awaited) {
  if (confirmation_.holding()) {
    const AnswerMessage first = confirmation_.first();
    if (confirmation_.agrees(message, clockMs_)) return first;
    view_.appendToProgressLine(text(ParamsTexts::kInvalidAnswer));
    return std::nullopt;
  }
  if (!confirmation_.due(clockMs_)) return message;
  confirmation_.hold(message);
  firstRead_ = awaited;
  firstRequest_ = request_;
  return std::nullopt;
}

// The first read again, in another shape where the family reads registers (see
// ReadConfirmation); nothing while every shape may still be answered late.
std::optional<ConfirmingRead> ParameterManager::confirmingRead() const {
  const ReadItem& item = firstRead_.item;
  // A byte read's answer may carry one byte an item or two: its count tells no shape apart.
  if (!ParameterRequestsOf(familyCode()).readsRegisters ||
      (item.kind == ReadItem::Kind::Address && item.byteFunction)) {
    return ConfirmingRead{firstRequest_, std::nullopt, 0, 0};
  }
  return confirmation_.registerRead(SlaveAddress, firstRequest_, item.span, clockMs_);
}
