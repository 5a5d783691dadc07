/*
 * Checks where the manual is looked for and how its text is adapted. FindManual is tested with a
 * temporary tree built for each case, and the text helpers with fixed strings.
 */
#include "app/manual_location.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(ManualLocation, TheInstalledManualFirstThenTheSourceTree) {
  // mkdtemp replaces the trailing XXXXXX in place, which is why the pattern is a writable string.
  std::string pattern = (fs::temp_directory_path() / "tavrel-manual-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path root = pattern;
  const fs::path bin = root / "usr/bin";
  // The installed copy sits under the same usr prefix as the bin folder passed to FindManual.
  const fs::path installed = root / "usr/share/tavrel/manual/manual.md";
  const fs::path source = root / "src/docs/manual.md";
  fs::create_directories(bin);
  const auto make = [](const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "# Manual\n";
  };
  struct Row {
    const char* name;
    bool installedThere, sourceThere;
    std::optional<std::string> found;
  };
  // The installed manual wins whenever it exists; the source tree's copy is used only when it is
  // the only one, and neither gives nullopt.
  const Row rows[] = {
      {"neither", false, false, std::nullopt},
      {"the source tree only", false, true, source.string()},
      {"installed only", true, false, installed.string()},
      {"both: the installed one", true, true, installed.string()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Both files are removed before each row, so a row sees only the files it creates.
    fs::remove(installed);
    fs::remove(source);
    if (row.installedThere) make(installed);
    if (row.sourceThere) make(source);
    EXPECT_EQ(FindManual(bin.string(), source.parent_path().string()), row.found);
  }
  // A folder by the manual's name is no manual.
  fs::remove(installed);
  fs::remove(source);
  // A folder named manual.md in place of the file must not be found.
  fs::create_directories(source);
  EXPECT_EQ(FindManual(bin.string(), source.parent_path().string()), std::nullopt);
  fs::remove_all(root);
}

TEST(ManualLocation, PicturesInTheUsersLanguageAndHeadingAnchors) {
  const std::string text = "![A](images/at-work-en.png)\n![B](images/status-monitor-en.png)\n";
  // Language 0 keeps the text; language 1 turns each -en.png into -zh.png.
  EXPECT_EQ(ManualInLanguage(text, 0), text);
  EXPECT_EQ(ManualInLanguage(text, 1),
            "![A](images/at-work-zh.png)\n![B](images/status-monitor-zh.png)\n");
  // Anchors are lower case with spaces turned into hyphens and dots and apostrophes dropped: "2.
  // Watch a drive" becomes "2-watch-a-drive".
  EXPECT_EQ(HeadingAnchor("2. Watch a drive"), "2-watch-a-drive");
  EXPECT_EQ(HeadingAnchor("5. Find an unknown drive's setting"),
            "5-find-an-unknown-drives-setting");
  EXPECT_EQ(HeadingAnchor("8. Where COM1 and COM2 lead"), "8-where-com1-and-com2-lead");
}

}  // namespace
