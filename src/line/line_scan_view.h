#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "monitor/status_record.h"

// A drive that answered a line scan's status request: its address, what its status says (the
// status monitor's labels and lamps after that one answer) and, when it came after its probe's
// wait, how long after the request it was taken.
struct FoundDrive {
  std::int32_t address = 0;
  // The values and lamps; a drive that refused the request (an exception or error answer) has
  // none, and its refusal in `error`.
  StatusRecord status;
  std::optional<std::int64_t> lateMs;

  bool refused() const { return status.failed(); }
};

// How a scan ended.
enum class ScanEnd { Finished, User, PortBusy };

// What a line scan shows, in the words of the "Drives on the line" window: the progress bar and
// time left, a row per drive found, and the end. The window, a test recorder and tavrel-cli's
// line scan implement it.
class LineScanView {
 public:
  virtual ~LineScanView() = default;
  // `done` of `total` addresses probed; `remainingMs` the longest the rest takes.
  virtual void showScanProgress(int done, int total, std::int64_t remainingMs) = 0;
  virtual void driveFound(const FoundDrive& drive) = 0;
  // Something answered at the address, but not as a drive should (a spoilt frame): no drive.
  virtual void answerInvalid(std::int32_t /*address*/) {}
  virtual void scanEnded(ScanEnd end) = 0;
};
