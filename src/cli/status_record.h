#pragma once

#include <ostream>

#include "cli/cli_options.h"
#include "monitor/status_record.h"

// Writes records as text lines, CSV rows (the header before the first, the rows of
// StatusCsvRow, which a saved trend writes too) or JSON objects, one per line. Only the labels and
// lamps that the family's window has are written, so the columns are the same in every row; a
// failed exchange leaves them empty (CSV), null (JSON) or out (text).
// Values never carry a raw byte: control characters and bytes above 7Eh are written as <1B>, as
// the window shows them, and JSON is always valid UTF-8.
// A record's values, lamps and error after the members or words that lead its line: JSON members
// (",\"Fout\":\"60.00\",...,\"error\":\"\"") and text words (" Fout=60.00 ... RUN=red", or
// " error: ..." for a failed exchange).
void WriteStatusJsonMembers(std::ostream& out, Family familyCode, const StatusRecord& record);
void WriteStatusTextWords(std::ostream& out, Family familyCode, const StatusRecord& record);

class RecordWriter {
 public:
  RecordWriter(std::ostream& out, RecordFormat format, Family familyCode);
  void write(const StatusRecord& record);

 private:
  std::ostream& out_;
  RecordFormat format_;
  Family familyCode_;
  bool headerWritten_ = false;
};
