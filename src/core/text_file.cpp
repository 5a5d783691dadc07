/*
 * Reads and writes whole text files with POSIX calls and reports failures as FileError values that
 * FileErrorText turns into user text. FindSaveTarget resolves a save path through symbolic links
 * and accepts a writable regular file or nothing there. WriteTextFileAtomically then writes a
 * temporary file beside it, gives it the old file's attributes, flushes it and renames it over the
 * target; CheckFileWritable only tries the temporary file step. ReadTextFile checks the file type
 * before and after opening and stops at a byte limit, and SplitTextLines breaks the text at CR, LF
 * or CRLF.
 */
#include "core/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <limits>

#include "core/file_texts.h"

namespace {

// Only the errno is kept; the file type and the limit stay zero.
FileError SystemError(int number) { return {FileError::Kind::System, number, 0, 0}; }

FileError NotRegular(mode_t mode) {
  // Masks off the permission bits, leaving just the S_IF type that NotRegularText switches on.
  return {FileError::Kind::NotRegularFile, 0, static_cast<unsigned>(mode & S_IFMT), 0};
}

const Text& NotRegularText(unsigned fileType) {
  switch (fileType) {
    case S_IFDIR:
      return FileTexts::kFolder;
    case S_IFCHR:
    case S_IFBLK:
      return FileTexts::kDevice;
    case S_IFIFO:
      return FileTexts::kFifo;
    case S_IFSOCK:
      return FileTexts::kSocket;
    default:
      return FileTexts::kOther;
  }
}

std::string FolderOf(const std::string& path) {
  // Keeps the trailing slash so a relative link name can be appended: "dir/link" gives "dir/", and
  // a bare name gives an empty folder.
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return path.substr(0, slash + 1);
}

// Where a save at `path` lands: the path with the links of its last part followed, and what is
// there now (`exists` false when nothing is).
struct SaveTarget {
  std::string path;
  bool exists = false;
  struct stat status {};
};

FileError FindSaveTarget(const std::string& path, SaveTarget& target) {
  target.path = path;
  // Follows only the last component's links, one hop per pass; once 40 links have been followed, a
  // further link gives ELOOP.
  for (int links = 0;; ++links) {
    if (::lstat(target.path.c_str(), &target.status) != 0) {
      if (errno != ENOENT) return SystemError(errno);
      target.exists = false;  // a new file, or one a dangling link names
      return {};
    }
    if (!S_ISLNK(target.status.st_mode)) break;
    if (links == 40) return SystemError(ELOOP);
    char linked[PATH_MAX];
    // readlink adds no terminator, so n bounds the name; a full buffer may mean the name was cut,
    // so it is refused.
    const ssize_t n = ::readlink(target.path.c_str(), linked, sizeof linked);
    if (n < 0) return SystemError(errno);
    if (n == 0 || n == static_cast<ssize_t>(sizeof linked)) return SystemError(ENAMETOOLONG);
    const std::string named(linked, static_cast<std::size_t>(n));
    // A relative link target is taken from the link's own folder, not from the current directory.
    target.path = named.front() == '/' ? named : FolderOf(target.path) + named;
  }
  target.exists = true;
  // Here target.path names an existing file that is not a link; anything but a regular file is
  // refused with its type.
  if (!S_ISREG(target.status.st_mode)) return NotRegular(target.status.st_mode);
  // Root may write any file; a file nobody may write is read-only for root too.
  const bool writable = ::geteuid() == 0
                            ? (target.status.st_mode & 0222) != 0
                            : ::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) == 0;
  if (!writable) {
    // For root the test used only mode bits and set no errno; otherwise EACCES or EROFS mean
    // read-only, and any other error is passed on as a system error.
    if (::geteuid() == 0 || errno == EACCES || errno == EROFS) {
      return {FileError::Kind::ReadOnly, 0, 0, 0};
    }
    return SystemError(errno);
  }
  return {};
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  // write may take fewer bytes than asked, so the loop resumes from the count written and retries
  // calls interrupted by a signal.
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The replacement takes the old file's mode, owner and group; a new file gets the usual
// permissions (mkstemp makes it private).
bool TakeOverAttributes(int fd, const SaveTarget& target) {
  if (!target.exists) {
    // The umask can only be read by setting it, so it is set to 0 and restored at once; with a
    // mask of 022 the file gets 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return ::fchmod(fd, 0666 & ~mask) == 0;
  }
  // Only root may give a file away; chown before chmod, which would otherwise lose set-id bits.
  if (::geteuid() == 0 && ::fchown(fd, target.status.st_uid, target.status.st_gid) != 0) {
    return false;
  }
  // 07777 keeps the permission, set-id and sticky bits and drops the type bits.
  return ::fchmod(fd, target.status.st_mode & 07777) == 0;
}

}  // namespace

std::string FileErrorText(const FileError& error, int languageIndex) {
  switch (error.kind) {
    case FileError::Kind::None:
      return {};
    case FileError::Kind::System:
      return std::strerror(error.systemError);
    case FileError::Kind::NotRegularFile:
      return Pick(NotRegularText(error.fileType), languageIndex);
    case FileError::Kind::ReadOnly:
      return Pick(FileTexts::kReadOnly, languageIndex);
    case FileError::Kind::TooLarge: {
      std::string text = Pick(FileTexts::kLargerThan, languageIndex);
      return text.replace(text.find("%1"), 2, std::to_string(error.limit));
    }
  }
  return {};
}

FileError WriteTextFileAtomically(const std::string& path, const std::vector<std::string>& lines,
                                  std::string_view lineEnd) {
  SaveTarget target;
  // A FileError tests true when it holds an error, so a failure to resolve the target or a
  // permission failure ends the save before anything is written.
  if (const FileError error = FindSaveTarget(path, target)) return error;
  std::string text;
  for (const auto& line : lines) {
    text += line;
    text += lineEnd;
  }
  // The temporary file sits beside the resolved target, so the final rename stays within one
  // folder and replaces the file in one step; a link on the path keeps pointing at the new file.
  std::string temporary = target.path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return SystemError(errno);
  // The && chain stops at the first failing step; errno is saved before close can change it.
  const bool written = TakeOverAttributes(fd, target) && WriteAll(fd, text) && ::fsync(fd) == 0;
  const int writeError = errno;
  // A failed close also fails the save; the temporary file is removed, and when both writing and
  // closing failed, the write error is the one reported.
  if (::close(fd) != 0 || !written) {
    const int closeError = errno;
    ::unlink(temporary.c_str());
    return SystemError(written ? closeError : writeError);
  }
  // Until here the old file is untouched; if the rename fails, the temporary file is removed so
  // nothing is left beside the target.
  if (::rename(temporary.c_str(), target.path.c_str()) != 0) {
    const int renameError = errno;
    ::unlink(temporary.c_str());
    return SystemError(renameError);
  }
  return {};
}

// Runs the same target checks as a save, then proves the folder accepts a new file by creating and
// removing an empty temporary one.
FileError CheckFileWritable(const std::string& path) {
  SaveTarget target;
  if (const FileError error = FindSaveTarget(path, target)) return error;
  std::string temporary = target.path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return SystemError(errno);
  ::close(fd);
  ::unlink(temporary.c_str());
  return {};
}

FileError ReadTextFile(const std::string& path, std::string& text, std::size_t maxBytes) {
  text.clear();
  // Looked at before it is opened, since opening a FIFO waits for a writer and opening a device
  // may act on it; looked at again once open, in case it was swapped in between.
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return SystemError(errno);
  if (!S_ISREG(status.st_mode)) return NotRegular(status.st_mode);
  // O_NONBLOCK keeps the open from waiting if a FIFO was swapped in after the stat; O_NOCTTY keeps
  // a terminal from becoming the controlling one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return SystemError(errno);
  FileError error;
  if (::fstat(fd, &status) != 0) {
    error = SystemError(errno);
  } else if (!S_ISREG(status.st_mode)) {
    error = NotRegular(status.st_mode);
  } else if (static_cast<std::size_t>(status.st_size) > maxBytes) {
    error = {FileError::Kind::TooLarge, 0, 0, maxBytes};
  }
  char buffer[4096];
  // Reads to end of file in 4096-byte pieces; a read of 0 ends the loop, and a failed read ends it
  // with the system error.
  while (!error) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = SystemError(errno);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    if (text.size() > maxBytes) error = {FileError::Kind::TooLarge, 0, 0, maxBytes};  // it grew
  }
  ::close(fd);
  // On any error the caller gets an empty text, never a partial one.
  if (error) text.clear();
  return error;
}

FileError RefuseIfNotRegularFile(const std::string& path) {
  struct stat status {};
  // Only a path that exists and is not a regular file is refused; a missing path or a failed stat
  // passes.
  if (::stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return {};
  return NotRegular(status.st_mode);
}

bool ReadTextFileLines(const std::string& path, std::vector<std::string>& lines) {
  std::string text;
  // No size limit here; on any read error the function gives false and leaves lines as they were.
  if (ReadTextFile(path, text, std::numeric_limits<std::size_t>::max())) return false;
  lines = SplitTextLines(text);
  return true;
}

std::vector<std::string> SplitTextLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // CR, LF and CRLF each end a line, and a CR followed by LF counts as one break, so "a\r\nb\r"
    // gives "a" and "b".
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Text after the last break becomes the last line; a text ending in a break adds no empty line,
  // while "\n\n" gives two empty lines.
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}
