/*
 * Writes one status record per call as a CSV row, one JSON object per line or a text line,
 * choosing columns from the family's indicator-enable row. For a failed record JSON writes null in
 * each enabled column, text writes only the error, and CSV leaves the row to StatusCsvRow. Each
 * record is flushed at once, so a reader following the output sees it as it comes.
 */
#include "cli/status_record.h"

#include "cli/escaped_text.h"
#include "comm/line_text.h"
#include "monitor/indicator_table.h"

RecordWriter::RecordWriter(std::ostream& out, RecordFormat format, Family familyCode)
    : out_(out), format_(format), familyCode_(familyCode) {}

// Every member starts with a comma, so these follow the "time" member that RecordWriter::write
// opens the object with.
void WriteStatusJsonMembers(std::ostream& out, Family familyCode, const StatusRecord& record) {
  const IndicatorEnableRow& row = IndicatorEnablesFor(familyCode);
  const bool read = !record.failed();
  // The error line is the program's own text (UTF-8 in Chinese); values come from the line.
  for (int i = 0; i < kStatusValueCount; ++i) {
    if (row.values[i])
      out << ",\"" << ValueColumnName(static_cast<StatusValue>(i))
          << "\":" << (read ? JsonString(VisibleLineText(record.values[i])) : "null");
  }
  for (int i = 0; i < kLampCount; ++i) {
    if (!row.lamps[i]) continue;
    out << ",\"" << LampColumnName(static_cast<Lamp>(i)) << "\":";
    if (read) {
      out << "\"" << LampModeName(record.lamps[i]) << "\"";
    } else {
      out << "null";
    }
  }
  // The error member is written for every record, read or not.
  out << ",\"error\":" << JsonString(record.error);
}

void WriteStatusTextWords(std::ostream& out, Family familyCode, const StatusRecord& record) {
  const IndicatorEnableRow& row = IndicatorEnablesFor(familyCode);
  const bool read = !record.failed();
  // read is part of both loop conditions, so a failed record writes no values or lamps, only its
  // error.
  for (int i = 0; i < kStatusValueCount && read; ++i) {
    if (row.values[i])
      out << " " << ValueColumnName(static_cast<StatusValue>(i)) << "="
          << VisibleLineText(record.values[i]);
  }
  for (int i = 0; i < kLampCount && read; ++i) {
    if (row.lamps[i])
      out << " " << LampColumnName(static_cast<Lamp>(i)) << "=" << LampModeName(record.lamps[i]);
  }
  if (!read) out << " error: " << record.error;
}

void RecordWriter::write(const StatusRecord& record) {
  switch (format_) {
    case RecordFormat::Csv:
      // The header comes only before this writer's first CSV row; a writer that never writes
      // prints none.
      if (!headerWritten_) out_ << StatusCsvHeader(familyCode_) << "\n";
      headerWritten_ = true;
      out_ << StatusCsvRow(familyCode_, record) << "\n";
      break;
    case RecordFormat::Json:
      out_ << "{\"time\":" << JsonString(record.time);
      WriteStatusJsonMembers(out_, familyCode_, record);
      out_ << "}\n";
      break;
    case RecordFormat::Text:
      out_ << record.time;
      WriteStatusTextWords(out_, familyCode_, record);
      out_ << "\n";
      break;
  }
  out_.flush();
}
