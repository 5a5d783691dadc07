#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "autodetect/probe_history.h"
#include "comm/exchange.h"
#include "line/line_scan_view.h"

class Program;

// Finds the drives on a line: sends the family's status request to each address of a list, one
// at a time, at the line's setting, and reports every address whose drive answers. Driven like
// the other engines: tick() every 100 ms, or advance(nowMs) in fast exchange, and the port's
// receive events. A silent address costs the probe's wait (in fast exchange the wire times and
// the reply allowance) and the line does not settle after it; an answer that comes after its
// probe's wait is credited to the probe of the slave it names (ProbeHistory), never to the
// address being probed when it came, and is dropped where it names none of the recent probes.
class LineScan {
 public:
  static constexpr int kDefaultProbeTimeout = 5;  // ticks a probe waits at the tick pacing

  LineScan(Program& program, SerialPort& port, LineScanView& view);

  // The line: the family and mode of the setting; baud and format are the port's settings.
  // Ignored while running.
  void setLine(Family family, ModbusMode mode);
  void setFastExchange(std::optional<FastExchangeSettings> settings);
  void setProbeTimeout(int ticks);

  void start(std::vector<std::int32_t> addresses);
  // Stop: the probe in flight is given up; what was found stands.
  void stop() { end(ScanEnd::User); }

  void tick();
  void advance(std::int64_t nowMs);
  void receive(const Bytes& bytes) { exchange_.receive(bytes); }
  std::optional<std::int64_t> nextDeadline() const { return exchange_.nextDeadline(probeTimeout_); }

  bool running() const { return running_; }
  bool fastExchange() const { return exchange_.fastPacing(); }
  Family family() const { return exchange_.FamilyCode; }
  int done() const { return done_; }
  int total() const { return static_cast<int>(addresses_.size()); }
  const std::vector<FoundDrive>& found() const { return found_; }
  std::optional<ScanEnd> ending() const { return ending_; }
  // The longest one unanswered probe keeps the line, by the pacing's arithmetic.
  std::int64_t unansweredProbeMs() const;

 private:
  void cycle();
  void nextProbe();
  void answerTaken(const Answer& answer);
  void report(SentProbe& probe, const Answer& answer, std::optional<std::int64_t> lateMs);
  void end(ScanEnd how);
  std::string request(std::int32_t address) const;

  Program& program_;
  LineScanView& view_;
  Exchange exchange_;
  int probeTimeout_ = kDefaultProbeTimeout;
  std::vector<std::int32_t> addresses_;
  std::size_t next_ = 0;
  int done_ = 0;
  std::int64_t nowMs_ = 0;
  std::int64_t probeMs_ = 0;
  ProbeHistory history_;
  bool answerCutOff_ = false;
  bool probeOutstanding_ = false;
  bool running_ = false;
  std::vector<FoundDrive> found_;
  std::optional<ScanEnd> ending_;
};

// What one checked status answer says: the status monitor's labels and lamps after decoding it,
// or the refusal's text when the drive refused the request.
StatusRecord StatusOfAnswer(Family family, const CheckedAnswer& checked);
