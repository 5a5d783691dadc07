#pragma once

#include <string>
#include <vector>

// Writes the lines, each followed by a line feed, so that the file at `path` is either the old one
// or the complete new one, never half written: the text goes to a temporary file beside it, which
// is flushed to disk and then renamed over the target. Returns an empty text on success, otherwise
// the system's reason.
std::string WriteTextFileAtomically(const std::string& path, const std::vector<std::string>& lines);

// Reads the lines of a text file (a CR before a line feed is dropped). False when it cannot be
// read.
bool ReadTextFileLines(const std::string& path, std::vector<std::string>& lines);
