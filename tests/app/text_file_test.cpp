#include "core/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tavrel-textfile-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(TextFileTest, WritesEveryLineAndReadsThemBack) {
  const std::string path = (dir_ / "pane.txt").string();
  const std::vector<std::string> lines = {"  : \\x0D\\x0A", "", "last"};
  ASSERT_EQ(WriteTextFileAtomically(path, lines), "");
  std::vector<std::string> read;
  ASSERT_TRUE(ReadTextFileLines(path, read));
  EXPECT_EQ(read, lines);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);  // no temporary left
}

TEST_F(TextFileTest, AFailedWriteKeepsTheOldFileAndSaysWhy) {
  const std::string path = (dir_ / "kept.txt").string();
  ASSERT_EQ(WriteTextFileAtomically(path, {"old"}), "");
  if (::geteuid() != 0) {  // root writes into read-only folders
    std::filesystem::permissions(
        dir_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_NE(WriteTextFileAtomically(path, {"new"}), "");
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
  }
  EXPECT_NE(WriteTextFileAtomically((dir_ / "missing" / "x.txt").string(), {"new"}), "");
  std::vector<std::string> read;
  ASSERT_TRUE(ReadTextFileLines(path, read));
  EXPECT_EQ(read, std::vector<std::string>{"old"});
}

TEST_F(TextFileTest, ReadingDropsTheCarriageReturnOfWindowsLines) {
  const auto path = dir_ / "crlf.txt";
  std::ofstream(path, std::ios::binary) << "a\r\nb\r\n";
  std::vector<std::string> read;
  ASSERT_TRUE(ReadTextFileLines(path.string(), read));
  EXPECT_EQ(read, (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(ReadTextFileLines((dir_ / "none").string(), read));
}

TEST_F(TextFileTest, WholeFilesWithTheirOwnLineEndsWithinALimit) {
  const std::string path = (dir_ / "env.ken").string();
  ASSERT_EQ(WriteTextFileAtomically(path, {"a", "", "b"}, "\r\n"), "");
  std::string text;
  EXPECT_EQ(ReadTextFile(path, text, 100), "");
  EXPECT_EQ(text, "a\r\n\r\nb\r\n");
  EXPECT_NE(ReadTextFile(path, text, 6), "");             // larger than allowed
  EXPECT_NE(ReadTextFile(dir_.string(), text, 100), "");  // a folder
  EXPECT_NE(ReadTextFile((dir_ / "none").string(), text, 100), "");
}

}  // namespace
