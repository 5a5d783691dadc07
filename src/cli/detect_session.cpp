#include "cli/detect_session.h"

#include "autodetect/autodetect_texts.h"
#include "core/filled_text.h"

void CliDetectView::showProgress(int position, int maximum, int) {
  counter_ = "[" + std::to_string(position) + "/" + std::to_string(maximum) + "] ";
}

void CliDetectView::addProgressLine(const std::string& line) {
  err_ << "tavrel-cli: " << counter_ << line;
  // A probe's line ends with the time the rest of the run may take.
  if (!counter_.empty() && !rest_.empty()) {
    err_ << " " << PickFilled(AutoDetectTexts::kTimeLeft, options_.languageIndex, {rest_});
  }
  err_ << "\n";
  counter_.clear();
}

void CliDetectView::addResultLine(const std::string& line) {
  // Result blocks are printed whole by resultFound, which comes first; the one other line is the
  // failure text.
  if (results_ == 0) err_ << "tavrel-cli: " << line << "\n";
}

void CliDetectView::resultFound(const DetectResult& result) {
  ++results_;
  if (options_.format == DetectOptions::Format::Json) {
    // The entries come from the program's own lists: digits, letters, commas, parentheses. No
    // baud rate or protocol is claimed for a line the program did not set.
    if (result.lineSetBy != DetectResult::LineSetBy::Program) {
      out_ << "{\"baud\":null,\"protocol\":null";
    } else {
      out_ << "{\"baud\":" << result.baud << ",\"protocol\":\"" << result.protocol << "\"";
    }
    out_ << ",\"setting\":\"" << result.settingText << "\",\"address\":" << result.address
         << ",\"answerValid\":" << (result.answerValid ? "true" : "false");
    if (result.lateMs) out_ << ",\"lateMs\":" << *result.lateMs;
    out_ << "}\n";
  } else {
    for (const std::string& line : ResultBlock(result, options_.languageIndex))
      out_ << line << "\n";
    // Ready to paste into the next command.
    out_ << "--setting \"" << result.settingText << "\" --address " << result.address << "\n";
  }
  out_.flush();
}

DetectSession::DetectSession(const DetectOptions& options, SerialPort& port, std::ostream& out,
                             std::ostream& err)
    : options_(options), sink_(err), view_(options_, out, err), engine_(program_, port, view_) {
  program_.LanguageIndex = options_.languageIndex;
  program_.setMessageSink(&sink_);
  // The window's controls, set in the order a user would set them.
  engine_.selectFamily(options_.familyCode);
  engine_.selectPort(options_.portName);
  engine_.selectBaud(options_.choice.baudIndex);
  engine_.selectProtocol(options_.choice.protocolIndex);
  engine_.setAddressField(options_.choice.address);
  engine_.tickBaud(options_.choice.baudTicked);
  engine_.tickProtocol(options_.choice.protocolTicked);
  engine_.tickAddress(options_.choice.addressTicked);
  if (options_.fast) {
    FastExchangeSettings settings;
    if (options_.replyAllowanceMs) settings.replyAllowanceMs = *options_.replyAllowanceMs;
    engine_.setFastExchange(settings);
  }
  engine_.setStopAtFirst(options_.first);
  engine_.start();
}

void DetectSession::tick() {
  if (!finished()) engine_.tick();
}

void DetectSession::advance(std::int64_t nowMs) {
  if (!finished()) engine_.advance(nowMs);
}

int DetectSession::exitStatus() const {
  if (engine_.stopReason() == AutoDetect::StopReason::PortBusy) return 2;
  return engine_.resultCount() > 0 ? 0 : 1;
}
