#include "comm/exchange.h"

#include <algorithm>
#include <utility>

#include "comm/families.h"
#include "comm/framing.h"
#include "comm/send_frame.h"
#include "comm/tick_pacing.h"
#include "core/program.h"
#include "core/text.h"
#include "core/traffic.h"

namespace {

const Text kLengthOutOfRange = {"The received data have error, the length is out of range!",
                                "接收之資料有誤，長度過長"};
const Text kRequestTooLong = {"The command message is too long!", "命令訊息過長!"};

}  // namespace

Exchange::Exchange(Program& program, SerialPort& port, ExchangeOptions options)
    : program_(program),
      port_(port),
      options_(options),
      rxBuffer_(options.rxBufferSize),
      pacing_(std::make_unique<TickPacing>()) {
  port_.setReceiveHandler([this](const Bytes& bytes) { receive(bytes); });
}

Exchange::~Exchange() {
  port_.setReceiveHandler(nullptr);
  abandon();
}

bool Exchange::holdsExchange() const { return program_.ExchangeBusy.isHeldBy(this); }

const FramingUnit& Exchange::framing() const { return FramingOf(FamilyCode, CommMode, carrier_); }

AnswerEnd Exchange::answerEnd() const {
  const AnswerEnd own = framing().answerEnd();
  if (options_.reading == AnswerReading::AutoDetect && EndsAtCharacter(own)) {
    return DescriptionOf(FamilyCode).probeAnswerEnd;
  }
  return own;
}

void Exchange::setFastPacing(std::optional<FastExchangeSettings> settings) {
  fast_ = settings.has_value();
  pacing_ = MakePacing(settings, port_);
}

std::optional<std::int64_t> Exchange::nextDeadline(int timeoutInterval) const {
  // A complete answer is taken at the next step, and a wait that ran out without a settle ended
  // the exchange: the engine's next request is due then too, not a tick later.
  if (stepDue_ || answerComplete_) return pacing_->nowMs();
  return pacing_->nextDeadline(awaitingAnswer_, settling_, timeoutInterval, kSettleLimit);
}

void Exchange::receive(const Bytes& bytes) {
  if (!bytes.empty()) pacing_->charactersReceived();
  for (std::uint8_t c : bytes) {
    LogTraffic(program_.TrafficMonitorList, TrafficDirection::Received, port_.settings().ComNumber,
               std::string_view(reinterpret_cast<const char*>(&c), 1));
    // A late answer is dropped while the line settles.
    if (settling_) continue;
    // What follows a complete answer is not collected: the port closes on the next step.
    if (answerComplete_) continue;
    // Beyond the buffer nothing is stored; the length rule below starts the buffer again.
    if (rxPos_ >= rxBuffer_.size()) continue;
    collect(c);
  }
  if (rxPos_ >= kLengthLimit) {
    rxPos_ = 0;
    // Continuous noise would otherwise repeat it with every batch, dozens of lines a second.
    if (!lengthReported_) program_.ShowMessageLine(Pick(kLengthOutOfRange, program_.LanguageIndex));
    lengthReported_ = true;
  }
}

void Exchange::collect(std::uint8_t c) {
  rxBuffer_[rxPos_++] = c;
  const AnswerEnd end = answerEnd();
  if (EndsAnswer(end, std::span(rxBuffer_.data(), rxPos_)) ||
      (end == AnswerEnd::QuietTicks && pacing_->completeOnArrival(answerLength()))) {
    complete(rxPos_);
  }
}

// An answer that names neither its register nor its end is read by its length: a piece that
// arrives after a pause is still part of it, and what follows the expected length is not.
AnswerLength Exchange::answerLength() const {
  if (!awaitingAnswer_) return AnswerLength::Unknown;
  const std::optional<std::size_t> expected =
      framing().expectedAnswerLength(request_, std::span(rxBuffer_.data(), rxPos_));
  if (!expected) return AnswerLength::Unknown;
  return rxPos_ >= *expected ? AnswerLength::Reached : AnswerLength::Short;
}

void Exchange::complete(std::size_t length) {
  completed_.assign(rxBuffer_.begin(), rxBuffer_.begin() + static_cast<std::ptrdiff_t>(length));
  answerComplete_ = true;
  rxPos_ = 0;
}

void Exchange::countQuietTick() {
  if (answerEnd() != AnswerEnd::QuietTicks || rxPos_ == 0 || answerComplete_) return;
  if (pacing_->completeWhenQuiet(answerLength())) complete(rxPos_);
}

std::optional<Answer> Exchange::takeAnswer() {
  if (!answerComplete_) return std::nullopt;
  answerComplete_ = false;
  // An answer that no request of this engine waits for is dropped.
  if (!awaitingAnswer_) return std::nullopt;
  endExchange();
  Answer answer = BuildAnswer(completed_, FamilyCode, CommMode, request_, carrier_, sent_);
  // A broken answer may be the first piece of one still on its way, or the rest of a late one:
  // the line settles before the next request, so that nothing of it joins the next answer.
  if (options_.policy.settleAfterIrregularity &&
      framing().check(answer, program_.LanguageIndex).verdict.kind ==
          AnswerVerdict::Kind::Invalid) {
    settleFirst_ = true;
  }
  return answer;
}

ExchangeStep Exchange::step(int timeoutInterval, bool wantsLine) {
  pacing_->stepBegins();
  pendingFailure_.reset();  // its engine had its chance to begin at the step before
  stepDue_ = false;
  ExchangeStep step;
  if (settling_) {
    if (!pacing_->settled(timeoutInterval, kSettleLimit)) {
      step.turn = ExchangeStep::Turn::Waiting;
      return step;
    }
    endExchange();
    // The exchange ends here, as with an answer: a waiting window goes first.
    step.turn = nextTurn(true, wantsLine);
    return step;
  }
  countQuietTick();
  step.answer = takeAnswer();
  switch (countWaitTick(timeoutInterval)) {
    case Wait::Waiting:
      step.turn = ExchangeStep::Turn::Waiting;
      return step;
    case Wait::TimedOut:
      step.turn = ExchangeStep::Turn::TimedOut;
      step.lineLost = port_.lineLost();
      stepDue_ = !settling_;
      return step;
    case Wait::Idle:
      break;
  }
  step.turn = nextTurn(step.answer.has_value(), wantsLine);
  if (step.turn == ExchangeStep::Turn::Start && settleFirst_) {
    settleFirst_ = false;
    const Opening opening = begin();
    if (opening == Opening::Opened) {
      startSettling();
      step.turn = ExchangeStep::Turn::Waiting;
    } else {
      // The engine's own begin() gets this failure and shows its reason.
      pendingFailure_ = opening;
    }
  }
  return step;
}

ExchangeStep::Turn Exchange::nextTurn(bool endedHere, bool wantsLine) {
  using Turn = ExchangeStep::Turn;
  if (!wantsLine) return Turn::Idle;
  const bool othersWaiting = program_.ExchangeBusy.othersWaiting();
  if (endedHere && othersWaiting) {
    pacing_->gaveWay();
    return Turn::GiveWay;
  }
  if (program_.ExchangeBusy.isSet()) {
    program_.ExchangeBusy.noteWaiting(this);
    return Turn::LineBusy;
  }
  if (pacing_->holdsBack(othersWaiting)) return Turn::Turnaround;
  return Turn::Start;
}

Exchange::Wait Exchange::countWaitTick(int timeoutInterval) {
  if (!awaitingAnswer_) return Wait::Idle;
  if (!pacing_->waitOver(timeoutInterval)) return Wait::Waiting;
  const std::string reason = port_.lineLost();
  // A line that is gone has nothing late to say.
  if (options_.policy.settleAfterIrregularity && reason.empty()) {
    startSettling();
  } else {
    endExchange();
  }
  showLineLost(reason);
  return Wait::TimedOut;
}

void Exchange::startSettling() {
  awaitingAnswer_ = false;
  settling_ = true;
  rxPos_ = 0;
  answerComplete_ = false;
  pacing_->settleStarted();
}

Exchange::Opening Exchange::begin() {
  if (pendingFailure_) return *std::exchange(pendingFailure_, std::nullopt);
  if (awaitingAnswer_ || settling_) return Opening::ExchangeBusy;
  if (holdsExchange() && port_.isOpen()) return Opening::Opened;
  if (program_.ExchangeBusy.isSet()) return Opening::ExchangeBusy;
  failure_.clear();
  failureUnreachable_ = false;
  if (!port_.open()) {
    failureUnreachable_ = port_.lineUnreachable();
    return failOpening(Opening::PortBusy, port_.openFailure());
  }
  // A connection the system refused at once (no route to the host) has closed the port again.
  if (!port_.isOpen()) {
    failureUnreachable_ = true;
    return failOpening(Opening::PortBusy, port_.lineLost());
  }
  lostShown_.clear();
  // The port leads to a gateway that cannot carry this family: nothing is sent, and the window
  // stops as at a port it cannot use, saying why.
  carrier_ = port_.carrier();
  std::string refusal = CarrierRefusal(carrier_, FamilyCode, program_.LanguageIndex);
  if (!refusal.empty()) {
    port_.close();
    return failOpening(Opening::PortBusy, std::move(refusal));
  }
  program_.ExchangeBusy.acquire(this);
  return Opening::Opened;
}

Exchange::Opening Exchange::failOpening(Opening opening, std::string reason) {
  failure_ = std::move(reason);
  return opening;
}

void Exchange::showPortBusy(std::string_view busyText) {
  // A server that refused or did not answer is no busy port: its reason says what happened, and
  // only once when the exchange before has just said it.
  if (!failureUnreachable_) program_.ShowMessageLine(std::string(busyText));
  const bool saidAlready = failureUnreachable_ && failure_ == lostShown_;
  if (!failure_.empty() && !saidAlready) program_.ShowMessageLine(failure_);
  lostShown_.clear();
}

void Exchange::showLineLost(const std::string& reason) {
  if (reason.empty()) return;
  program_.ShowMessageLine(reason);
  lostShown_ = reason;
}

bool Exchange::send(std::string_view request) {
  if (!holdsExchange() || awaitingAnswer_ || settling_) return false;
  if (!port_.isOpen()) {
    // The connection broke between opening and sending: the line is let go, with the reason.
    const std::string reason = port_.lineLost();
    abandon();
    showLineLost(reason);
    return false;
  }
  // Nothing of an earlier, unfinished answer may mix into this one.
  rxPos_ = 0;
  answerComplete_ = false;
  lengthReported_ = false;
  port_.discardInput();

  std::optional<Frame> framed =
      SendFrame(request, port_, FamilyCode, CommMode, program_.TrafficMonitorList);
  if (!framed) {
    program_.ShowMessageLine(Pick(kRequestTooLong, program_.LanguageIndex));
    abandon();
    return false;
  }
  request_ = request;
  framedText_ = std::move(framed->text);
  sent_ = std::move(framed->bytes);
  pacing_->requestSent(pacedRequest(sent_.size(), request, CommMode, carrier_));
  awaitingAnswer_ = true;
  return true;
}

PacedRequest Exchange::pacedRequest(std::size_t characters, std::string_view request,
                                    ModbusMode mode, Carrier carrier) const {
  PacedRequest paced{.characters = characters};
  if (options_.reading != AnswerReading::Windows) {
    paced.probeAnswer = FramingOf(FamilyCode, mode, carrier)
                            .expectedAnswerLength(request, {})
                            .value_or(kLengthLimit);
  }
  return paced;
}

std::size_t Exchange::framedCharacters(std::string_view request, ModbusMode mode) const {
  const std::optional<Frame> frame = FrameRequest(request, FamilyCode, mode, port_.carrier());
  return frame ? frame->bytes.size() : request.size();
}

std::int64_t Exchange::unansweredMs(std::string_view request, int timeoutInterval,
                                    const PortSettings& line, ModbusMode mode) const {
  const PacedRequest paced =
      pacedRequest(framedCharacters(request, mode), request, mode, port_.carrier());
  return pacing_->unansweredMs(paced, timeoutInterval, line,
                               options_.policy.settleAfterIrregularity);
}

std::int64_t Exchange::answeredMs(std::string_view request, std::size_t answerCharacters) const {
  return pacing_->answeredMs(framedCharacters(request, CommMode), answerCharacters,
                             port_.settings());
}

void Exchange::abandon() {
  answerComplete_ = false;
  endExchange();
}

void Exchange::endExchange() {
  if (awaitingAnswer_ || holdsExchange()) pacing_->exchangeEnded();
  awaitingAnswer_ = false;
  settling_ = false;
  program_.ExchangeBusy.release(this);
  port_.close();
}
