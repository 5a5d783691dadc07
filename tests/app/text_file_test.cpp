/*
 * Tests the text file helpers. Saves go through a temporary file that replaces the target, or the
 * old file is left as it was with an English or Chinese reason. Line reads drop a trailing
 * carriage return, and whole-file reads stop at a byte limit. Only regular files, or links to
 * them, are saved or read, and a replacement keeps the old file's mode, owner and group. Each test
 * works in its own folder made by mkdtemp in SetUp and removed with everything in it by TearDown.
 */
#include "core/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>

#include "support/special_files.h"

namespace {

namespace fs = std::filesystem;

// Answers the lines of a file, or the single marker "(unreadable)" when the read fails, so a
// failed read shows up in the expectation's message and not as an empty list.
std::vector<std::string> LinesIn(const fs::path& path) {
  std::vector<std::string> lines;
  if (!ReadTextFileLines(path.string(), lines)) return {"(unreadable)"};
  return lines;
}

// Whether a temporary file of a save was left anywhere in the folder.
bool TemporaryLeft(const fs::path& folder) {
  // Searches recursively, so a temporary left beside a link target in a subfolder, as in the
  // "sub/real.kda" case, is found too.
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.path().filename().string().find(".kda.") != std::string::npos) return true;
  }
  return false;
}

class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tavrel-textfile-XXXXXX").string();
    // mkdtemp overwrites the XXXXXX in the buffer with the name it made, so the folder's path is
    // read back from the same string; if it fails, the test stops here.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(TextFileTest, WritesEveryLineAndReadsThemBack) {
  const std::string path = (dir_ / "pane.txt").string();
  // The first line keeps its leading spaces and literal backslashes, and the empty middle line
  // must survive the round trip without being merged or dropped.
  const std::vector<std::string> lines = {"  : \\x0D\\x0A", "", "last"};
  ASSERT_EQ(FileErrorText(WriteTextFileAtomically(path, lines), 0), "");
  std::vector<std::string> read;
  ASSERT_TRUE(ReadTextFileLines(path, read));
  EXPECT_EQ(read, lines);
  // Only the saved file is in the folder, so the temporary was renamed or removed.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);  // no temporary left
}

TEST_F(TextFileTest, AFailedWriteKeepsTheOldFileAndSaysWhy) {
  const std::string path = (dir_ / "kept.txt").string();
  // A falsy FileError means success, so this first save writes the "old" text that the failed
  // saves below must leave alone.
  ASSERT_FALSE(WriteTextFileAtomically(path, {"old"}));
  if (::geteuid() != 0) {  // root writes into read-only folders
    // Without write permission on the folder, no temporary can be created beside the target, so
    // the save must report an error.
    std::filesystem::permissions(
        dir_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_TRUE(WriteTextFileAtomically(path, {"new"}));
    // Write permission is given back so TearDown can remove the folder.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
  }
  // A save into a folder that does not exist also fails and creates nothing.
  EXPECT_TRUE(WriteTextFileAtomically((dir_ / "missing" / "x.txt").string(), {"new"}));
  std::vector<std::string> read;
  ASSERT_TRUE(ReadTextFileLines(path, read));
  EXPECT_EQ(read, std::vector<std::string>{"old"});
}

TEST_F(TextFileTest, ReadingDropsTheCarriageReturnOfWindowsLines) {
  const auto path = dir_ / "crlf.txt";
  // Binary mode keeps the "\r\n" pairs exactly as written.
  std::ofstream(path, std::ios::binary) << "a\r\nb\r\n";
  std::vector<std::string> read;
  ASSERT_TRUE(ReadTextFileLines(path.string(), read));
  EXPECT_EQ(read, (std::vector<std::string>{"a", "b"}));
  // A missing file makes the line read answer false.
  EXPECT_FALSE(ReadTextFileLines((dir_ / "none").string(), read));
}

TEST_F(TextFileTest, WholeFilesWithTheirOwnLineEndsWithinALimit) {
  const std::string path = (dir_ / "env.ken").string();
  // The third argument ends every line, the last one included, so the file holds the 8 bytes
  // "a\r\n\r\nb\r\n".
  ASSERT_FALSE(WriteTextFileAtomically(path, {"a", "", "b"}, "\r\n"));
  std::string text;
  EXPECT_EQ(FileErrorText(ReadTextFile(path, text, 100), 0), "");
  EXPECT_EQ(text, "a\r\n\r\nb\r\n");
  // Those 8 bytes exceed a limit of 6, so the read is refused with the limit in its text.
  EXPECT_EQ(FileErrorText(ReadTextFile(path, text, 6), 0), "larger than 6 bytes");
  // Reading a folder is refused; language index 1 gives the Chinese wording.
  EXPECT_EQ(FileErrorText(ReadTextFile(dir_.string(), text, 100), 1), "是資料夾，不是一般檔案");
  EXPECT_EQ(FileErrorText(ReadTextFile((dir_ / "none").string(), text, 100), 0),
            "No such file or directory");
}

// What a save finds at its path, and what becomes of it.
struct SaveCase {
  const char* name;
  // Makes what is there in the folder and answers the path to save to.
  std::function<std::string(const fs::path& folder)> make;
  const char* refusal;  // the reason a save is refused with; empty: it is saved
  const char* savedIn;  // saved: the file that holds the new text then
  // When set, the case is skipped unless the test runs as root.
  bool rootOnly = false;
};

// Writes "old" and a newline, which LinesIn reads back as the single line "old".
void WriteOld(const fs::path& path) { std::ofstream(path) << "old\n"; }

std::string OldFile(const fs::path& folder, const char* name) {
  WriteOld(folder / name);
  return (folder / name).string();
}

// A relative target is resolved against the link's own folder, not the current directory.
std::string LinkTo(const fs::path& link, const fs::path& target) {
  fs::create_symlink(target, link);
  return link.string();
}

TEST_F(TextFileTest, ASaveReplacesOnlyARegularFileAndFollowsLinksToIt) {
  const SaveCase cases[] = {
      {"a new file", [](const fs::path& d) { return (d / "new.kda").string(); }, "", "new.kda"},
      {"an existing file", [](const fs::path& d) { return OldFile(d, "f.kda"); }, "", "f.kda"},
      {"a link to a file beside it",
       [](const fs::path& d) {
         WriteOld(d / "real.kda");
         return LinkTo(d / "link.kda", "real.kda");
       },
       "", "real.kda"},
      {"a link to a link into another folder",
       [](const fs::path& d) {
         fs::create_directory(d / "sub");
         WriteOld(d / "sub" / "real.kda");
         LinkTo(d / "b.kda", "sub/real.kda");
         // a.kda leads to b.kda, which leads to sub/real.kda, so the save must follow both links
         // and write the file in the subfolder.
         return LinkTo(d / "a.kda", "b.kda");
       },
       "", "sub/real.kda"},
      {"an absolute link to a file not made yet",
       [](const fs::path& d) { return LinkTo(d / "link.kda", d / "later.kda"); }, "", "later.kda"},
      {"a FIFO",
       [](const fs::path& d) {
         MakeFifo((d / "fifo.kda").string());
         return (d / "fifo.kda").string();
       },
       "is a FIFO, not a regular file", ""},
      {"a link to a FIFO",
       [](const fs::path& d) {
         MakeFifo((d / "fifo").string());
         return LinkTo(d / "link.kda", "fifo");
       },
       "is a FIFO, not a regular file", ""},
      {"a folder",
       [](const fs::path& d) {
         fs::create_directory(d / "folder.kda");
         return (d / "folder.kda").string();
       },
       "is a folder, not a regular file", ""},
      {"a socket",
       [](const fs::path& d) {
         MakeSocket((d / "socket.kda").string());
         return (d / "socket.kda").string();
       },
       "is a socket, not a regular file", ""},
      {"a device",
       [](const fs::path& d) {
         MakeDevice((d / "null.kda").string());
         return (d / "null.kda").string();
       },
       "is a device, not a regular file", "", true},
      {"a read-only file",
       [](const fs::path& d) {
         const std::string path = OldFile(d, "ro.kda");
         ::chmod(path.c_str(), 0444);
         return path;
       },
       "read-only", ""},
      {"a loop of links",
       [](const fs::path& d) {
         LinkTo(d / "b.kda", "a.kda");
         // Each link points at the other, so resolving either never ends in a file.
         return LinkTo(d / "a.kda", "b.kda");
       },
       "Too many levels of symbolic links", ""},
  };
  for (const SaveCase& c : cases) {
    if (c.rootOnly && !RunningAsRoot()) {
      std::cout << "skipped \"" << c.name << "\": a device node can only be made by root\n";
      continue;
    }
    // Each case gets a fresh folder, removed at the end of the loop, so names such as link.kda
    // never clash between cases.
    const fs::path folder = dir_ / "case";
    fs::create_directory(folder);
    const std::string path = c.make(folder);
    // The kind of thing at the path is recorded so the check after the save can confirm that a
    // refused save changed nothing; where this is 0, a regular file is expected afterwards.
    const unsigned typeBefore = TypeAt(path);
    // The advance check and the save itself must give the same reason.
    EXPECT_EQ(FileErrorText(CheckFileWritable(path), 0), c.refusal) << c.name;
    EXPECT_EQ(FileErrorText(WriteTextFileAtomically(path, {"new"}), 0), c.refusal) << c.name;
    EXPECT_EQ(TypeAt(path), typeBefore == 0 ? S_IFREG : typeBefore) << c.name;
    // An empty refusal means the save happened, so the new text is looked for in savedIn, the link
    // target rather than the link.
    if (*c.refusal == '\0') {
      EXPECT_EQ(LinesIn(folder / c.savedIn), std::vector<std::string>{"new"}) << c.name;
    } else if (typeBefore == S_IFREG) {
      EXPECT_EQ(LinesIn(path), std::vector<std::string>{"old"}) << c.name;
    }
    EXPECT_FALSE(TemporaryLeft(folder)) << c.name;
    fs::remove_all(folder);
  }
}

TEST_F(TextFileTest, TheRefusalsAreWordedInBothLanguages) {
  const std::string fifo = (dir_ / "fifo.kda").string();
  ASSERT_TRUE(MakeFifo(fifo));
  const std::string readOnly = (dir_ / "ro.kda").string();
  WriteOld(readOnly);
  ::chmod(readOnly.c_str(), 0444);
  EXPECT_EQ(FileErrorText(WriteTextFileAtomically(fifo, {"new"}), 1), "是具名管道，不是一般檔案");
  EXPECT_EQ(FileErrorText(WriteTextFileAtomically(readOnly, {"new"}), 1), "唯讀");
}

TEST_F(TextFileTest, TheReplacementKeepsTheOldFilesModeOwnerAndGroup) {
  const struct {
    const char* name;
    mode_t mode;
    bool rootOnly;  // only root may give a file to another owner
    uid_t owner;
    gid_t group;
  } cases[] = {
      {"private", 0600, false, 0, 0},
      {"group may read", 0640, false, 0, 0},
      {"another owner and group", 0660, true, 4321, 8765},
  };
  for (const auto& c : cases) {
    if (c.rootOnly && !RunningAsRoot()) {
      std::cout << "skipped \"" << c.name << "\": only root may give a file away\n";
      continue;
    }
    const std::string path = OldFile(dir_, "kept.kda");
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0) << c.name;
    // The stat is taken after any chown, so "before" holds the owner and group the replacement
    // must keep.
    struct stat before {};
    if (c.rootOnly) {
      ASSERT_EQ(::chown(path.c_str(), c.owner, c.group), 0) << c.name;
    }
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    ASSERT_EQ(FileErrorText(WriteTextFileAtomically(path, {"new"}), 0), "") << c.name;
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // A new inode shows the old file was replaced, not rewritten in place.
    EXPECT_NE(after.st_ino, before.st_ino) << c.name << ": replaced, not written in place";
    // The mask 07777 keeps the permission bits, including setuid, setgid and sticky, so a stray
    // special bit would also fail the comparison.
    EXPECT_EQ(after.st_mode & 07777, c.mode) << c.name;
    EXPECT_EQ(after.st_uid, before.st_uid) << c.name;
    EXPECT_EQ(after.st_gid, before.st_gid) << c.name;
    // Removing the file lets the next case's OldFile create it afresh before its own chmod.
    fs::remove(path);
  }
  // A new file gets the usual permissions, not mkstemp's private ones.
  const mode_t mask = ::umask(022);
  const std::string fresh = (dir_ / "fresh.kda").string();
  // With the mask at 022, the expected 0644 is read and write for everyone with the group and
  // other write bits cleared.
  ASSERT_FALSE(WriteTextFileAtomically(fresh, {"new"}));
  ::umask(mask);
  struct stat status {};
  ASSERT_EQ(::stat(fresh.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0644u);
}

TEST_F(TextFileTest, OnlyARegularFileIsOpenedForReading) {
  const struct {
    const char* name;
    std::function<std::string(const fs::path&)> make;
    const char* reason;
    bool rootOnly = false;
  } cases[] = {
      {"a regular file", [](const fs::path& d) { return OldFile(d, "f.kda"); }, ""},
      {"a link to a regular file",
       [](const fs::path& d) {
         WriteOld(d / "real.kda");
         return LinkTo(d / "link.kda", "real.kda");
       },
       ""},
      {"a FIFO",
       [](const fs::path& d) {
         MakeFifo((d / "fifo.kda").string());
         return (d / "fifo.kda").string();
       },
       "is a FIFO, not a regular file"},
      {"a link to a FIFO",
       [](const fs::path& d) {
         MakeFifo((d / "fifo.kda").string());
         return LinkTo(d / "link.kda", "fifo.kda");
       },
       "is a FIFO, not a regular file"},
      {"a folder",
       [](const fs::path& d) {
         fs::create_directory(d / "folder.kda");
         return (d / "folder.kda").string();
       },
       "is a folder, not a regular file"},
      {"a socket",
       [](const fs::path& d) {
         MakeSocket((d / "socket.kda").string());
         return (d / "socket.kda").string();
       },
       "is a socket, not a regular file"},
      {"a device",
       [](const fs::path& d) {
         MakeDevice((d / "null.kda").string());
         return (d / "null.kda").string();
       },
       "is a device, not a regular file", true},
      {"nothing", [](const fs::path& d) { return (d / "none.kda").string(); },
       "No such file or directory"},
      {"above the limit",
       [](const fs::path& d) {
         // 101 bytes is one more than the limit of 100 passed to ReadTextFile below.
         std::ofstream(d / "big.kda") << std::string(101, 'K');
         return (d / "big.kda").string();
       },
       "larger than 100 bytes"},
  };
  for (const auto& c : cases) {
    if (c.rootOnly && !RunningAsRoot()) {
      std::cout << "skipped \"" << c.name << "\": a device node can only be made by root\n";
      continue;
    }
    const fs::path folder = dir_ / "case";
    fs::create_directory(folder);
    const std::string path = c.make(folder);
    // The text starts out non-empty so the check below can see that a refused read empties it.
    std::string text = "before";
    FileError error;
    // If the read does not finish, as opening a FIFO for reading can block until a writer appears,
    // the expectation fails with "the read waited".
    EXPECT_TRUE(FinishesWithoutWaiting([&] { error = ReadTextFile(path, text, 100); },
                                       {(folder / "fifo.kda").string()}))
        << c.name << ": the read waited";
    EXPECT_EQ(FileErrorText(error, 0), c.reason) << c.name;
    // On success the whole file comes back, its newline included.
    EXPECT_EQ(text, *c.reason == '\0' ? "old\n" : "") << c.name;
    fs::remove_all(folder);
  }
}

}  // namespace
