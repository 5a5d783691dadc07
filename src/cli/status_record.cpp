#include "cli/status_record.h"

#include <chrono>
#include <ctime>

#include "cli/escaped_text.h"
#include "comm/line_text.h"
#include "core/hex_text.h"
#include "monitor/indicator_table.h"

namespace {

// The value labels and lamps by their control names, in the window's order.
constexpr const char* kValueNames[kStatusValueCount] = {
    "ErrNum", "AMDState",  "Fcom",    "Fout",    "Cout",   "VDCB",
    "Vout",   "MultiStep", "PLCStep", "PLCTime", "Counter"};
constexpr const char* kLampNames[kLampCount] = {"RUN", "STOP", "FWD", "REV", "JOG", "EXT", "PU"};

const char* ModeName(LampMode mode) {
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

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

std::string LocalTimeStamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return std::string(text) + "." + NumberToText(static_cast<std::uint32_t>(millis), 10, 3);
}

RecordWriter::RecordWriter(std::ostream& out, RecordFormat format, Family familyCode)
    : out_(out), format_(format), familyCode_(familyCode) {}

void RecordWriter::writeCsvHeader() {
  const IndicatorEnableRow& row = IndicatorEnablesFor(familyCode_);
  out_ << "time";
  for (int i = 0; i < kStatusValueCount; ++i) {
    if (row.values[i]) out_ << "," << kValueNames[i];
  }
  for (int i = 0; i < kLampCount; ++i) {
    if (row.lamps[i]) out_ << "," << kLampNames[i];
  }
  out_ << ",error\n";
}

void RecordWriter::write(const StatusRecord& record) {
  const IndicatorEnableRow& row = IndicatorEnablesFor(familyCode_);
  const bool read = !record.failed();
  // The error line is the program's own text (UTF-8 in Chinese); values come from the line.
  const auto value = [&record](int i) { return VisibleLineText(record.values[i]); };
  switch (format_) {
    case RecordFormat::Csv:
      if (!headerWritten_) writeCsvHeader();
      headerWritten_ = true;
      out_ << record.time;
      for (int i = 0; i < kStatusValueCount; ++i) {
        if (row.values[i]) out_ << "," << (read ? CsvField(value(i)) : "");
      }
      for (int i = 0; i < kLampCount; ++i) {
        if (row.lamps[i]) out_ << "," << (read ? ModeName(record.lamps[i]) : "");
      }
      out_ << "," << CsvField(record.error) << "\n";
      break;
    case RecordFormat::Json:
      out_ << "{\"time\":" << JsonString(record.time);
      for (int i = 0; i < kStatusValueCount; ++i) {
        if (row.values[i])
          out_ << ",\"" << kValueNames[i] << "\":" << (read ? JsonString(value(i)) : "null");
      }
      for (int i = 0; i < kLampCount; ++i) {
        if (!row.lamps[i]) continue;
        out_ << ",\"" << kLampNames[i] << "\":";
        if (read) {
          out_ << "\"" << ModeName(record.lamps[i]) << "\"";
        } else {
          out_ << "null";
        }
      }
      out_ << ",\"error\":" << JsonString(record.error) << "}\n";
      break;
    case RecordFormat::Text:
      out_ << record.time;
      for (int i = 0; i < kStatusValueCount && read; ++i) {
        if (row.values[i]) out_ << " " << kValueNames[i] << "=" << value(i);
      }
      for (int i = 0; i < kLampCount && read; ++i) {
        if (row.lamps[i]) out_ << " " << kLampNames[i] << "=" << ModeName(record.lamps[i]);
      }
      if (!read) out_ << " error: " << record.error;
      out_ << "\n";
      break;
  }
  out_.flush();
}
