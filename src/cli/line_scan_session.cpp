/*
 * Presents a line scan on the command line and builds the engine that runs it. CliScanView
 * receives the engine's callbacks: progress goes to standard error, and each found drive goes to
 * standard output as a text line or a JSON object. Before it writes a found drive, an invalid
 * answer or the closing summary, it erases any progress line shown on the terminal, so the two
 * never share a line. LineScanSession copies the options, applies them to the program, port and
 * engine, and starts the scan in its constructor. exitStatus turns how the scan ended into 0, 1 or
 * 2.
 */
#include "cli/line_scan_session.h"

#include "autodetect/detect_duration.h"
#include "cli/status_record.h"

// Kept for scanEnded's summary, which has no counts of its own.
void CliScanView::showScanProgress(int done, int total, std::int64_t remainingMs) {
  done_ = done;
  total_ = total;
  const std::string text = "[" + std::to_string(done) + "/" + std::to_string(total) + "] " +
                           DurationText(remainingMs, options_.line.languageIndex);
  // On a terminal the carriage return goes back to the line's start, and the escape clears
  // whatever a longer earlier text left behind; counterShown_ marks that there is a line to erase.
  if (counter_ != nullptr) {
    *counter_ << "\rtavrel-cli: " << text << "\x1b[K";
    counter_->flush();
    counterShown_ = true;
    return;
  }
  // Buckets of a tenth: 37 of 120 gives 370/120 = 3, printed only when the bucket changes;
  // shownTenth_ starts at -1, so the first call always prints, and a total of 0 counts as bucket
  // 10.
  const int tenth = total > 0 ? done * 10 / total : 10;
  if (tenth == shownTenth_) return;
  shownTenth_ = tenth;
  err_ << "tavrel-cli: " << text << "\n";
}

void CliScanView::clearCounter() {
  // counterShown_ is set only after a write through counter_, so counter_ is non-null here.
  if (!counterShown_) return;
  *counter_ << "\r\x1b[K";
  counter_->flush();
  counterShown_ = false;
}

void CliScanView::driveFound(const FoundDrive& drive) {
  clearCounter();
  const Family family = options_.line.familyCode;
  if (options_.format == LineScanOptions::Format::Json) {
    out_ << "{\"address\":" << drive.address;
    if (drive.lateMs) out_ << ",\"lateMs\":" << *drive.lateMs;
    WriteStatusJsonMembers(out_, family, drive.status);
    out_ << "}\n";
  } else {
    out_ << drive.address;
    WriteStatusTextWords(out_, family, drive.status);
    if (drive.lateMs) out_ << " (answered late, " << *drive.lateMs << " ms)";
    out_ << "\n";
  }
  // Flushed so each drive shows as it answers, even when standard output is a pipe.
  out_.flush();
}

void CliScanView::answerInvalid(std::int32_t address) {
  clearCounter();
  err_ << "tavrel-cli: address " << address << ": answer invalid (no drive listed)\n";
}

void CliScanView::scanEnded(ScanEnd end) {
  clearCounter();
  err_ << "tavrel-cli: " << done_ << " of " << total_ << " addresses probed"
       << (end == ScanEnd::User ? " (interrupted)" : "") << "\n";
}

LineScanSession::LineScanSession(const LineScanOptions& options, SerialPort& port,
                                 std::ostream& out, std::ostream& err)
    : options_(options), sink_(err), view_(options_, out, err), engine_(program_, port, view_) {
  const LineOptions& line = options_.line;
  program_.LanguageIndex = line.languageIndex;
  program_.setMessageSink(&sink_);
  port.settings() = line.port;
  engine_.setLine(line.familyCode, line.commMode);
  engine_.setProbeTimeout(line.timeoutTicks);
  // The reply allowance replaces the default only when one was given.
  if (options_.fast) {
    FastExchangeSettings settings;
    if (options_.replyAllowanceMs) settings.replyAllowanceMs = *options_.replyAllowanceMs;
    engine_.setFastExchange(settings);
  }
  // Started last, once every setting above is in place.
  engine_.start(options_.addresses);
}

int LineScanSession::exitStatus() const {
  // A busy port is checked first, so it gives 2 whatever was found; an interrupted scan with no
  // drive gives 1.
  if (engine_.ending() == ScanEnd::PortBusy) return 2;
  return engine_.found().empty() ? 1 : 0;
}
