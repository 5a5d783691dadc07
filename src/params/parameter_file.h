#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_file.h"

// The parameter data file (.kda): the list's lines in order, each ended by CR LF, nothing else.

// The file's text for these lines.
std::string ParameterFileText(const std::vector<std::string>& lines);

// Writes the lines so that the file is either the old one or the complete new one
// (WriteTextFileAtomically).
FileError WriteParameterFile(const std::string& path, const std::vector<std::string>& lines);

// A file is at most this large: a longer one is no parameter set (the longest lists hold a few
// thousand lines of at most 62 characters).
constexpr std::size_t kParameterFileLimit = 1 << 20;

struct ParameterFileContents {
  std::vector<std::string> lines;
  FileError error;        // why the file could not be read (not a regular file, for one)
  bool tooLarge = false;  // above kParameterFileLimit: refused unread
};

// Reads the lines of a file. Lines may end in CR LF, LF or CR alone (files edited on other
// systems); a last line without an end counts.
ParameterFileContents ReadParameterFile(const std::string& path);
std::vector<std::string> SplitParameterFileText(std::string_view text);

// The open-time check of one line: every decimal digit counts as 0, and so do the hex digits of
// the first bracketed or address field ending in "H"; the line passes if it is then one of the
// 23 entry layouts exactly.
bool IsEntryLayout(std::string_view line);

// The bracketed drive address of a parameter line follows from its number wherever the family's
// lines carry one (all but G): a load makes "[0A-0BH]" for Pr.10-11. A line whose bracket names
// another register would be written there while the memo names the parameter. Empty when the
// line's bracket is its number's (in either case of hex letters), or it has none to compare; else
// the bracket the number gets.
std::string BracketOfOtherNumber(std::string_view line);
// "Pr.10-11 is at [0A-0BH], not [00-01H]": why such a line fails; empty for a line that does not.
std::string BracketFaultText(std::string_view line, int languageIndex);

// The open-time check of one line: an entry layout, and a bracket that is its number's.
bool PassesEntryCheck(std::string_view line);
// Every line passes; an empty file fails.
bool IsParameterFile(const std::vector<std::string>& lines);
// The index of the first line that fails the check; empty when every line passes (an empty file
// has no such line, and fails all the same).
std::optional<std::size_t> FirstFailingLine(const std::vector<std::string>& lines);
