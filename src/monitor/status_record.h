#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/family.h"
#include "core/time_stamp.h"  // the records' time stamps
#include "monitor/status_display.h"

// What the status monitor window shows after one status answer (or its time-out): every value
// label's text, every lamp's mode and the error line, with the time it came. A failed exchange
// (any error) read nothing, so its record carries no values and no lamps, only the error: the
// window keeps showing its last values then, but a record must not pass them off as new.
struct StatusRecord {
  std::string time;
  std::array<std::string, kStatusValueCount> values;
  std::array<LampMode, kLampCount> lamps{};
  std::string error;  // empty: white error line

  bool failed() const { return !error.empty(); }
};

// The names of the value labels and lamps as columns and keys of a record, in the window's order.
const char* ValueColumnName(StatusValue which);
const char* LampColumnName(Lamp which);
// "red", "blinking", "white", or "-" for a lamp the family does not have.
const char* LampModeName(LampMode mode);

// Records as CSV: the header names the time, the labels and lamps that the family's window has,
// and the error line; a failed exchange leaves the values and lamps empty. Values never carry a
// raw byte: control characters and bytes above 7Eh are written as <1B>, as the window shows them.
// Each line ends in "\n", which is not part of the text.
std::string StatusCsvHeader(Family family);
std::string StatusCsvRow(Family family, const StatusRecord& record);
