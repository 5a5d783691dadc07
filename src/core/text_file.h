#pragma once

#include <string>
#include <string_view>
#include <vector>

// Writes the lines, each followed by `lineEnd`, so that the file at `path` is either the old one
// or the complete new one, never half written: the text goes to a temporary file beside it, which
// is flushed to disk and then renamed over the target. Returns an empty text on success, otherwise
// the system's reason.
std::string WriteTextFileAtomically(const std::string& path, const std::vector<std::string>& lines,
                                    std::string_view lineEnd = "\n");

// Whether WriteTextFileAtomically could write `path` now: the temporary file beside it is made and
// removed again, and the path must not be a folder. Empty when it could, otherwise the system's
// reason. Lets a long job that ends in a file find out before it starts.
std::string CheckFileWritable(const std::string& path);

// Reads the lines of a text file (a CR before a line feed is dropped). False when it cannot be
// read.
bool ReadTextFileLines(const std::string& path, std::vector<std::string>& lines);

// Reads a whole file of at most maxBytes bytes. Returns an empty text on success, otherwise the
// system's reason (or that the file is larger than that).
std::string ReadTextFile(const std::string& path, std::string& text, std::size_t maxBytes);

// The lines of a text whose lines end in CR LF, CR or LF, each kept as it stands. A last line
// without an end counts; an end at the very end of the text starts no further line.
std::vector<std::string> SplitTextLines(std::string_view text);
