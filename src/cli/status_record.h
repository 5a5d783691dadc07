#pragma once

#include <array>
#include <ostream>
#include <string>

#include "cli/cli_options.h"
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

// "2026-12-12 21:40:01.123", local time: a form that spreadsheets read as a time.
std::string LocalTimeStamp();

// Writes records as text lines, CSV rows (the header before the first) or JSON objects, one per
// line. Only the labels and lamps that the family's window has are written, so the columns are
// the same in every row; a failed exchange leaves them empty (CSV), null (JSON) or out (text).
// Values never carry a raw byte: control characters and bytes above 7Eh are written as <1B>, as
// the window shows them, and JSON is always valid UTF-8.
class RecordWriter {
 public:
  RecordWriter(std::ostream& out, RecordFormat format, Family familyCode);
  void write(const StatusRecord& record);

 private:
  void writeCsvHeader();

  std::ostream& out_;
  RecordFormat format_;
  Family familyCode_;
  bool headerWritten_ = false;
};
