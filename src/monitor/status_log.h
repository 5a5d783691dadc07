#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/family.h"
#include "core/text_file.h"
#include "monitor/status_record.h"

// A status monitor's record to a file: one CSV row per status answer, in the columns of
// tavrel-cli monitor --format csv (StatusCsvHeader, StatusCsvRow), each row handed to the system
// as soon as it is written, so that a crash loses at most the row being written. A file of many
// hours cannot be written atomically as a whole; it grows instead. The header comes first, and
// again when the monitor's family changes, since the columns change with it.
class StatusLog {
 public:
  StatusLog() = default;
  StatusLog(const StatusLog&) = delete;
  StatusLog& operator=(const StatusLog&) = delete;
  ~StatusLog() { close(); }

  // Starts a new file at `path` (a regular file that is there is replaced; anything else is
  // refused); the reason when it cannot.
  FileError open(const std::string& path);
  bool isOpen() const { return file_ != nullptr; }
  void close();

  // One row for a status answer at `ms` (milliseconds since 1970); the reason when it could not
  // be written (the disk full), after which the log is closed.
  FileError write(Family family, std::int64_t ms, StatusRecord record);

  const std::string& path() const { return path_; }
  int rows() const { return rows_; }

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  bool headerWritten_ = false;
  Family family_ = Family::K;
  int rows_ = 0;
};
