#include "comm/exchange.h"

#include <algorithm>

#include "comm/families.h"
#include "comm/framing.h"
#include "comm/send_frame.h"
#include "core/program.h"
#include "core/text.h"
#include "core/traffic.h"

namespace {

const Text kLengthOutOfRange = {"The received data have error, the length is out of range!",
                                "接收之資料有誤，長度過長"};
const Text kRequestTooLong = {"The command message is too long!", "命令訊息過長!"};

}  // namespace

Exchange::Exchange(Program& program, SerialPort& port, ExchangeOptions options)
    : program_(program), port_(port), options_(options), rxBuffer_(options.rxBufferSize) {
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
  if (settings) {
    pacing_.emplace(*settings, port_.settings());
  } else {
    pacing_.reset();
  }
}

void Exchange::advanceTo(std::int64_t nowMs) {
  if (pacing_) pacing_->advanceTo(nowMs);
}

std::optional<std::int64_t> Exchange::nextDeadline(int timeoutInterval) const {
  if (!pacing_) return std::nullopt;
  return pacing_->nextDeadline(awaitingAnswer_, settling_, timeoutInterval, kSettleLimit);
}

void Exchange::receive(const Bytes& bytes) {
  if (pacing_ && !bytes.empty()) pacing_->charactersReceived();
  if (settling_ && !bytes.empty()) heardWhileSettling_ = true;
  for (std::uint8_t c : bytes) {
    LogTraffic(program_.TrafficMonitorList, TrafficDirection::Received, port_.settings().ComNumber,
               std::string_view(reinterpret_cast<const char*>(&c), 1));
    // A late answer is dropped while the line settles.
    if (settling_) continue;
    // What follows a complete answer is not collected: the port closes on the next tick.
    if (answerComplete_) continue;
    // Beyond the buffer nothing is stored; the length rule below starts the buffer again.
    if (rxPos_ >= rxBuffer_.size()) continue;
    collect(c);
  }
  if (rxPos_ >= kLengthLimit) {
    rxPos_ = 0;
    quietTicks_ = 0;
    // Continuous noise would otherwise repeat it with every batch, dozens of lines a second.
    if (!lengthReported_) program_.ShowMessageLine(Pick(kLengthOutOfRange, program_.LanguageIndex));
    lengthReported_ = true;
  }
}

void Exchange::collect(std::uint8_t c) {
  rxBuffer_[rxPos_++] = c;
  quietTicks_ = 0;
  if (EndsAnswer(answerEnd(), std::span(rxBuffer_.data(), rxPos_)) || completeByLength()) {
    complete(rxPos_);
  }
}

// Fast exchange does not wait for quiet to end a binary answer: it ends when it is as long as its
// request expects and passes the check, and only an answer that does not falls back to the gap.
bool Exchange::completeByLength() const {
  if (!pacing_ || !awaitingAnswer_ || answerEnd() != AnswerEnd::QuietTicks) return false;
  const FramingUnit& unit = framing();
  const std::span<const std::uint8_t> received(rxBuffer_.data(), rxPos_);
  const std::optional<std::size_t> expected = unit.expectedAnswerLength(request_, received);
  if (!expected || *expected != rxPos_) return false;
  const Answer answer = BuildAnswer(Bytes(received.begin(), received.end()), FamilyCode, CommMode,
                                    request_, carrier_, sent_);
  return unit.check(answer, program_.LanguageIndex).verdict.kind != AnswerVerdict::Kind::Invalid;
}

void Exchange::complete(std::size_t length) {
  completed_.assign(rxBuffer_.begin(), rxBuffer_.begin() + static_cast<std::ptrdiff_t>(length));
  answerComplete_ = true;
  rxPos_ = 0;
  quietTicks_ = 0;
}

void Exchange::countQuietTick() {
  if (answerEnd() != AnswerEnd::QuietTicks || rxPos_ == 0 || answerComplete_) return;
  if (pacing_) {
    if (pacing_->quietGapOver()) complete(rxPos_);
    return;
  }
  if (++quietTicks_ >= kQuietTicksEndingAnswer) complete(rxPos_);
}

std::optional<Answer> Exchange::takeAnswer() {
  if (!answerComplete_) return std::nullopt;
  answerComplete_ = false;
  // An answer that no request of this engine waits for is dropped.
  if (!awaitingAnswer_) return std::nullopt;
  endExchange();
  return BuildAnswer(completed_, FamilyCode, CommMode, request_, carrier_, sent_);
}

ExchangeStep Exchange::step(int timeoutInterval, bool wantsLine) {
  ExchangeStep step;
  if (settling_) {
    if (!settled(timeoutInterval)) {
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
      return step;
    case Wait::Idle:
      break;
  }
  step.turn = nextTurn(step.answer.has_value(), wantsLine);
  if (step.turn == ExchangeStep::Turn::Start && settleFirst_ && begin() == Opening::Opened) {
    settleFirst_ = false;
    startSettling();
    step.turn = ExchangeStep::Turn::Waiting;
  }
  return step;
}

ExchangeStep::Turn Exchange::nextTurn(bool endedHere, bool wantsLine) {
  using Turn = ExchangeStep::Turn;
  if (!wantsLine) return Turn::Idle;
  if (endedHere && program_.ExchangeBusy.othersWaiting()) {
    // Fast exchange leaves the waiting window one of its ticks to take the line.
    if (pacing_) pacing_->gaveWay();
    return Turn::GiveWay;
  }
  if (program_.ExchangeBusy.isSet()) {
    program_.ExchangeBusy.noteWaiting(this);
    return Turn::LineBusy;
  }
  if (pacing_ && pacing_->givingWay() && program_.ExchangeBusy.othersWaiting()) {
    return Turn::GiveWay;
  }
  if (pacing_ && !pacing_->turnaroundOver()) return Turn::Turnaround;
  return Turn::Start;
}

Exchange::Wait Exchange::countWaitTick(int timeoutInterval) {
  if (!awaitingAnswer_) {
    timeoutCount_ = 0;
    return Wait::Idle;
  }
  if (pacing_ ? !pacing_->waitOver(timeoutInterval) : timeoutCount_ < timeoutInterval) {
    ++timeoutCount_;
    return Wait::Waiting;
  }
  timeoutCount_ = 0;
  const std::string reason = port_.lineLost();
  // A line that is gone has nothing late to say.
  if (options_.settlesAfterTimeout && reason.empty()) {
    startSettling();
  } else {
    endExchange();
  }
  if (!reason.empty()) program_.ShowMessageLine(reason);
  return Wait::TimedOut;
}

void Exchange::startSettling() {
  awaitingAnswer_ = false;
  settling_ = true;
  heardWhileSettling_ = false;
  quietSettleTicks_ = 0;
  settleTicks_ = 0;
  rxPos_ = 0;
  answerComplete_ = false;
  if (pacing_) pacing_->settleStarted();
}

bool Exchange::settled(int timeoutInterval) {
  if (pacing_) return pacing_->settled(timeoutInterval, kSettleLimit);
  const int quietTicks = std::max(timeoutInterval, 1);
  ++settleTicks_;
  quietSettleTicks_ = heardWhileSettling_ ? 0 : quietSettleTicks_ + 1;
  heardWhileSettling_ = false;
  return quietSettleTicks_ >= quietTicks || settleTicks_ >= quietTicks * kSettleLimit;
}

Exchange::Opening Exchange::begin() {
  if (awaitingAnswer_ || settling_) return Opening::ExchangeBusy;
  if (holdsExchange() && port_.isOpen()) return Opening::Opened;
  if (program_.ExchangeBusy.isSet()) return Opening::ExchangeBusy;
  refusal_.clear();
  if (!port_.open()) return Opening::PortBusy;
  // The port leads to a gateway that cannot carry this family: nothing is sent, and the window
  // stops as at a port it cannot use, saying why.
  carrier_ = port_.carrier();
  refusal_ = CarrierRefusal(carrier_, FamilyCode, program_.LanguageIndex);
  if (!refusal_.empty()) {
    port_.close();
    return Opening::PortBusy;
  }
  program_.ExchangeBusy.acquire(this);
  return Opening::Opened;
}

void Exchange::showPortBusy(std::string_view busyText) {
  program_.ShowMessageLine(std::string(busyText));
  const std::string reason = refusal_.empty() ? port_.openFailure() : refusal_;
  if (!reason.empty()) program_.ShowMessageLine(reason);
}

bool Exchange::send(std::string_view request) {
  if (!holdsExchange() || !port_.isOpen() || awaitingAnswer_ || settling_) return false;
  // Nothing of an earlier, unfinished answer may mix into this one.
  rxPos_ = 0;
  quietTicks_ = 0;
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
  if (pacing_) {
    pacing_->requestSent(sent_.size(), longestAnswer(request, CommMode, carrier_));
  }
  awaitingAnswer_ = true;
  timeoutCount_ = 0;
  return true;
}

std::optional<std::size_t> Exchange::longestAnswer(std::string_view request, ModbusMode mode,
                                                   Carrier carrier) const {
  if (options_.reading != AnswerReading::AutoDetect) return std::nullopt;
  return FramingOf(FamilyCode, mode, carrier)
      .expectedAnswerLength(request, {})
      .value_or(kLengthLimit);
}

std::int64_t Exchange::unansweredMs(std::string_view request, int timeoutInterval,
                                    const PortSettings& line, ModbusMode mode) const {
  const bool settles = options_.settlesAfterTimeout;
  if (!pacing_) {
    // The settle's quiet ticks start after the time-out's own.
    const int settleTicks = settles ? std::max(timeoutInterval, 1) - 1 : 0;
    return std::int64_t{timeoutInterval + 2 + settleTicks} * kTickIntervalMs;
  }
  const Carrier carrier = port_.carrier();
  const std::optional<Frame> frame = FrameRequest(request, FamilyCode, mode, carrier);
  const std::size_t characters = frame ? frame->bytes.size() : request.size();
  return pacing_->unansweredMs(characters, longestAnswer(request, mode, carrier), timeoutInterval,
                               line, settles);
}

void Exchange::abandon() {
  answerComplete_ = false;
  timeoutCount_ = 0;
  endExchange();
}

void Exchange::endExchange() {
  if (pacing_ && (awaitingAnswer_ || holdsExchange())) pacing_->exchangeEnded();
  awaitingAnswer_ = false;
  settling_ = false;
  program_.ExchangeBusy.release(this);
  port_.close();
}
