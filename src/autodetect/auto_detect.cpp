#include "autodetect/auto_detect.h"

#include <algorithm>

#include "autodetect/autodetect_texts.h"
#include "comm/answer.h"
#include "comm/comm_setting.h"
#include "comm/framing.h"
#include "core/filled_text.h"
#include "core/hex_text.h"
#include "core/program.h"
#include "core/tick.h"

namespace {

std::string Decimal(std::int32_t value) {
  return NumberToText(static_cast<std::uint32_t>(value), 10, 0);
}

std::string_view Entry(std::span<const std::string_view> list, int index) {
  return list[static_cast<std::size_t>(index)];
}

// Only a Modbus TCP answer is checked against the frame that went out (its transaction number),
// and the exchange shows that frame as the hex text of its bytes.
Bytes CheckedFrame(const std::string& framedText, Carrier carrier) {
  return carrier == Carrier::ModbusTcp ? HexTextToBytes(framedText) : Bytes{};
}

}  // namespace

std::vector<std::string> ResultBlock(const DetectResult& result, int languageIndex) {
  using T = AutoDetectTexts;
  std::string address = Pick(T::kAddressLabel, languageIndex) + Decimal(result.address);
  if (!result.answerValid) address += Pick(T::kInvalidMark, languageIndex);
  if (result.lateMs) {
    address += PickFilled(result.fastExchange ? T::kLateMarkFast : T::kLateMarkTick, languageIndex,
                          {std::to_string(*result.lateMs)});
  }
  // On a line the program did not set the entries are only what the setting text carries.
  using Setter = DetectResult::LineSetBy;
  const Text* own = result.lineSetBy == Setter::Gateway        ? &T::kGatewaysOwn
                    : result.lineSetBy == Setter::DeviceServer ? &T::kServersOwn
                                                               : nullptr;
  const std::string baud = own != nullptr ? Pick(*own, languageIndex) : result.baud;
  const std::string protocol = own != nullptr ? Pick(*own, languageIndex) : result.protocol;
  return {Pick(T::kSucceed, languageIndex), Pick(T::kBaudLabel, languageIndex) + baud,
          Pick(T::kProtocolLabel, languageIndex) + protocol, address};
}

AutoDetect::AutoDetect(Program& program, SerialPort& port, AutoDetectView& view)
    : program_(program),
      view_(view),
      // K and W answers end at LF, the others at the ETX rule; RTU by quiet ticks. A sweep of
      // thousands of probes does not settle after each silent one: it would take half as long
      // again. An earlier probe's answer that comes during a later probe is told apart by the
      // slave it names instead (answerTaken).
      exchange_(program, port,
                ExchangeOptions{.reading = AnswerReading::AutoDetect, .policy = kProbingPolicy}),
      family_(&DetectFamilies().front()) {
  exchange_.FamilyCode = family_->family;
  // The view is not built yet: the window shows the counts when it selects its family.
  candidates_ = PrepareCandidates(choice_, *family_);
  cursor_ = CandidateCursor(candidates_);
}

void AutoDetect::selectFamily(Family wanted) {
  if (DetectRunning_) return;
  const DetectFamily* family = FindDetectFamily(wanted);
  if (family == nullptr) return;
  family_ = family;
  exchange_.FamilyCode = family->family;
  choice_.baudIndex = 0;
  choice_.protocolIndex = 0;
  // An address the family cannot have would be probed as it is; it is brought into range.
  if (choice_.address > family->highestAddress) {
    choice_.address = family->highestAddress;
    view_.showAddress(choice_.address);
  }
  prepareCandidates();
}

void AutoDetect::selectPort(std::string_view portName) {
  if (DetectRunning_) return;
  SetPortNumber(exchange_.port().settings(), portName, nullptr);
}

void AutoDetect::selectBaud(int index) {
  if (DetectRunning_) return;
  choice_.baudIndex = std::clamp(index, 0, static_cast<int>(family_->baudList.size()) - 1);
}

void AutoDetect::selectProtocol(int index) {
  if (DetectRunning_) return;
  choice_.protocolIndex = std::clamp(index, 0, static_cast<int>(family_->protocolList.size()) - 1);
}

void AutoDetect::tickBaud(bool ticked) {
  if (DetectRunning_) return;
  choice_.baudTicked = ticked;
  prepareCandidates();
}

void AutoDetect::tickProtocol(bool ticked) {
  if (DetectRunning_) return;
  choice_.protocolTicked = ticked;
  prepareCandidates();
}

void AutoDetect::tickAddress(bool ticked) {
  if (DetectRunning_) return;
  choice_.addressTicked = ticked;
  prepareCandidates();
}

void AutoDetect::setAddressField(std::int32_t address) {
  if (DetectRunning_) return;
  choice_.address = std::clamp(address, 0, family_->highestAddress);
}

void AutoDetect::setStopAtFirst(bool on) {
  if (DetectRunning_) return;
  stopAtFirst_ = on;
}

void AutoDetect::prepareCandidates() {
  candidates_ = PrepareCandidates(choice_, *family_);
  cursor_ = CandidateCursor(candidates_);
  measureDuration();
  view_.showCounts(candidates_.count(), candidates_.count());
  showTimes(0);
}

void AutoDetect::measureDuration() {
  duration_ = DetectDuration(
      candidates_, [this](int baud, int protocol) { return unansweredProbeMs(baud, protocol); });
}

// The time the exchange gives a probe of this pair that nobody answers, on the line it would be
// sent with; the address does not change the request's length.
std::int64_t AutoDetect::unansweredProbeMs(int baudIndex, int protocolIndex) const {
  PortSettings line = exchange_.port().settings();
  ModbusMode mode = exchange_.CommMode;
  SetPortBaud(line, Entry(family_->baudList, baudIndex));
  SetPortProtocol(line, mode, Entry(family_->protocolList, protocolIndex).substr(3), nullptr);
  return exchange_.unansweredMs(family_->probeRequest(candidates_.AddressFirst), ProbeTimeout, line,
                                mode);
}

void AutoDetect::showTimes(int probesDone) {
  const int language = program_.LanguageIndex;
  view_.showTimes(DurationText(duration_.totalMs(), language),
                  DurationText(duration_.remainingMs(probesDone), language));
}

void AutoDetect::start() {
  if (DetectRunning_) return;
  prepareCandidates();
  // A Modbus TCP gateway keeps its own line settings: every baud and protocol would send the
  // same request, so only the addresses are searched, at the entries selected.
  const bool gateway = exchange_.port().carrier() == Carrier::ModbusTcp &&
                       CarrierTakes(Carrier::ModbusTcp, family_->family);
  lineKept_ = false;
  if (gateway) searchAddressesOnly(choice_.baudIndex, choice_.protocolIndex);
  gateway_ = gateway;
  maximum_ = candidates_.count();
  position_ = 0;
  startMs_.reset();
  results_.clear();
  history_.clear();
  answerCutOff_ = false;
  stopReason_ = StopReason::None;
  DetectRunning_ = true;
  view_.showRunning(true);
  view_.showProgress(0, maximum_, 0);
  view_.clearMemos();
  progressLines_ = 0;
  resultLines_ = 0;
  if (gateway)
    addProgressLine(Pick(AutoDetectTexts::kGatewayAddressesOnly, program_.LanguageIndex));
}

void AutoDetect::searchAddressesOnly(int baudIndex, int protocolIndex) {
  DetectChoice addressesOnly = choice_;
  addressesOnly.baudIndex = baudIndex;
  addressesOnly.protocolIndex = protocolIndex;
  addressesOnly.baudTicked = false;
  addressesOnly.protocolTicked = false;
  candidates_ = PrepareCandidates(addressesOnly, *family_);
  cursor_ = CandidateCursor(candidates_);
  measureDuration();
}

// A device server that refused COM port control keeps its line at whatever it is: every baud
// and protocol would probe that one line, and an answer would be credited to each. Once it has
// said so, the search goes over to the addresses alone, at the entries of the last probe. Probes
// that all went out at those entries (the first entries of the search, addresses first) are the
// start of the new search and are not sent again; otherwise it starts again.
bool AutoDetect::keepToTheServersLine() {
  if (lineKept_ || !exchange_.port().keepsOwnLine() ||
      (candidates_.BaudFirst == candidates_.BaudLast &&
       candidates_.ProtocolFirst == candidates_.ProtocolLast)) {
    return false;
  }
  lineKept_ = true;
  const Combination last = cursor_.current();
  const bool probedAtTheseEntries =
      last.BaudIndex == candidates_.BaudFirst && last.ProtocolIndex == candidates_.ProtocolFirst;
  searchAddressesOnly(last.BaudIndex, last.ProtocolIndex);
  maximum_ = candidates_.count();
  if (probedAtTheseEntries) {
    for (int done = 0; done < position_; ++done) cursor_.advance();
  } else {
    position_ = 0;
  }
  view_.showProgress(position_, maximum_, maximum_ > 0 ? position_ * 100 / maximum_ : 0);
  addProgressLine(Pick(AutoDetectTexts::kServerKeepsItsLine, program_.LanguageIndex));
  return true;
}

void AutoDetect::setFastExchange(std::optional<FastExchangeSettings> settings) {
  if (DetectRunning_) return;
  exchange_.setFastPacing(settings);
  prepareCandidates();  // the probes' times follow the pacing
}

void AutoDetect::advance(std::int64_t nowMs) {
  exchange_.advanceTo(nowMs);
  nowMs_ = std::max(nowMs_, nowMs);
  cycle();
}

void AutoDetect::tick() {
  nowMs_ += kTickIntervalMs;
  cycle();
}

void AutoDetect::cycle() {
  // A complete answer ends the exchange; answerTaken decides whose it is. An unanswered probe
  // fails silently after its wait. The next probe goes out when the line is this window's turn;
  // a stopped detection does not ask for it.
  // The run's time counts from its first step, not from a clock that stood while it was idle.
  if (DetectRunning_ && !startMs_) startMs_ = nowMs_;
  const ExchangeStep step = exchange_.step(ProbeTimeout, DetectRunning_);
  if (step.answer && ProbeOutstanding_) answerTaken(*step.answer);
  if (step.turn == ExchangeStep::Turn::TimedOut) ProbeOutstanding_ = false;
  // The first answer may have ended the run.
  if (step.turn == ExchangeStep::Turn::Start && DetectRunning_) nextProbe();
}

void AutoDetect::nextProbe() {
  // The exchange keeps what came after the last probe ended until the next request goes out.
  answerCutOff_ = exchange_.rxPos() > 0;
  keepToTheServersLine();
  CandidateCursor next = cursor_;
  if (!next.advance()) {
    stop(StopReason::Finished);
    return;
  }
  // The port takes its settings when it opens, so the combination is set up first.
  const Combination& c = next.current();
  const std::string_view baud = Entry(family_->baudList, c.BaudIndex);
  const std::string_view protocol = Entry(family_->protocolList, c.ProtocolIndex);
  PortSettings& settings = exchange_.port().settings();
  SetPortBaud(settings, baud);
  SetPortProtocol(settings, exchange_.CommMode, protocol.substr(3), nullptr);
  if (exchange_.begin() != Exchange::Opening::Opened) {
    exchange_.showPortBusy(Pick(AutoDetectTexts::kPortBusy, program_.LanguageIndex));
    stop(StopReason::PortBusy);
    return;
  }
  cursor_ = next;

  ++position_;
  view_.showProgress(position_, maximum_, maximum_ > 0 ? position_ * 100 / maximum_ : 0);
  showTimes(position_ - 1);  // what is left counts the probe now going out
  addProgressLine(std::string(baud) + "--" + std::string(protocol) + "--" + Decimal(c.Address) +
                  "......");
  const std::string request = family_->probeRequest(c.Address);
  exchange_.send(request);
  ProbeOutstanding_ = exchange_.awaitingAnswer();
  if (ProbeOutstanding_) {
    history_.add(
        {c, request, CheckedFrame(exchange_.framedText(), exchange_.port().carrier()), nowMs_});
  }
}

// An answer that fails the probe's check may be an earlier probe's that came after its wait, or
// the rest of one cut off when the last probe ended; neither is a result at this probe.
void AutoDetect::answerTaken(const Answer& answer) {
  ProbeOutstanding_ = false;
  const int language = program_.LanguageIndex;
  SentProbe& probe = *history_.current();
  // A refusal (exception, error answer) is still a drive that understood the line.
  if (CheckAnswer(answer, language).verdict.kind != AnswerVerdict::Kind::Invalid) {
    probe.answered = true;
    report(probe.combination, true, std::nullopt);
    return;
  }
  // Without a checksum a spoilt frame may name any slave: it is nobody's answer.
  if (!FramingOf(answer.family, answer.mode, answer.carrier).answersChecked()) return;
  if (SentProbe* owner = history_.earlierOwner(answer, language)) {
    // A second answer to a probe already listed adds nothing.
    if (owner->answered) return;
    owner->answered = true;
    report(owner->combination, true, nowMs_ - owner->sentMs);
    return;
  }
  if (answerCutOff_) return;
  // Something answered this probe, but not as a drive should: listed and marked.
  report(probe.combination, false, std::nullopt);
}

void AutoDetect::report(const Combination& c, bool valid, std::optional<std::int64_t> lateMs) {
  DetectResult result;
  result.baud = Entry(family_->baudList, c.BaudIndex);
  result.protocol = Entry(family_->protocolList, c.ProtocolIndex);
  result.address = c.Address;
  result.answerValid = valid;
  result.lateMs = lateMs;
  result.fastExchange = exchange_.fastPacing();
  // The server's refusal may come before the search has gone over to its line.
  using Setter = DetectResult::LineSetBy;
  result.lineSetBy = gateway_                          ? Setter::Gateway
                     : exchange_.port().keepsOwnLine() ? Setter::DeviceServer
                                                       : Setter::Program;
  result.family = family_->family;
  // The port still has the probe's settings, which a late answer's probe shares.
  result.settingText =
      FormatCommSetting(exchange_.port().settings(), exchange_.CommMode, family_->family);
  results_.push_back(result);
  view_.resultFound(result);
  for (const std::string& line : ResultBlock(result, program_.LanguageIndex)) addResultLine(line);
  // Something that answered wrongly is no drive found.
  if (stopAtFirst_ && valid) {
    stop(StopReason::FirstAnswer);
    return;
  }
  addProgressLine(Pick(AutoDetectTexts::kContinue, program_.LanguageIndex));
}

void AutoDetect::stop(StopReason reason) {
  if (!DetectRunning_) return;
  DetectRunning_ = false;
  // Gives up a probe in flight; ExchangeBusy is freed only if this window holds it.
  exchange_.abandon();
  ProbeOutstanding_ = false;
  stopReason_ = reason;
  view_.showRunning(false);
  prepareCandidates();
  const int language = program_.LanguageIndex;
  if (resultLines_ == 0) addResultLine(Pick(AutoDetectTexts::kFailed, language));
  addProgressLine(Pick(AutoDetectTexts::kEnd, language));
  // Below the end text: how long the run took and how far it came. A port that would not open
  // has said why instead.
  using T = AutoDetectTexts;
  const Text* took = reason == StopReason::User          ? &T::kTookStoppedByUser
                     : reason == StopReason::FirstAnswer ? &T::kTookStoppedAtFirst
                     : reason == StopReason::Finished    ? &T::kTookFinished
                                                         : nullptr;
  if (took != nullptr) {
    addProgressLine(PickFilled(*took, language,
                               {std::to_string(position_), std::to_string(maximum_),
                                ElapsedText(nowMs_ - startMs_.value_or(nowMs_), language)}));
  }
  // The counts tell what this run left, until a choice is changed.
  view_.showCounts(maximum_, maximum_ - position_);
  view_.showTimes(DurationText(duration_.totalMs(), language), "");
}

void AutoDetect::addProgressLine(const std::string& line) {
  // The memo keeps its first line and drops the oldest after it.
  if (progressLines_ > kProgressLineLimit) {
    view_.deleteProgressLine(1);
    --progressLines_;
  }
  view_.addProgressLine(line);
  ++progressLines_;
}

void AutoDetect::addResultLine(const std::string& line) {
  view_.addResultLine(line);
  ++resultLines_;
}
