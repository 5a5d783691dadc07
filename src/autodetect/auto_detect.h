#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "autodetect/auto_detect_view.h"
#include "autodetect/detect_candidates.h"
#include "autodetect/detect_duration.h"
#include "autodetect/detect_families.h"
#include "autodetect/probe_history.h"
#include "comm/exchange.h"

class Program;

// The lines of a result in Memo_Result: the success text, the baud, the protocol entry and the
// address (marked when the answer failed the answer check, or came late).
std::vector<std::string> ResultBlock(const DetectResult& result, int languageIndex);
inline constexpr int kResultBlockLines = 4;

// The engine of the auto-detection window: on its 100 ms tick it probes one combination of baud,
// protocol entry and slave address at a time through the window's exchange, and lists every
// combination that draws a complete answer. A probe goes out only while no other window has an
// exchange in flight. Its settings mirror the window's controls; they are locked while running.
// An answer that comes after its probe's wait is listed at the probe it names (see answerTaken),
// never at the probe in flight when it came.
class AutoDetect {
 public:
  enum class StopReason { None, User, Finished, PortBusy, FirstAnswer };

  static constexpr int ProbeTimeout = 5;  // ticks a probe waits for its answer
  static constexpr int kProgressLineLimit = 500;

  AutoDetect(Program& program, SerialPort& port, AutoDetectView& view);

  // Timer1Timer; each tick is kTickIntervalMs of the engine's clock.
  void tick();
  // The port's receive event (the port also delivers here by itself).
  void receive(const Bytes& bytes) { exchange_.receive(bytes); }

  // Fast exchange (settings given) or the tick pacing (nothing, the default); ignored while
  // running. In fast exchange the caller hands its time to advance() in place of tick(): the
  // next probe goes out as soon as the last is answered, and a silent probe waits the wire time
  // of its request and of the longest answer plus the reply allowance. The time handed in is the
  // engine's clock, by which a late answer's lag is measured.
  void setFastExchange(std::optional<FastExchangeSettings> settings);
  bool fastExchange() const { return exchange_.fastPacing(); }
  void advance(std::int64_t nowMs);
  std::optional<std::int64_t> nextDeadline() const { return exchange_.nextDeadline(ProbeTimeout); }

  // The settings, as the window's controls change them; ignored while running.
  // ComboBox_SetTypeClick: the family's lists, first baud and protocol selected; an address above
  // the family's highest is brought down to it.
  void selectFamily(Family family);
  // ComboBox_comportClick: "COM1" or "COM2".
  void selectPort(std::string_view portName);
  void selectBaud(int index);
  void selectProtocol(int index);
  // CheckBox_BaudClick, CheckBox_ProClick, CheckBox_AdrClick: the counts follow at once.
  void tickBaud(bool ticked);
  void tickProtocol(bool ticked);
  void tickAddress(bool ticked);
  // Edit_SlaveAdr: the counts follow at the next tick box, family or Start.
  void setAddressField(std::int32_t address);
  // CheckBox_First: the run ends with the first valid answer, in time or credited late to the
  // probe it names; an invalid answer does not end it.
  void setStopAtFirst(bool on);

  void start();
  // BitBtn_StopClick; also at the end of the combinations, at a busy port and when the window
  // closes. An answer still outstanding is dropped.
  void stop() { stop(StopReason::User); }

  const DetectFamily& family() const { return *family_; }
  const DetectChoice& choice() const { return choice_; }
  bool isRunning() const { return DetectRunning_; }
  bool probeOutstanding() const { return ProbeOutstanding_; }
  int position() const { return position_; }
  int maximum() const { return maximum_; }
  int resultCount() const { return static_cast<int>(results_.size()); }
  // Every result of the current (or last) run, in the order of Memo_Result's blocks.
  const std::vector<DetectResult>& results() const { return results_; }
  bool stopAtFirst() const { return stopAtFirst_; }
  // The longest the prepared run takes (every probe unanswered), and what is left of it.
  const DetectDuration& duration() const { return duration_; }
  StopReason stopReason() const { return stopReason_; }
  const Combination& combination() const { return cursor_.current(); }
  char commMode() const { return static_cast<char>(exchange_.CommMode); }
  SerialPort& port() { return exchange_.port(); }

 private:
  void stop(StopReason reason);
  void cycle();
  void prepareCandidates();
  void nextProbe();
  void answerTaken(const Answer& answer);
  void report(const Combination& c, bool valid, std::optional<std::int64_t> lateMs);
  void addProgressLine(const std::string& line);
  void addResultLine(const std::string& line);
  void measureDuration();
  // The baud and protocol entries given, the addresses as chosen.
  void searchAddressesOnly(int baudIndex, int protocolIndex);
  bool keepToTheServersLine();
  void showTimes(int probesDone);
  std::int64_t unansweredProbeMs(int baudIndex, int protocolIndex) const;

  Program& program_;
  AutoDetectView& view_;
  Exchange exchange_;
  const DetectFamily* family_;
  DetectChoice choice_;
  DetectCandidates candidates_;
  CandidateCursor cursor_;
  DetectDuration duration_;

  // Ticks count kTickIntervalMs; advance() hands in the caller's time.
  std::int64_t nowMs_ = 0;
  std::optional<std::int64_t> startMs_;  // the run's first step
  bool gateway_ = false;                 // the run goes through a Modbus TCP gateway
  ProbeHistory history_;
  // Characters of an unfinished answer were on hand when the current probe went out: what
  // completes during it and fails its check may be their rest.
  bool answerCutOff_ = false;

  bool DetectRunning_ = false;
  bool lineKept_ = false;  // the search went over to the server's own line
  bool ProbeOutstanding_ = false;
  int position_ = 0;
  int maximum_ = 0;
  std::vector<DetectResult> results_;
  bool stopAtFirst_ = false;
  StopReason stopReason_ = StopReason::None;
  // Both memos start with one empty line.
  int progressLines_ = 1;
  int resultLines_ = 1;
};
