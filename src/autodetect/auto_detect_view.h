#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/family.h"

// A combination that drew a complete answer.
struct DetectResult {
  std::string baud;      // the baud entry, "19200"
  std::string protocol;  // the whole protocol entry, "(0)7,N,2 ASCII"
  std::int32_t address = 0;
  bool answerValid = true;  // false: complete, but it fails the answer check
  Family family = Family::K;
  // The setting text a window takes for this combination, "W-Type,COM1,19200,7,N,2 ASCII".
  std::string settingText{};
  // An answer that came after its probe's wait, credited to that probe by the slave it names: ms
  // from the request going out to the answer being taken. Nothing for an answer in time.
  std::optional<std::int64_t> lateMs{};
  bool fastExchange = false;  // the run's pacing, which decides what the late mark advises
  // Who set the line the answer came on. A Modbus TCP gateway sets it itself, and a device server
  // that refused COM port control keeps its own: the entries above are then only what the setting
  // text carries.
  enum class LineSetBy { Program, Gateway, DeviceServer };
  LineSetBy lineSetBy = LineSetBy::Program;
};

// What the auto-detection engine shows, in the words of its window.
class AutoDetectView {
 public:
  virtual ~AutoDetectView() = default;
  // Label_MaxTimeNeed1 and Label_MaxTimeRest1.
  virtual void showCounts(int required, int rest) = 0;
  // The expected durations beside the counts ("about 1 h 47 min"): of every probe, of those left.
  virtual void showTimes(const std::string& /*required*/, const std::string& /*rest*/) {}
  // The progress bar, Label_Percent (percent) and Label_MaxTimeRest1 (maximum - position).
  virtual void showProgress(int position, int maximum, int percent) = 0;
  // Running: settings locked, Stop enabled, the timer on. Idle: the reverse.
  virtual void showRunning(bool running) = 0;
  // The address field after the engine changed it (a family with a lower highest address).
  virtual void showAddress(std::int32_t address) = 0;
  // Memo_Progress and Memo_Result; Start empties both.
  virtual void clearMemos() = 0;
  virtual void addProgressLine(const std::string& line) = 0;
  virtual void deleteProgressLine(int index) = 0;
  virtual void addResultLine(const std::string& line) = 0;
  // A result, before its lines are added to Memo_Result; the command line prints it here.
  virtual void resultFound(const DetectResult& /*result*/) {}
};
