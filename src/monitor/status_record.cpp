/*
 * Turns a status record into CSV text. Column names come from two fixed tables kept in the
 * window's order, and the family's indicator enable row picks which of them appear. The header and
 * each row read the same enable row, so a row always has as many cells as its header. A failed
 * record still writes its time and error, but every enabled value and lamp cell stays empty.
 */
#include "monitor/status_record.h"

#include "comm/line_text.h"
#include "core/csv_field.h"
#include "monitor/indicator_table.h"

namespace {

constexpr const char* kValueNames[kStatusValueCount] = {
    "ErrNum", "AMDState",  "Fcom",    "Fout",    "Cout",   "VDCB",
    "Vout",   "MultiStep", "PLCStep", "PLCTime", "Counter"};
constexpr const char* kLampNames[kLampCount] = {"RUN", "STOP", "FWD", "REV", "JOG", "EXT", "PU"};

}  // namespace

// Both lookups index the tables by the enum's value, so the tables must list names in the enums'
// order.
const char* ValueColumnName(StatusValue which) { return kValueNames[static_cast<int>(which)]; }

const char* LampColumnName(Lamp which) { return kLampNames[static_cast<int>(which)]; }

// White leaves the switch and shares the final return with any mode value the switch does not
// list.
const char* LampModeName(LampMode mode) {
  switch (mode) {
    case LampMode::Red:
      return "red";
    case LampMode::Blinking:
      return "blinking";
    case LampMode::White:
      break;
    case LampMode::Unavailable:
      return "-";
  }
  return "white";
}

std::string StatusCsvHeader(Family family) {
  const IndicatorEnableRow& row = IndicatorEnablesFor(family);
  std::string line = "time";
  for (int i = 0; i < kStatusValueCount; ++i) {
    // For a family enabling only Fout and the RUN lamp, the header is "time,Fout,RUN,error".
    if (row.values[i]) line += std::string(",") + kValueNames[i];
  }
  for (int i = 0; i < kLampCount; ++i) {
    if (row.lamps[i]) line += std::string(",") + kLampNames[i];
  }
  return line + ",error";
}

std::string StatusCsvRow(Family family, const StatusRecord& record) {
  const IndicatorEnableRow& row = IndicatorEnablesFor(family);
  const bool read = !record.failed();
  std::string line = record.time;
  for (int i = 0; i < kStatusValueCount; ++i) {
    // A failed record writes an empty cell here rather than skipping it, so the columns stay
    // aligned with the header.
    if (row.values[i]) line += "," + (read ? CsvField(VisibleLineText(record.values[i])) : "");
  }
  for (int i = 0; i < kLampCount; ++i) {
    if (row.lamps[i]) line += std::string(",") + (read ? LampModeName(record.lamps[i]) : "");
  }
  // The error line is the program's own text (UTF-8 in Chinese); values come from the line.
  return line + "," + CsvField(record.error);
}
