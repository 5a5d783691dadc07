#include "line/line_scan.h"

#include <algorithm>
#include <array>

#include "comm/framing.h"
#include "core/hex_text.h"
#include "core/program.h"
#include "core/tick.h"
#include "line/line_texts.h"
#include "monitor/monitor_requests.h"
#include "monitor/status_display.h"

namespace {

// The labels as the status monitor would show them after the answer; the lamps are read from
// the display's modes.
class StatusCapture : public StatusView {
 public:
  void showTx(const std::string&, TxColour) override {}
  void showRx(const std::string&, TxColour) override {}
  void showError(const std::string&) override {}
  void setValue(StatusValue which, const std::string& text) override {
    values[static_cast<std::size_t>(which)] = text;
  }
  void setLamp(Lamp, LampState) override {}
  void showFrequencyCommand(std::uint32_t) override {}
  void showScrollMax(std::uint32_t) override {}
  void showMonitoring(bool) override {}

  std::array<std::string, kStatusValueCount> values;
};

// The request's frame where a check needs it: a Modbus TCP answer names its request by the
// transaction number, which the exchange shows as the frame's hex text.
Bytes CheckedFrame(const std::string& framedText, Carrier carrier) {
  return carrier == Carrier::ModbusTcp ? HexTextToBytes(framedText) : Bytes{};
}

}  // namespace

StatusRecord StatusOfAnswer(Family family, const CheckedAnswer& checked) {
  StatusRecord record;
  if (!checked.isGood()) {
    record.error = checked.verdict.text;
    return record;
  }
  StatusCapture capture;
  StatusDisplay display(capture);
  display.applyIndicatorEnables(family);
  display.decode(family, checked.message);
  record.values = capture.values;
  record.lamps = display.lampModes(family);
  return record;
}

LineScan::LineScan(Program& program, SerialPort& port, LineScanView& view)
    : program_(program),
      view_(view),
      // Probes: no settle after a silent address (it would double a sweep), a late answer told by
      // the slave it names instead; answers end by the windows' rules.
      exchange_(program, port,
                ExchangeOptions{.reading = AnswerReading::LineScan, .policy = kProbingPolicy}) {}

void LineScan::setLine(Family family, ModbusMode mode) {
  if (running_) return;
  exchange_.FamilyCode = family;
  exchange_.CommMode = mode;
}

void LineScan::setFastExchange(std::optional<FastExchangeSettings> settings) {
  if (!running_) exchange_.setFastPacing(settings);
}

void LineScan::setProbeTimeout(int ticks) {
  if (!running_) probeTimeout_ = std::max(1, ticks);
}

std::string LineScan::request(std::int32_t address) const {
  // Family G's status comes one item a request: the first item is enough to hear a drive.
  return StatusRequest(family(), static_cast<std::uint32_t>(address), false, 0);
}

std::int64_t LineScan::unansweredProbeMs() const {
  return exchange_.unansweredMs(request(addresses_.empty() ? 1 : addresses_.front()), probeTimeout_,
                                exchange_.port().settings(), exchange_.CommMode);
}

void LineScan::start(std::vector<std::int32_t> addresses) {
  if (running_) return;
  addresses_ = std::move(addresses);
  next_ = 0;
  done_ = 0;
  found_.clear();
  history_.clear();
  ending_.reset();
  answerCutOff_ = false;
  probeOutstanding_ = false;
  probeMs_ = unansweredProbeMs();
  running_ = true;
  view_.showScanProgress(0, total(), probeMs_ * total());
}

void LineScan::tick() {
  nowMs_ += kTickIntervalMs;
  cycle();
}

void LineScan::advance(std::int64_t nowMs) {
  exchange_.advanceTo(nowMs);
  nowMs_ = std::max(nowMs_, nowMs);
  cycle();
}

void LineScan::cycle() {
  const ExchangeStep step = exchange_.step(probeTimeout_, running_);
  if (step.answer && probeOutstanding_) answerTaken(*step.answer);
  if (step.turn == ExchangeStep::Turn::TimedOut) probeOutstanding_ = false;
  if (step.turn == ExchangeStep::Turn::Start && running_) nextProbe();
}

void LineScan::nextProbe() {
  // What came after the last probe ended is still on hand until the next request goes out.
  answerCutOff_ = exchange_.rxPos() > 0;
  if (next_ >= addresses_.size()) {
    end(ScanEnd::Finished);
    return;
  }
  if (exchange_.begin() != Exchange::Opening::Opened) {
    exchange_.showPortBusy(Pick(LineTexts::kPortBusy, program_.LanguageIndex));
    end(ScanEnd::PortBusy);
    return;
  }
  const std::int32_t address = addresses_[next_++];
  const std::string text = request(address);
  exchange_.send(text);
  probeOutstanding_ = exchange_.awaitingAnswer();
  if (probeOutstanding_) {
    history_.add({Combination{0, 0, address}, text,
                  CheckedFrame(exchange_.framedText(), exchange_.port().carrier()), nowMs_});
  }
  // What is left counts the probe now going out.
  view_.showScanProgress(done_, total(), probeMs_ * (total() - done_));
  ++done_;
}

void LineScan::answerTaken(const Answer& answer) {
  probeOutstanding_ = false;
  const int language = program_.LanguageIndex;
  SentProbe& probe = *history_.current();
  if (CheckAnswer(answer, language).verdict.kind != AnswerVerdict::Kind::Invalid) {
    report(probe, answer, std::nullopt);
    return;
  }
  // Without a checksum a spoilt frame may name any slave: it is nobody's answer.
  if (!FramingOf(answer.family, answer.mode, answer.carrier).answersChecked()) return;
  if (SentProbe* owner = history_.earlierOwner(answer, language)) {
    if (!owner->answered) report(*owner, answer, nowMs_ - owner->sentMs);
    return;
  }
  if (!answerCutOff_) view_.answerInvalid(probe.combination.Address);
}

void LineScan::report(SentProbe& probe, const Answer& answer, std::optional<std::int64_t> lateMs) {
  probe.answered = true;
  Answer asked = answer;
  asked.request = probe.request;
  asked.sent = probe.frame;
  FoundDrive drive;
  drive.address = probe.combination.Address;
  drive.status = StatusOfAnswer(family(), CheckAnswer(asked, program_.LanguageIndex));
  drive.lateMs = lateMs;
  found_.push_back(drive);
  view_.driveFound(drive);
}

void LineScan::end(ScanEnd how) {
  if (!running_) return;
  running_ = false;
  exchange_.abandon();
  probeOutstanding_ = false;
  ending_ = how;
  if (how == ScanEnd::Finished) view_.showScanProgress(done_, total(), 0);
  view_.scanEnded(how);
}
