/*
 * Appends one flushed CSV row per status answer to an open file, putting the header before the
 * first row and again whenever the family changes; a failed write closes the log.
 */
#include "monitor/status_log.h"

#include <cerrno>

namespace {

FileError SystemError(int number) {
  FileError error;
  error.kind = FileError::Kind::System;
  error.systemError = number;
  return error;
}

}  // namespace

FileError StatusLog::open(const std::string& path) {
  // Any previous file is closed first, so a refused or failed open leaves no log open.
  close();
  if (FileError refused = CheckFileWritable(path)) return refused;
  file_ = std::fopen(path.c_str(), "w");
  if (file_ == nullptr) return SystemError(errno);
  path_ = path;
  headerWritten_ = false;
  rows_ = 0;
  return {};
}

void StatusLog::close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

FileError StatusLog::write(Family family, std::int64_t ms, StatusRecord record) {
  if (file_ == nullptr) return {};
  std::string text;
  if (!headerWritten_ || family != family_) text += StatusCsvHeader(family) + "\n";
  record.time = TimeStampText(ms);
  text += StatusCsvRow(family, record) + "\n";
  // Cleared so only the failing calls' errno counts; EIO when they set none.
  errno = 0;
  const bool written =
      std::fwrite(text.data(), 1, text.size(), file_) == text.size() && std::fflush(file_) == 0;
  if (!written) {
    const int reason = errno != 0 ? errno : EIO;
    close();
    return SystemError(reason);
  }
  headerWritten_ = true;
  family_ = family;
  ++rows_;
  return {};
}
