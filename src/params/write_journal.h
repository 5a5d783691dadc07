#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/text_file.h"

// Which drive a journal entry is about: the setting text ("W-Type,COM1,9600,7,N,2 ASCII"), the
// port it was reached through (a device or network address given in place of the setting's COM
// port; empty for the COM port's own mapping) and the slave address.
struct JournalDrive {
  std::string setting;
  std::string port;
  std::uint32_t address = 1;

  bool operator==(const JournalDrive&) const = default;
};

// A parameter a write gave a temporary value: the list line whose own value the drive must get
// back, and when (seconds since the epoch) the temporary value went out.
struct JournalEntry {
  JournalDrive drive;
  std::string line;
  std::int64_t time = 0;
};

// The write journal: a small file in the user's state folder that outlives a killed process. A
// write records an entry before it sends a parameter's temporary value and clears it once the
// drive has taken the parameter's own value again; what is left names what a write never gave
// back. Every change is written atomically and synced, under a lock, so that two programs
// writing at once keep each other's entries.
class WriteJournal {
 public:
  using Clock = std::function<std::int64_t()>;

  explicit WriteJournal(std::string path, Clock clock = {});

  // $XDG_STATE_HOME/tavrel/write-journal, or ~/.local/state/tavrel/write-journal; empty when
  // neither variable is set.
  static std::string DefaultPath();

  const std::string& path() const { return path_; }
  // Whether entries can be recorded now: the journal is written as it is (the folder and the
  // file are made if they are missing).
  FileError check();
  // Records that `line`'s parameter of `drive` is about to get a temporary value (an entry of
  // the same parameter is replaced).
  FileError record(const JournalDrive& drive, const std::string& line);
  // The parameter has its own value again.
  FileError clear(const JournalDrive& drive, const std::string& line);
  // The entries of one drive, oldest first; `error` says when the journal could not be read.
  std::vector<JournalEntry> entriesOf(const JournalDrive& drive, FileError* error = nullptr) const;

 private:
  FileError change(const std::function<void(std::vector<JournalEntry>&)>& edit);

  std::string path_;
  Clock clock_;
};

// "13 Dec 19:02" / "12月13日 19:02": when an entry was made, in local time.
std::string JournalTimeText(std::int64_t time, int languageIndex);
