#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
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

// Differences as lines of text or JSON objects, one per difference. The left side is a file, the
// right side another file or the drive; a line the drive did not answer for is "not read".
class DifferenceWriter {
 public:
  DifferenceWriter(std::ostream& out, ParamsOptions::Format format, std::string leftName,
                   std::string rightName);
  void write(const EntryDifference& difference);
  void writeNotRead(const std::string& entry, const std::string& leftContent);

 private:
  void writeJson(const std::string& entry, const std::optional<std::string>& left,
                 const std::optional<std::string>& right, const char* error);

  std::ostream& out_;
  ParamsOptions::Format format_;
  std::string leftName_;
  std::string rightName_;
};

// params check: 0 the file passes, 1 it fails, 2 it cannot be read.
int RunParamsCheck(const ParamsOptions& options, std::ostream& out, std::ostream& err);
// params diff of two files: 0 no difference, 1 differences or a file that fails the check, 2 a
// file that cannot be read.
int RunParamsFileDiff(const ParamsOptions& options, std::ostream& out, std::ostream& err);
