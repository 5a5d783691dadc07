#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "params/parameter_report.h"
#include "params/parameter_set_diff.h"

// tavrel-cli params: the parameter data files as the command line reads, checks and compares
// them, with the file code and the open-time check of the parameter manager.

// A file read and checked as the window opens one. A file that fails names its first failing
// line, with its number and its text.
struct CheckedParameterFile {
  std::vector<std::string> lines;
  int status = 0;       // 0 it passes, 1 it fails the check, 2 it cannot be read
  std::string problem;  // the message when it does not pass, in the language asked for
};

CheckedParameterFile ReadCheckedParameterFile(const std::string& path, int languageIndex);

// Differences as lines of text, JSON objects or CSV rows (after a header row), one per
// difference. The left side is a file, the
// right side another file or the drive; a line the drive did not answer for is "not read".
class DifferenceWriter {
 public:
  DifferenceWriter(std::ostream& out, ParamsOptions::Format format, std::string leftName,
                   std::string rightName);
  void write(const EntryDifference& difference);
  void writeNotRead(const std::string& entry, const std::string& leftContent);

 private:
  // JSON or CSV: one object or row per entry.
  void writeRecord(const std::string& entry, const std::optional<std::string>& left,
                   const std::optional<std::string>& right, const char* error);

  std::ostream& out_;
  ParamsOptions::Format format_;
  std::string leftName_;
  std::string rightName_;
};

// The report's header: the drive's setting, port and slave address when it compares with one
// (the device given, or the setting's COM port), the file, now and the program's version.
ReportHeader DriveReportHeader(const ParamsOptions& options);
// params report without a drive: the file alone, or compared with --against. 0 written, 1 a file
// that fails the check, 2 a file that cannot be read or the report that cannot be written.
int RunParamsReport(const ParamsOptions& options, const ReportPdfMaker& pdf, std::ostream& err);

// params check: 0 the file passes, 1 it fails, 2 it cannot be read.
int RunParamsCheck(const ParamsOptions& options, std::ostream& out, std::ostream& err);
// params diff of two files: 0 no difference, 1 differences or a file that fails the check, 2 a
// file that cannot be read.
int RunParamsFileDiff(const ParamsOptions& options, std::ostream& out, std::ostream& err);
