/*
 * Keeps the write journal as a text file with one entry per line. Each line holds five
 * tab-separated fields: time, setting, port, address and line, with the text fields
 * percent-escaped. Every change goes through change(), which makes the folder, takes an exclusive
 * lock on a sibling ".lock" file, reads all the entries, lets the caller edit them, and writes the
 * whole list back atomically. record and clear edit through it. entriesOf reads without the lock
 * and keeps only the entries of one drive.
 */
#include "params/write_journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

#include "params/parameter_set_diff.h"

namespace {

// Far more than any write leaves: a file beyond it is not the journal.
constexpr std::size_t kJournalLimit = 1024 * 1024;
// Escaping keeps tabs out of the fields, so splitting on the tab always gives back exactly five
// fields for a well-formed entry.
constexpr char kSeparator = '\t';

FileError SystemFileError(int error) { return {FileError::Kind::System, error, 0, 0}; }

// Fields may hold any character but the separator and line ends: those, and '%', are written as
// %XX.
std::string Escape(const std::string& field) {
  std::string out;
  for (const char c : field) {
    if (c == kSeparator || c == '\n' || c == '\r' || c == '%') {
      char code[4];
      // A tab becomes "%09" and '%' becomes "%25". The 4-byte buffer holds '%', two hex digits and
      // the terminator.
      std::snprintf(code, sizeof code, "%%%02X", static_cast<unsigned char>(c));
      out += code;
    } else {
      out += c;
    }
  }
  return out;
}

std::string Unescape(const std::string& field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    unsigned value = 0;
    // A '%' is decoded only when at least two characters follow it and they read as hex. Otherwise
    // it is copied as it stands. For example "a%09b" becomes a, tab, b.
    if (field[i] == '%' && i + 2 < field.size() &&
        std::sscanf(field.substr(i + 1, 2).c_str(), "%2x", &value) == 1) {
      out += static_cast<char>(value);
      i += 2;
    } else {
      out += field[i];
    }
  }
  return out;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  // Splitting "1\tS\tP\t1\tL" gives 5 fields. A line with no tab gives one field, and a trailing
  // tab gives an empty last field.
  for (std::size_t at = line.find(kSeparator); at != std::string::npos;
       at = line.find(kSeparator, start)) {
    fields.push_back(line.substr(start, at - start));
    start = at + 1;
  }
  fields.push_back(line.substr(start));
  return fields;
}

// time, setting, port, address, line.
std::string EntryText(const JournalEntry& e) {
  // The time and address are written as plain decimals, since digits can never contain the
  // separator.
  return std::to_string(e.time) + kSeparator + Escape(e.drive.setting) + kSeparator +
         Escape(e.drive.port) + kSeparator + std::to_string(e.drive.address) + kSeparator +
         Escape(e.line);
}

std::optional<JournalEntry> ReadEntry(const std::string& text) {
  const std::vector<std::string> f = Fields(text);
  if (f.size() != 5) return std::nullopt;
  long long time = 0;
  unsigned long address = 0;
  char end = 0;
  // The trailing %c makes sscanf return 2 when anything follows the number, so "17x" is rejected.
  // An empty field returns EOF and is rejected as well. Addresses above 255 are refused.
  if (std::sscanf(f[0].c_str(), "%lld%c", &time, &end) != 1 ||
      std::sscanf(f[3].c_str(), "%lu%c", &address, &end) != 1 || address > 255) {
    return std::nullopt;
  }
  return JournalEntry{
      {Unescape(f[1]), Unescape(f[2]), static_cast<std::uint32_t>(address)}, Unescape(f[4]), time};
}

// Reads every entry; a journal that is not there holds none. A line that is no entry is dropped:
// it cannot be written back anyway.
FileError ReadEntries(const std::string& path, std::vector<JournalEntry>& entries) {
  entries.clear();
  std::string text;
  // A missing file reads as an empty journal, so the first record creates it. Any other read
  // error, including one from a file past kJournalLimit, stops the change.
  const FileError error = ReadTextFile(path, text, kJournalLimit);
  if (error.kind == FileError::Kind::System && error.systemError == ENOENT) return {};
  if (error) return error;
  for (const std::string& line : SplitTextLines(text)) {
    if (std::optional<JournalEntry> entry = ReadEntry(line)) entries.push_back(std::move(*entry));
  }
  return {};
}

bool SameParameter(const JournalEntry& entry, const JournalDrive& drive, const std::string& line) {
  // Entries match by drive and by the entry name of the line, not by the whole line. A new value
  // for the same parameter therefore replaces the older entry.
  return entry.drive == drive && EntryName(entry.line) == EntryName(line);
}

// Holds the journal's lock file while it lives, so that two programs change it one after the
// other.
class JournalLock {
 public:
  // The lock file is opened with O_CREAT, so its first use creates it. flock with LOCK_EX blocks
  // until any other holder lets go.
  explicit JournalLock(const std::string& path)
      : fd_(::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    // A failed flock leaves the descriptor open, and the destructor still closes it.
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) error_ = errno;
    if (fd_ < 0) error_ = errno;
  }
  ~JournalLock() {
    // Closing the descriptor releases the flock.
    if (fd_ >= 0) ::close(fd_);
  }
  JournalLock(const JournalLock&) = delete;
  JournalLock& operator=(const JournalLock&) = delete;
  int error() const { return error_; }

 private:
  int fd_;
  int error_ = 0;
};

FileError MakeFolder(const std::string& path) {
  // A bare file name has an empty parent, so there is no folder to make.
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) return {};
  std::error_code error;
  // The error_code overload reports failure without throwing, and a folder that already exists is
  // not an error.
  std::filesystem::create_directories(folder, error);
  if (error) return SystemFileError(error.value());
  return {};
}

std::int64_t SystemTime() { return static_cast<std::int64_t>(std::time(nullptr)); }

}  // namespace

// An empty clock falls back to std::time in seconds; tests can pass a fixed clock.
WriteJournal::WriteJournal(std::string path, Clock clock)
    : path_(std::move(path)), clock_(clock ? std::move(clock) : Clock(SystemTime)) {}

std::string WriteJournal::DefaultPath() {
  const char* state = std::getenv("XDG_STATE_HOME");
  // Only absolute values are taken, as the XDG base directory rules require; a relative value
  // moves on to HOME.
  if (state != nullptr && state[0] == '/') return std::string(state) + "/tavrel/write-journal";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') {
    return std::string(home) + "/.local/state/tavrel/write-journal";
  }
  // With neither variable usable the path is empty, and every change then fails with ENOENT.
  return {};
}

// Writing the journal as it is answers best whether it can be written.
FileError WriteJournal::check() {
  // The edit leaves the entries unchanged, so a check runs the folder creation, locking, reading
  // and writing that a real record would.
  return change([](std::vector<JournalEntry>&) {});
}

FileError WriteJournal::change(const std::function<void(std::vector<JournalEntry>&)>& edit) {
  if (path_.empty()) return SystemFileError(ENOENT);
  // The folder is made before the lock because the lock file sits beside the journal in that
  // folder.
  if (const FileError error = MakeFolder(path_)) return error;
  JournalLock lock(path_);
  if (lock.error() != 0) return SystemFileError(lock.error());
  std::vector<JournalEntry> entries;
  // A read error returns before anything is written, so an unreadable journal is never
  // overwritten. Lines that do not parse are dropped when the list is written back.
  if (const FileError error = ReadEntries(path_, entries)) return error;
  // The lock is held from the read through the write, so entries another program adds in between
  // are not lost.
  edit(entries);
  std::vector<std::string> lines;
  for (const JournalEntry& entry : entries) lines.push_back(EntryText(entry));
  return WriteTextFileAtomically(path_, lines);
}

FileError WriteJournal::record(const JournalDrive& drive, const std::string& line) {
  // The time is taken before the lock is acquired, so waiting for another program does not shift
  // it.
  const std::int64_t now = clock_();
  return change([&](std::vector<JournalEntry>& entries) {
    // The old entry is removed and the new one appended at the end, which keeps the entries
    // ordered by when they were recorded.
    std::erase_if(entries, [&](const JournalEntry& e) { return SameParameter(e, drive, line); });
    entries.push_back({drive, line, now});
  });
}

FileError WriteJournal::clear(const JournalDrive& drive, const std::string& line) {
  return change([&](std::vector<JournalEntry>& entries) {
    std::erase_if(entries, [&](const JournalEntry& e) { return SameParameter(e, drive, line); });
  });
}

std::vector<JournalEntry> WriteJournal::entriesOf(const JournalDrive& drive,
                                                  FileError* error) const {
  std::vector<JournalEntry> entries;
  // This read takes no lock and sees the file as the last write left it. A missing journal gives
  // no entries and no error.
  const FileError readError = ReadEntries(path_, entries);
  if (error != nullptr) *error = readError;
  // An entry is kept only when its setting, port and address all match.
  std::erase_if(entries, [&](const JournalEntry& e) { return !(e.drive == drive); });
  return entries;
}

std::string JournalTimeText(std::int64_t time, int languageIndex) {
  static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const auto seconds = static_cast<std::time_t>(time);
  std::tm local{};
  ::localtime_r(&seconds, &local);
  char text[48];
  // Language 1 gives the Chinese form; any other index gives the English one.
  if (languageIndex == 1) {
    std::snprintf(text, sizeof text, "%d月%d日 %02d:%02d", local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min);
  } else {
    std::snprintf(text, sizeof text, "%d %s %02d:%02d", local.tm_mday,
                  kMonths[static_cast<std::size_t>(local.tm_mon) % 12], local.tm_hour,
                  local.tm_min);
  }
  return text;
}
