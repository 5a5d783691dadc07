#include "monitor/status_monitor.h"

#include <utility>

#include "comm/answer.h"
#include "comm/families.h"
#include "comm/framing.h"
#include "comm/framing_parts.h"
#include "core/program.h"
#include "monitor/monitor_texts.h"

namespace {

// Ticks counted between two lamp refreshes: the refresh comes on every sixth tick.
constexpr int kTicksBetweenLampRefreshes = 5;

}  // namespace

StatusMonitor::StatusMonitor(Program& program, SerialPort& port, StatusView& view)
    : program_(program),
      view_(view),
      exchange_(program, port, ExchangeOptions{.rxBufferSize = 82}),
      display_(view) {}

void StatusMonitor::setCommunication(Family familyCode, ModbusMode commMode) {
  unconfirmed_.reset();
  exchange_.FamilyCode = familyCode;
  exchange_.CommMode = commMode;
}

void StatusMonitor::tick() {
  // An answer that is complete ends the exchange and is shown.
  const ExchangeStep step = exchange_.step(TimeoutInterval);
  if (step.answer) completeAnswer(*step.answer);

  // The lamp refresh, which makes blinking lamps blink.
  if (BlinkTicks_ < kTicksBetweenLampRefreshes) {
    ++BlinkTicks_;
  } else {
    BlinkTicks_ = 0;
    display_.refreshLamps(familyCode());
  }

  // The frequency follow-up; family G has no frequency write and only takes note of the value.
  if (frequency_.followUpDue() && PendingCommand_.empty()) {
    queueCommand(FrequencyWriteRequest(familyCode(), SlaveAddress, frequency_.FrequencyCommand));
    frequency_.markQueued();
  }

  // The interval count; it waits at the interval while a status request is still unanswered.
  if (monitoring_) {
    if (MonitorTickCount_ < MonitorInterval) {
      ++MonitorTickCount_;
    } else if (!StatusDue_) {
      StatusDue_ = true;
      MonitorTickCount_ = 0;
    }
  }

  // The time-out of the answer awaited, or the next exchange when the line is this window's turn.
  if (step.turn == ExchangeStep::Turn::TimedOut) timeOut();
  if (step.turn == ExchangeStep::Turn::Start) dispatch();
}

void StatusMonitor::completeAnswer(const Answer& answer) {
  view_.showRx(answer.AnswerText, txColour_);
  const CheckedAnswer checked = CheckAnswer(answer, program_.LanguageIndex);
  const AnswerVerdict& verdict = checked.verdict;
  const bool status = StatusOutstanding_;
  StatusOutstanding_ = false;
  StatusDue_ = false;
  if (!verdict.isGood()) {
    // An answer spoilt on the way says nothing of the drive: a first read taken before still
    // waits for a good answer to confirm it. A drive's own refusal ends the pair.
    if (verdict.kind != AnswerVerdict::Kind::Invalid) unconfirmed_.reset();
    view_.showError(verdict.text);
    if (verdict.needsErrorReset) {
      // The drive's communication error is cleared on the next command turn, after a status
      // request that is due.
      DispatchTurn_ = kCommandTurn;
      PendingCommand_ = CommErrorResetRequest(SlaveAddress);
    }
  } else if (status && confirmsStatus() && !unconfirmed_) {
    // The first of two reads: the confirming one is due at once, and nothing is shown or
    // recorded before it.
    unconfirmed_ = answer.AnswerText;
    StatusDue_ = true;
    return;
  } else if (status) {
    // Without a first read to confirm (a framing with a checksum) the answer stands alone.
    const bool confirmed = !unconfirmed_ || *unconfirmed_ == answer.AnswerText;
    unconfirmed_.reset();
    if (confirmed) {
      display_.decode(familyCode(), checked.message);
    } else {
      view_.showError(InvalidAnswer(program_.LanguageIndex).verdict.text);
    }
  }
  view_.exchangeEnded(status);
}

void StatusMonitor::timeOut() {
  unconfirmed_.reset();
  view_.showError(Pick(kTimeoutText, program_.LanguageIndex));
  const bool status = StatusOutstanding_;
  StatusOutstanding_ = false;
  StatusDue_ = false;
  view_.exchangeEnded(status);
}

void StatusMonitor::dispatch() {
  DispatchTurn_ = DispatchTurn_ >= kCommandTurn ? kStatusTurn : DispatchTurn_ + 1;
  if (DispatchTurn_ == kStatusTurn && StatusDue_) {
    sendStatusRequest();
    return;
  }
  if (DispatchTurn_ == kStatusTurn) DispatchTurn_ = kCommandTurn;
  if (!PendingCommand_.empty()) sendPendingCommand();
}

void StatusMonitor::sendStatusRequest() {
  if (exchange_.begin() != Exchange::Opening::Opened) {
    exchange_.showPortBusy(Pick(kPortBusyStatusText, program_.LanguageIndex));
    stop();
    return;
  }
  StatusOutstanding_ = true;
  // Family G asks for one item at a time, in the rotation that all its monitors share; a
  // confirming read asks for its item again.
  if (StatusAsksOneItem(familyCode()) && !unconfirmed_) {
    confirmedItem_ = program_.GItemIndex = NextGItem(program_.GItemIndex);
  }
  const int item = StatusAsksOneItem(familyCode()) ? confirmedItem_ : 0;
  SendRequest(StatusRequest(familyCode(), SlaveAddress, Broadcast, item));
}

bool StatusMonitor::confirmsStatus() const {
  return !FramingOf(familyCode(), commMode(), exchange_.port().carrier()).answersChecked();
}

void StatusMonitor::sendPendingCommand() {
  const std::string request = std::move(PendingCommand_);
  PendingCommand_.clear();
  if (exchange_.begin() != Exchange::Opening::Opened) {
    exchange_.showPortBusy(Pick(kPortBusyCommandText, program_.LanguageIndex));
    return;
  }
  SendRequest(request);
}

void StatusMonitor::SendRequest(const std::string& request) {
  view_.showError("");
  view_.showRx("", txColour_);
  txColour_ = txColour_ == TxColour::Blue ? TxColour::Black : TxColour::Blue;
  if (!exchange_.send(request)) {
    // Too long for its frame: the exchange has said so and ended; nothing is awaited.
    StatusOutstanding_ = false;
    return;
  }
  view_.showTx(exchange_.framedText(), txColour_);
}

void StatusMonitor::start() {
  unconfirmed_.reset();  // a read from before the stop confirms nothing now
  MonitorTickCount_ = MonitorInterval;
  monitoring_ = true;
  view_.showMonitoring(true);
}

void StatusMonitor::stop() {
  // An answer still in flight is awaited; its exchange ends at completion or time-out.
  monitoring_ = false;
  StatusDue_ = false;
  view_.showMonitoring(false);
}

bool StatusMonitor::queueCommand(const std::string& request) {
  if (request.empty() || !PendingCommand_.empty()) return false;
  PendingCommand_ = request;
  return true;
}

void StatusMonitor::pressStandard(StandardCommand command) {
  queueCommand(StandardCommandRequest(command, SlaveAddress));
}

void StatusMonitor::pressG(GCommand command) {
  queueCommand(GCommandRequest(command, routing(), frequency_.FrequencyCommand));
}

void StatusMonitor::pressM(MCommand command) {
  queueCommand(MCommandRequest(command, SlaveAddress));
}

void StatusMonitor::pressControlSource(ControlSource which) {
  queueCommand(ControlSourceRequest(familyCode(), which, routing()));
}

bool StatusMonitor::setFrequencyCommand(std::int64_t value) {
  if (!frequency_.SetFrequencyCommand(value)) return false;
  view_.showFrequencyCommand(frequency_.FrequencyCommand);
  return true;
}

bool StatusMonitor::setScrollMax(std::int64_t value) {
  if (!frequency_.SetScrollMax(value)) return false;
  view_.showScrollMax(frequency_.ScrollMax);
  return true;
}

void StatusMonitor::enterFrequency(std::int64_t value) {
  setFrequencyCommand(value);
  // Queued here and, the value still differing from the last follow-up, once more by the
  // follow-up after this one has gone out.
  if (!DescriptionOf(familyCode()).writesEnteredFrequency) return;
  queueCommand(FrequencyWriteRequest(familyCode(), SlaveAddress, frequency_.FrequencyCommand));
}

void StatusMonitor::resetFrequency(std::uint32_t scrollMax, std::uint32_t frequencyCommand) {
  // The command never exceeds the maximum on the way: a lower maximum waits for the command.
  if (scrollMax < frequency_.FrequencyCommand) {
    setFrequencyCommand(frequencyCommand);
    setScrollMax(scrollMax);
  } else {
    setScrollMax(scrollMax);
    setFrequencyCommand(frequencyCommand);
  }
  frequency_.markQueued();
}
