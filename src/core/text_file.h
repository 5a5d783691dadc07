#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Text files as the program reads and writes them: a file is read only when it is a regular
// file (opening a FIFO or a device could block or act on the device), and a save replaces only a
// regular file, never what it does not own the right to change.

// Why a file could not be read or written; nothing when it could (`if (error)` tests that).
struct FileError {
  enum class Kind {
    None,
    System,          // the system refused: `systemError` says why
    NotRegularFile,  // a folder, device, FIFO or socket: `fileType` says which
    ReadOnly,        // an existing file without write permission for this user
    TooLarge,        // above the reader's limit: `limit`
  };
  Kind kind = Kind::None;
  int systemError = 0;
  unsigned fileType = 0;  // the S_IFMT bits of the file's mode
  std::size_t limit = 0;

  explicit operator bool() const { return kind != Kind::None; }
};

// The reason in the user's words ("is a FIFO, not a regular file", "read-only"); the system's
// reasons stay in the system's words.
std::string FileErrorText(const FileError& error, int languageIndex);

// Writes the lines, each followed by `lineEnd`, so that the file at `path` is either the old one
// or the complete new one, never half written: the text goes to a temporary file beside it, which
// is flushed to disk and then renamed over the target. A link at `path` is followed: the file it
// names is replaced, in its own folder. A target that exists must be a regular file this user
// may write; the new file keeps its mode (and, for root, its owner and group).
FileError WriteTextFileAtomically(const std::string& path, const std::vector<std::string>& lines,
                                  std::string_view lineEnd = "\n");

// Whether WriteTextFileAtomically could write `path` now: the same checks, and the temporary file
// is made beside the target and removed again. Lets a long job that ends in a file find out
// before it starts.
FileError CheckFileWritable(const std::string& path);

// Reads a whole regular file of at most maxBytes bytes (a larger one is refused unread). The file
// is opened without blocking and only after it was found to be a regular file.
FileError ReadTextFile(const std::string& path, std::string& text, std::size_t maxBytes);

// For a file that a library opens by itself (the toolkit's settings store): refused when
// something is at `path` that is no regular file (links followed); nothing when a regular file or
// nothing at all is there.
FileError RefuseIfNotRegularFile(const std::string& path);

// Reads the lines of a text file of any size (SplitTextLines). False when it cannot be read.
bool ReadTextFileLines(const std::string& path, std::vector<std::string>& lines);

// The lines of a text whose lines end in CR LF, CR or LF, each kept as it stands. A last line
// without an end counts; an end at the very end of the text starts no further line.
std::vector<std::string> SplitTextLines(std::string_view text);
