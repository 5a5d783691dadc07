/*
 * Drives one status monitor engine from the command line. CliEngine applies the line options, and
 * each session hooks the view's end-of-exchange callback before the first tick. Monitor prints one
 * record per status exchange until its count, an interrupt or a stopped monitor. Send queues one
 * request, prints each exchange and finishes once the queue is empty and no answer is awaited.
 */
#include "cli/cli_sessions.h"

#include "cli/escaped_text.h"
#include "core/text.h"

namespace {

// Picked by the language index for a send verdict without error.
constexpr Text kSucceedText = {"Succeed", "成功"};

}  // namespace

// Members are built in declaration order, so program and view exist before monitor takes
// references to them. The port settings are set here, before any tick can open the port.
CliEngine::CliEngine(const LineOptions& line, SerialPort& port, std::ostream& err)
    : sink(err), monitor(program, port, view) {
  program.LanguageIndex = line.languageIndex;
  program.setMessageSink(&sink);
  port.settings() = line.port;
  monitor.setCommunication(line.familyCode, line.commMode);
  monitor.SlaveAddress = line.address;
  monitor.TimeoutInterval = line.timeoutTicks;
  monitor.Broadcast = line.broadcast;
  // Called after the family and mode are set.
  monitor.applyIndicatorEnables();
}

MonitorSession::MonitorSession(const MonitorOptions& options, SerialPort& port, std::ostream& out,
                               std::ostream& err, Clock clock)
    : options_(options),
      out_(out),
      err_(err),
      clock_(std::move(clock)),
      engine_(options.line, port, err),
      writer_(out, options.format, options.line.familyCode) {
  engine_.monitor.MonitorInterval = options.intervalTicks;
  engine_.monitor.resetFrequency(FrequencyControl::kDefault, FrequencyControl::kDefault);
  // The callback captures this, so the session must stay where it was built; CliEngine's copies
  // are deleted.
  engine_.view.onExchangeEnded = [this](bool statusRequest) { exchangeEnded(statusRequest); };
  engine_.monitor.start();
}

void MonitorSession::tick() {
  // Once finished, ticks stop reaching the engine, so no further request goes out.
  if (!finished()) engine_.monitor.tick();
}

bool MonitorSession::finished() const {
  // `!out_` is a failed output stream, such as a closed pipe, which also ends the run.
  return interrupted_ || !engine_.view.monitoring() || !out_ ||
         (options_.count > 0 && records_ >= options_.count);
}

// A monitor that stopped by itself counts as a failure even with no failed exchange.
int MonitorSession::exitStatus() const { return failed_ || !engine_.view.monitoring() ? 1 : 0; }

void MonitorSession::exchangeEnded(bool statusRequest) {
  const std::string& error = engine_.view.error();
  // An error in a non-status exchange also fails the run.
  if (!error.empty()) failed_ = true;
  if (!statusRequest) {
    // Only the reset request of an X/Q error answer goes out between status requests.
    err_ << "tavrel-cli: sent " << EscapeText(engine_.view.tx()) << ", answer "
         << EscapeText(engine_.view.rx()) << (error.empty() ? "" : ": " + error) << "\n";
    return;
  }
  // Stops one more record being written after the count is reached or an interrupt.
  if (finished()) return;
  StatusRecord record;
  record.time = clock_();
  record.values = engine_.view.values();
  record.lamps = engine_.monitor.display().lampModes(engine_.monitor.familyCode());
  record.error = error;
  writer_.write(record);
  ++records_;
}

SendSession::SendSession(const SendOptions& options, SerialPort& port, std::ostream& out,
                         std::ostream& err)
    : out_(out), err_(err), engine_(options.line, port, err) {
  StatusMonitor& monitor = engine_.monitor;
  // Family G carries the frequency command in its run, stop and reset requests; nothing is left
  // for the frequency follow-up to write.
  monitor.resetFrequency(FrequencyControl::kScrollCeiling, options.frequency);
  engine_.view.onExchangeEnded = [this](bool) { exchangeEnded(); };
  const SendAction& action = options.action;
  switch (action.kind) {
    case SendAction::Kind::Standard:
      monitor.pressStandard(action.standard);
      break;
    case SendAction::Kind::G:
      monitor.pressG(action.g);
      break;
    case SendAction::Kind::M:
      monitor.pressM(action.m);
      break;
    case SendAction::Kind::ControlSource:
      monitor.pressControlSource(action.source);
      break;
    case SendAction::Kind::Frequency:
      monitor.queueCommand(
          FrequencyWriteRequest(monitor.familyCode(), monitor.SlaveAddress, options.frequency));
      break;
    case SendAction::Kind::Raw:
      monitor.queueCommand(action.request);
      break;
  }
}

void SendSession::tick() {
  if (finished_) return;
  engine_.monitor.tick();
  // The queue is empty and nothing is awaited: done, or the port would not open (the message has
  // been shown and the command dropped).
  if (!finished_ && engine_.monitor.pendingCommand().empty() && !engine_.monitor.awaitingAnswer()) {
    if (exchanges_ == 0) failed_ = true;
    finished_ = true;
  }
}

void SendSession::exchangeEnded() {
  // Counted before printing so tick sees that at least one exchange took place.
  ++exchanges_;
  const CliStatusView& view = engine_.view;
  const int language = engine_.program.LanguageIndex;
  out_ << "request: " << EscapeText(view.tx()) << "\n"
       << "answer:  " << EscapeText(view.rx()) << "\n"
       << "verdict: " << (view.error().empty() ? Pick(kSucceedText, language) : view.error())
       << "\n";
  out_.flush();
  if (!view.error().empty()) failed_ = true;
}
