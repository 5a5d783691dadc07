#include "cli/status_record.h"

#include "cli/escaped_text.h"
#include "comm/line_text.h"
#include "monitor/indicator_table.h"

RecordWriter::RecordWriter(std::ostream& out, RecordFormat format, Family familyCode)
    : out_(out), format_(format), familyCode_(familyCode) {}

void RecordWriter::write(const StatusRecord& record) {
  const IndicatorEnableRow& row = IndicatorEnablesFor(familyCode_);
  const bool read = !record.failed();
  // The error line is the program's own text (UTF-8 in Chinese); values come from the line.
  const auto value = [&record](int i) { return VisibleLineText(record.values[i]); };
  switch (format_) {
    case RecordFormat::Csv:
      if (!headerWritten_) out_ << StatusCsvHeader(familyCode_) << "\n";
      headerWritten_ = true;
      out_ << StatusCsvRow(familyCode_, record) << "\n";
      break;
    case RecordFormat::Json:
      out_ << "{\"time\":" << JsonString(record.time);
      for (int i = 0; i < kStatusValueCount; ++i) {
        if (row.values[i])
          out_ << ",\"" << ValueColumnName(static_cast<StatusValue>(i))
               << "\":" << (read ? JsonString(value(i)) : "null");
      }
      for (int i = 0; i < kLampCount; ++i) {
        if (!row.lamps[i]) continue;
        out_ << ",\"" << LampColumnName(static_cast<Lamp>(i)) << "\":";
        if (read) {
          out_ << "\"" << LampModeName(record.lamps[i]) << "\"";
        } else {
          out_ << "null";
        }
      }
      out_ << ",\"error\":" << JsonString(record.error) << "}\n";
      break;
    case RecordFormat::Text:
      out_ << record.time;
      for (int i = 0; i < kStatusValueCount && read; ++i) {
        if (row.values[i])
          out_ << " " << ValueColumnName(static_cast<StatusValue>(i)) << "=" << value(i);
      }
      for (int i = 0; i < kLampCount && read; ++i) {
        if (row.lamps[i])
          out_ << " " << LampColumnName(static_cast<Lamp>(i)) << "="
               << LampModeName(record.lamps[i]);
      }
      if (!read) out_ << " error: " << record.error;
      out_ << "\n";
      break;
  }
  out_.flush();
}
