/*
 * Tests the parameter file: the per-line layout and bracket checks, splitting text on any line
 * end, byte-exact CR LF round trips, the size limit, random and mutated input, and the File
 * commands. Those commands run over a ParameterListModel and a RecordingListView. The view's
 * queued answers (saveReplies, saveAnswers, openAnswers) script the dialogs, and its recorded
 * questions, messages, caption and enabled controls are checked afterwards. Each test writes into
 * its own TempDir, so files never clash between tests. Language 0 gives the English texts and 1
 * the Chinese ones.
 */
#include "params/parameter_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "params/entry_layouts.h"
#include "params/entry_lines.h"
#include "params/parameter_file_commands.h"
#include "params/parameter_set_diff.h"
#include "recording_list_view.h"
#include "support/special_files.h"

namespace {

namespace fs = std::filesystem;

// A fresh directory for the test's files, removed afterwards.
class TempDir {
 public:
  // mkdtemp replaces the six X in place and creates the directory, so the pattern must be a
  // writable buffer.
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "tavrel-kda-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  // remove_all also takes the FIFO and the read-only file that some tests leave behind, since
  // removing an entry depends on the directory's permissions, not the file's.
  ~TempDir() { fs::remove_all(path_); }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// The stream is a temporary that closes at the end of this statement, so the bytes are on disk
// before the test goes on. Binary mode keeps CR and LF exactly as written.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Reads every byte untranslated; a missing file gives an empty string.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// One line of every layout, with digits and hex letters where the layout has zeros.
std::vector<std::string> OneLineOfEveryLayout() {
  // Twenty-three lines: five each for K, W, J and x (parameter, address, both directions,
  // frequency) and one parameter line each for Q, G and X. That is the count the first test
  // asserts.
  return {
      "K: Pr.04-11 [04-0BH], C01234, D00100, M40000, m00005, A00001",
      "K: Ad.2A-0BH, C65535",
      "K: Dir=FWD",
      "K: Dir=REV",
      "K: Freq=C06000",
      "W: Pr.10-11 [0A-0BH], C00042",
      "W: Ad.21-00H, C00001",
      "W: Dir=FWD",
      "W: Dir=REV",
      "W: Freq=C00050",
      "J: Pr.0300 [012CH], C00009",
      "J: Ad.FF-FFH, C00000",
      "J: Dir=FWD",
      "J: Dir=REV",
      "J: Freq=C40000",
      "x: Pr.038 [26H], C00020",
      "x: Ad.2A-0BH, C00012",
      "x: Dir=FWD",
      "x: Dir=REV",
      "x: Freq=C00001",
      "Q: Pr.08-12 [08-0CH], C00003",
      "G: Pr.38, C09999",
      "X: Pr.112 [70H], C00001",
  };
}

TEST(ParameterFileCheck, AcceptsEveryLayoutWithItsDigitsAndHexLetters) {
  const std::vector<std::string> lines = OneLineOfEveryLayout();
  ASSERT_EQ(lines.size(), 23u);
  for (const std::string& line : lines) EXPECT_TRUE(IsEntryLayout(line)) << line;
  // The parameter field of each row of the layout table must itself pass as a layout.
  for (const FamilyEntryLayouts& row : EntryLayoutTable()) {
    EXPECT_TRUE(IsEntryLayout(row.parameter));
  }
  EXPECT_TRUE(IsParameterFile(lines));
  EXPECT_TRUE(IsParameterFile({"K: Dir=FWD"}));
  // Hex digits count in either case.
  for (const char* line : {"W: Pr.10-11 [0a-0bH], C00042", "J: Pr.0300 [012cH], C00009",
                           "K: Ad.2f-0AH, C00000", "x: Pr.038 [2fH], C00001"}) {
    EXPECT_TRUE(IsEntryLayout(line)) << line;
  }
}

TEST(ParameterFileCheck, RefusesWhatIsNoLayout) {
  struct Case {
    const char* name;
    std::string line;
  };
  // The cases cover a trailing blank, a lower-case h, a family letter or layout not its own, a
  // short or non-decimal field, a NUL or a byte above 7Fh, and a letter past F where hex is
  // wanted.
  const Case cases[] = {
      {"trailing blank", "K: Dir=FWD "},
      {"lower-case h", "W: Pr.10-11 [0A-0Bh], C00042"},
      {"unknown family", "Z: Pr.00-00 [00-00H], C00000"},
      {"family case", "w: Pr.00-00 [00-00H], C00000"},
      {"empty line", ""},
      {"J layout in a K line", "K: Pr.0300 [012CH], C00009"},
      {"X without brackets", "X: Pr.112, C00001"},
      {"G with an address", "G: Pr.38 [26H], C09999"},
      {"Q address entry", "Q: Ad.21-00H, C00001"},
      {"X direction", "X: Dir=FWD"},
      {"letter in a decimal field", "W: Pr.10-11 [0A-0BH], C0004A"},
      {"short content", "W: Pr.10-11 [0A-0BH], C0042"},
      {"NUL inside", std::string("K: Dir=FWD\0", 11)},
      {"byte above 7Fh", "K: Dir=FWD\xB0"},
      {"H first", "H: Pr.00-00 [00-00H], C00000"},
      {"letters past F in the brackets", "W: Pr.10-11 [ZZ-ZZH], C00042"},
      {"one letter past F in the brackets", "W: Pr.10-11 [0A-0GH], C00042"},
      {"blank in the J address", "J: Pr.0300 [01 CH], C00009"},
      {"letter past F in the X byte", "X: Pr.112 [7XH], C00001"},
      {"letters past F in an address entry", "K: Ad.2Z-01H, C00000"},
  };
  for (const Case& c : cases) EXPECT_FALSE(IsEntryLayout(c.line)) << c.name;
  // A file needs at least one line, and one failing line refuses the whole file.
  EXPECT_FALSE(IsParameterFile({}));
  EXPECT_FALSE(IsParameterFile({"K: Dir=FWD", "K: Dir=FWD "}));
}

// A line whose bracket names another register than its number's would be written there while the
// memo names the parameter: where the family's lines carry a bracket, it must be the number's.
TEST(ParameterFileCheck, ABracketMustBeTheAddressOfItsNumber) {
  // The bracket holds the number in hex. Pr.10-11 becomes [0A-0BH]. J's Pr.0300 is 300, which is
  // 12Ch. x's Pr.038 is 38, which is 26h. X's Pr.300 needs 12Ch, more than its two-digit bracket
  // holds.
  const struct {
    const char* name;
    std::string line;
    std::string fault;  // empty: the line passes
  } rows[] = {
      {"K good", "K: Pr.10-11 [0A-0BH], C00042, D00000, M00100, m00000, A00000", ""},
      {"K index and group swapped", "K: Pr.10-11 [0B-0AH], C00042, D00000, M00100, m00000, A00000",
       "Pr.10-11 is at [0A-0BH], not [0B-0AH]"},
      {"W good, lower-case hex", "W: Pr.10-11 [0a-0bH], C00042", ""},
      {"W decimal digits in the bracket", "W: Pr.10-11 [10-11H], C00042",
       "Pr.10-11 is at [0A-0BH], not [10-11H]"},
      {"W another parameter", "W: Pr.10-11 [00-01H], C00042",
       "Pr.10-11 is at [0A-0BH], not [00-01H]"},
      {"Q good", "Q: Pr.08-12 [08-0CH], C00003", ""},
      {"Q another index", "Q: Pr.08-12 [08-0BH], C00003", "Pr.08-12 is at [08-0CH], not [08-0BH]"},
      {"J good", "J: Pr.0300 [012CH], C00009", ""},
      {"J decimal in the bracket", "J: Pr.0300 [0300H], C00009",
       "Pr.0300 is at [012CH], not [0300H]"},
      {"x good", "x: Pr.038 [26H], C00020", ""},
      {"x another number", "x: Pr.038 [27H], C00020", "Pr.038 is at [26H], not [27H]"},
      {"X good", "X: Pr.112 [70H], C00001", ""},
      {"X beyond its byte", "X: Pr.300 [2CH], C00001", "Pr.300 is at [12CH], not [2CH]"},
      {"G has no bracket", "G: Pr.38, C09999", ""},
      {"an address entry names its register itself", "W: Ad.0A-0BH, C00042", ""},
  };
  for (const auto& row : rows) {
    ASSERT_TRUE(IsEntryLayout(row.line)) << row.name;
    EXPECT_EQ(PassesEntryCheck(row.line), row.fault.empty()) << row.name;
    // The same rows must also decide IsParameterFile, so the file check applies the bracket rule
    // as well as the layout.
    EXPECT_EQ(IsParameterFile({"K: Dir=FWD", row.line}), row.fault.empty()) << row.name;
    EXPECT_EQ(BracketFaultText(row.line, 0), row.fault) << row.name;
  }
  // FirstFailingLine counts from zero. The second line's bracket names Pr.00-01, so the answer is
  // 1; with language 1 the fault text is Chinese.
  EXPECT_EQ(FirstFailingLine({"W: Pr.00-01 [00-01H], C00005", "W: Pr.10-11 [00-01H], C00042"}), 1u);
  EXPECT_EQ(BracketFaultText("W: Pr.10-11 [00-01H], C00042", 1),
            "Pr.10-11 的位址為 [0A-0BH]，而非 [00-01H]");
  // What a load makes passes, for every number the family's lines can hold.
  for (std::uint32_t number = 0; number < 256; ++number) {
    for (const Family family : {Family::J, Family::x, Family::X}) {
      ASSERT_TRUE(PassesEntryCheck(ParameterLine(family, 0, number, 7))) << number;
    }
    ASSERT_TRUE(PassesEntryCheck(ParameterLine(Family::K, number % 100 / 10, number % 100, 7)));
  }
}

TEST(ParameterFile, EveryLayoutRoundTripsByteForByteWithCrLf) {
  TempDir dir;
  const std::vector<std::string> lines = OneLineOfEveryLayout();
  const std::string path = dir.file("all.kda");
  // A false result means no error. Every line, the last included, ends in CR LF.
  ASSERT_FALSE(WriteParameterFile(path, lines));
  std::string expected;
  for (const std::string& line : lines) expected += line + "\r\n";
  EXPECT_EQ(ReadBytes(path), expected);

  const ParameterFileContents read = ReadParameterFile(path);
  EXPECT_EQ(FileErrorText(read.error, 0), "");
  EXPECT_EQ(read.lines, lines);
  // Writing back what was read must give the same bytes, so reading neither drops nor alters
  // anything.
  ASSERT_FALSE(WriteParameterFile(path, read.lines));
  EXPECT_EQ(ReadBytes(path), expected);
}

TEST(ParameterFile, LineEndsOfOtherSystemsReadAlike) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"CR LF", "K: Dir=FWD\r\nK: Freq=C06000\r\n"},
      {"LF", "K: Dir=FWD\nK: Freq=C06000\n"},
      {"CR", "K: Dir=FWD\rK: Freq=C06000\r"},
      {"mixed, last without end", "K: Dir=FWD\nK: Freq=C06000"},
  };
  // CR LF, lone LF and lone CR each end a line, and a last line without an end is still a line.
  for (const Case& c : cases) {
    EXPECT_EQ(SplitParameterFileText(c.text),
              (std::vector<std::string>{"K: Dir=FWD", "K: Freq=C06000"}))
        << c.name;
  }
  // An empty line between two ends is kept as a line of its own rather than dropped.
  EXPECT_EQ(SplitParameterFileText("K: Dir=FWD\r\n\r\n"),
            (std::vector<std::string>{"K: Dir=FWD", ""}));  // a blank line fails the check
  // Empty text gives no lines at all, which IsParameterFile refuses.
  EXPECT_TRUE(SplitParameterFileText("").empty());
}

TEST(ParameterFile, AHugeFileIsRefusedUnread) {
  TempDir dir;
  const std::string path = dir.file("huge.kda");
  // The loop stops once the text is larger than kParameterFileLimit, so the file lies just past
  // the limit.
  std::string text;
  while (text.size() <= kParameterFileLimit) text += "K: Dir=FWD\r\n";
  WriteBytes(path, text);
  const ParameterFileContents read = ReadParameterFile(path);
  EXPECT_TRUE(read.tooLarge);
  EXPECT_TRUE(read.lines.empty());
}

TEST(ParameterFile, RandomAndMutatedFilesNeverCrashTheReaderOrTheCheck) {
  // A fixed seed makes every run see the same 4000 inputs, so a failure can be repeated.
  std::mt19937 random(20261213);
  const std::vector<std::string> good = OneLineOfEveryLayout();
  const std::string goodText = ParameterFileText(good);
  const auto start = std::chrono::steady_clock::now();
  int accepted = 0;
  for (int round = 0; round < 4000; ++round) {
    std::string text;
    // Even rounds start from the valid text and apply one to four changes: overwrite a byte, erase
    // up to eight, or insert one. Odd rounds use up to 299 random bytes.
    if (round % 2 == 0) {
      text = goodText;
      const int mutations = 1 + static_cast<int>(random() % 4);
      // The empty check is needed because erasures can empty the text, and random() % 0 would
      // divide by zero.
      for (int m = 0; m < mutations && !text.empty(); ++m) {
        const std::size_t at = random() % text.size();
        switch (random() % 3) {
          case 0:
            text[at] = static_cast<char>(random() % 256);
            break;
          case 1:
            text.erase(at, 1 + random() % 8);
            break;
          default:
            text.insert(at, 1, static_cast<char>(random() % 256));
        }
      }
    } else {
      text.resize(random() % 300);
      for (char& c : text) c = static_cast<char>(random() % 256);
    }
    const std::vector<std::string> lines = SplitParameterFileText(text);
    // Whatever the file check accepts must have every line pass the layout on its own.
    if (IsParameterFile(lines)) {
      ++accepted;
      for (const std::string& line : lines) ASSERT_TRUE(IsEntryLayout(line));
    }
  }
  // Requiring some acceptances shows the check is not simply refusing every mutated text.
  EXPECT_GT(accepted, 0);  // mutations of digits still pass
  // The whole run is bounded at twenty seconds, so a check that slows badly on odd input fails
  // here.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

// The File menu over a list model, with scripted dialogs.
class FileCommandsTest : public ::testing::Test {
 protected:
  // Appends lines as a drive read would and enables the list commands. This leaves the list
  // changed and attached to no file.
  void loadFromDrive(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) model.appendEntry(line);
    model.enableListCommands();
  }

  // Members are built in declaration order, so view exists before model and files are given it.
  TempDir dir;
  RecordingListView view;
  ParameterListModel model{view, 0};
  ParameterFileCommands files{model, view, 0};
};

TEST_F(FileCommandsTest, SavingAFreshlyLoadedListAsksForANameAndShowsIt) {
  loadFromDrive({"K: Dir=FWD", "K: Freq=C06000"});
  // An unattached list shows nothing after the dash in the caption.
  EXPECT_EQ(files.caption(), "Parameter Manager-");
  const std::string path = dir.file("set.kda");
  // One answer is queued for the save dialog. proposedNames records what the dialog offered, here
  // an empty name.
  view.saveAnswers.push_back(path);
  files.save();
  ASSERT_EQ(view.proposedNames.size(), 1u);
  EXPECT_EQ(view.proposedNames[0], "");
  EXPECT_EQ(ReadBytes(path), "K: Dir=FWD\r\nK: Freq=C06000\r\n");
  // After a save, the caption carries the file's name only, while CurrentFilePath keeps the full
  // path. Save is disabled because nothing is left unsaved.
  EXPECT_EQ(files.caption(), "Parameter Manager-set.kda");
  EXPECT_EQ(view.caption, "Parameter Manager-set.kda");
  EXPECT_EQ(files.CurrentFilePath(), path);
  EXPECT_EQ(files.CurrentFileName(), "set.kda");
  EXPECT_FALSE(view.isEnabled(PrControl::Save));

  // Attached now: Save writes without asking.
  model.appendEntry("K: Dir=REV");
  // The dialog count stays at one, showing that the second save reused the attached path.
  files.save();
  EXPECT_EQ(view.proposedNames.size(), 1u);
  EXPECT_EQ(ReadBytes(path), "K: Dir=FWD\r\nK: Freq=C06000\r\nK: Dir=REV\r\n");
}

TEST_F(FileCommandsTest, OpenShowsTheFullPathAndTheFirstLine) {
  const std::string path = dir.file("open.kda");
  WriteBytes(path, "W: Pr.00-01 [00-01H], C00005\r\nW: Dir=FWD\r\n");
  view.openAnswers.push_back(path);
  files.open();
  EXPECT_EQ(view.caption, "Parameter Manager-" + path);
  EXPECT_EQ(view.lines, (std::vector<std::string>{"W: Pr.00-01 [00-01H], C00005", "W: Dir=FWD"}));
  EXPECT_EQ(view.selected, 0u);
  EXPECT_EQ(view.details.content, "5");
  for (PrControl c : {PrControl::WritePr, PrControl::UpdateAll, PrControl::SaveAs, PrControl::Close,
                      PrControl::Delete, PrControl::DetailPanel}) {
    EXPECT_TRUE(view.isEnabled(c));
  }
  EXPECT_FALSE(view.isEnabled(PrControl::Save));
  // A freshly opened list counts as unchanged, so Save stays off.
  EXPECT_FALSE(model.changed());
}

TEST_F(FileCommandsTest, ASingleDirectionLineOpensWithDeleteDisabled) {
  const std::string path = dir.file("dir.kda");
  WriteBytes(path, "K: Dir=FWD\r\n");
  // Delete is switched on first, so the test sees the open turn it off for a one-line list.
  view.enabled[PrControl::Delete] = true;
  view.openAnswers.push_back(path);
  files.open();
  EXPECT_EQ(model.list().size(), 1u);
  EXPECT_FALSE(view.isEnabled(PrControl::Delete));
}

TEST_F(FileCommandsTest, AFileThatFailsTheCheckIsRefusedAndTheListClosed) {
  loadFromDrive({"K: Dir=FWD", "K: Freq=C06000"});
  // The texts are empty text, a line with a trailing blank, and control bytes. Each gives the bare
  // format message, empties list and view and disables writing to the drive, while CurrentFilePath
  // still names the refused file.
  const std::string path = dir.file("bad.kda");
  for (const std::string& text :
       std::vector<std::string>{"", "K: Dir=FWD\r\nK: Dir=FWD \r\n", std::string("\0\1\2", 3)}) {
    WriteBytes(path, text);
    // The No answers the save question that the changed list raises before opening.
    view.saveReplies.push_back(ParameterListView::SaveAnswer::No);
    view.openAnswers.push_back(path);
    files.open();
    ASSERT_FALSE(view.messages.empty());
    EXPECT_EQ(view.messages.back(), "Incorrect file format!");
    EXPECT_TRUE(model.list().empty());
    EXPECT_TRUE(view.lines.empty());
    EXPECT_EQ(view.caption, "Parameter Manager-");
    EXPECT_EQ(files.CurrentFilePath(), path);
    EXPECT_FALSE(view.isEnabled(PrControl::WritePr));
  }
}

TEST_F(FileCommandsTest, ALineWhoseBracketIsAnotherParametersIsNamed) {
  const std::string path = dir.file("swapped.kda");
  WriteBytes(path, "W: Pr.00-01 [00-01H], C00005\r\nW: Pr.10-11 [00-01H], C00042\r\n");
  view.openAnswers.push_back(path);
  files.open();
  ASSERT_FALSE(view.messages.empty());
  // A bracket fault names the line counting from one, its text and the fault, unlike a layout
  // failure's bare message.
  EXPECT_EQ(view.messages.back(),
            "Incorrect file format!\nline 2: W: Pr.10-11 [00-01H], C00042\n"
            "Pr.10-11 is at [0A-0BH], not [00-01H]");
  EXPECT_TRUE(model.list().empty());
}

TEST_F(FileCommandsTest, AFileThatCannotBeReadLeavesTheListAsItWas) {
  loadFromDrive({"K: Dir=FWD", "K: Freq=C06000"});
  view.saveReplies.push_back(ParameterListView::SaveAnswer::No);
  const std::string missing = dir.file("missing.kda");
  view.openAnswers.push_back(missing);
  files.open();
  ASSERT_EQ(view.messages.size(), 1u);
  // The message is the prefix, then the path, then the system's reason, here the one for a missing
  // file.
  EXPECT_NE(view.messages[0].find("Open file failure!\n" + missing + "\n"), std::string::npos);
  EXPECT_NE(view.messages[0].find("No such file"), std::string::npos);
  // The list, its changed state and the empty path all stay as they were before the open.
  EXPECT_EQ(model.list().size(), 2u);
  EXPECT_TRUE(model.changed());
  EXPECT_EQ(files.CurrentFilePath(), "");
}

TEST_F(FileCommandsTest, AFileThatCannotBeWrittenKeepsTheListUnsavedAndUnattached) {
  loadFromDrive({"K: Dir=FWD"});
  // The directory does not exist, so the write fails.
  const std::string path = dir.file("no-such-dir/set.kda");
  view.saveAnswers.push_back(path);
  files.saveAs();
  ASSERT_EQ(view.messages.size(), 1u);
  // rfind at 0 tests that the message starts with the prefix and path; the system's reason
  // follows.
  EXPECT_EQ(view.messages[0].rfind("Save to file failure!\n" + path + "\n", 0), 0u);
  EXPECT_EQ(files.caption(), "Parameter Manager-");
  EXPECT_EQ(files.CurrentFilePath(), "");
  // Save stays enabled because the list is still unsaved.
  EXPECT_TRUE(view.isEnabled(PrControl::Save));
}

TEST_F(FileCommandsTest, CancelledDialogsChangeNothing) {
  loadFromDrive({"K: Dir=FWD"});
  view.saveReplies.push_back(ParameterListView::SaveAnswer::No);
  // Nothing is queued for either dialog, so Save As also ends cancelled after the No to the save
  // question.
  files.open();  // open dialog cancelled
  files.saveAs();
  EXPECT_EQ(model.list().size(), 1u);
  EXPECT_TRUE(model.changed());
  EXPECT_EQ(files.caption(), "Parameter Manager-");
}

TEST_F(FileCommandsTest, NoToTheSaveQuestionBeforeCloseDiscardsTheList) {
  loadFromDrive({"K: Dir=FWD", "K: Freq=C06000"});
  // A tick and a click fill the details panel, so the test can see Close reset it to EmptyDetails.
  model.tickLine(0, true);
  model.clickLine(0);
  view.saveReplies.push_back(ParameterListView::SaveAnswer::No);
  files.close();
  // An unattached list is named untitled in the question.
  EXPECT_EQ(view.questions, std::vector<std::string>{"Save the data loaded to file?\nuntitled"});
  EXPECT_TRUE(model.list().empty());
  EXPECT_EQ(view.details, EmptyDetails());
  for (PrControl c : {PrControl::Save, PrControl::SaveAs, PrControl::Close, PrControl::WritePr,
                      PrControl::WriteCPr, PrControl::UpdateAll, PrControl::UpdateCheck,
                      PrControl::Delete, PrControl::DetailPanel}) {
    EXPECT_FALSE(view.isEnabled(c));
  }
  // Nothing to save any more: a second Close asks nothing.
  files.close();
  EXPECT_EQ(view.questions.size(), 1u);
}

TEST_F(FileCommandsTest, YesToTheSaveQuestionSavesFirst) {
  loadFromDrive({"K: Dir=FWD"});
  const std::string path = dir.file("kept.kda");
  view.saveReplies.push_back(ParameterListView::SaveAnswer::Yes);
  view.saveAnswers.push_back(path);
  // Yes runs the save dialog and writes the file before the list is closed.
  files.close();
  EXPECT_EQ(ReadBytes(path), "K: Dir=FWD\r\n");
  EXPECT_TRUE(model.list().empty());
  EXPECT_EQ(files.caption(), "Parameter Manager-");
  EXPECT_EQ(files.CurrentFilePath(), path);  // a later Save As proposes it again
  model.appendEntry("K: Dir=REV");
  // A nullopt answer cancels the save dialog; here it serves only to read the proposed name.
  view.saveAnswers.push_back(std::nullopt);
  files.save();
  EXPECT_EQ(view.proposedNames.back(), path);
}

// Whatever stops the save stops the action that asked for it, and the list stays as it was.
TEST_F(FileCommandsTest, ACancelledOrFailedSaveStopsTheActionThatAsked) {
  using Answer = ParameterListView::SaveAnswer;
  struct Case {
    const char* name;
    Answer answer;
    std::optional<std::string> saveTo;  // the save dialog's answer after Yes
    bool open;                          // Open asked; otherwise Close
  };
  const std::string other = dir.file("other.kda");
  WriteBytes(other, "K: Dir=REV\r\n");
  const Case cases[] = {
      {"Close, Cancel", Answer::Cancel, std::nullopt, false},
      {"Close, Yes, save dialog cancelled", Answer::Yes, std::nullopt, false},
      {"Close, Yes, save fails", Answer::Yes, dir.file("no-such-dir/x.kda"), false},
      {"Open, Cancel", Answer::Cancel, std::nullopt, true},
      {"Open, Yes, save dialog cancelled", Answer::Yes, std::nullopt, true},
      {"Open, Yes, save fails", Answer::Yes, dir.file("no-such-dir/x.kda"), true},
  };
  // Each case builds its own view, model and commands, so queued answers from one case cannot
  // reach another.
  for (const Case& c : cases) {
    RecordingListView v;
    ParameterListModel m(v, 0);
    ParameterFileCommands f(m, v, 0);
    m.appendEntry("K: Dir=FWD");
    m.appendEntry("K: Freq=C06000");
    m.enableListCommands();
    m.tickLine(1, true);
    v.saveReplies.push_back(c.answer);
    v.saveAnswers.push_back(c.saveTo);
    // The open answer must stay unused, because a stopped save ends the open before its dialog.
    v.openAnswers.push_back(other);
    c.open ? f.open() : f.close();
    EXPECT_EQ(v.questions.size(), 1u) << c.name;
    EXPECT_EQ(m.list().texts(), (std::vector<std::string>{"K: Dir=FWD", "K: Freq=C06000"}))
        << c.name;
    EXPECT_TRUE(m.list().at(1).ticked) << c.name;
    EXPECT_TRUE(m.changed()) << c.name;
    EXPECT_TRUE(v.isEnabled(PrControl::Save)) << c.name;
    EXPECT_TRUE(v.isEnabled(PrControl::WritePr)) << c.name;
    EXPECT_EQ(v.openAnswers.size(), 1u) << c.name << ": the open dialog was not shown";
  }
}

TEST_F(FileCommandsTest, TheSaveQuestionNamesTheListsFile) {
  loadFromDrive({"K: Dir=FWD"});
  view.saveReplies.push_back(ParameterListView::SaveAnswer::Cancel);
  files.close();
  const std::string path = dir.file("drive7.kda");
  view.saveAnswers.push_back(path);
  // Save As attaches the list to drive7.kda. The appended line makes it changed again, so the
  // second Close asks and names the file without its directory.
  files.saveAs();
  model.appendEntry("K: Dir=REV");
  view.saveReplies.push_back(ParameterListView::SaveAnswer::Cancel);
  files.close();
  EXPECT_EQ(view.questions,
            (std::vector<std::string>{"Save the data loaded to file?\nuntitled",
                                      "Save the data loaded to file?\ndrive7.kda"}));
}

TEST_F(FileCommandsTest, AFileWithAnEntryTwiceOpensAndNamesBothLines) {
  const std::string path = dir.file("twice.kda");
  WriteBytes(path,
             "W: Pr.00-01 [00-01H], C00005\r\nW: Dir=FWD\r\nW: Pr.00-01 [00-01H], C00007\r\n"
             "W: Dir=REV\r\nK: Dir=FWD\r\n");
  view.openAnswers.push_back(path);
  files.open();
  EXPECT_EQ(model.list().size(), 5u);
  EXPECT_EQ(files.CurrentFilePath(), path);
  // Repeats do not refuse the file: it opens with all five lines, and one message names each
  // repeat with lines counted from one. K: Dir belongs to another family and is not named.
  EXPECT_EQ(view.messages, std::vector<std::string>{"W: Pr.00-01 is on lines 1 and 3\n"
                                                    "W: Dir is on lines 2 and 4"});
}

TEST(RepeatedEntries, NamesEveryLaterLineOfAnEntryWithItsFirst) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<RepeatedEntry> repeated;
  };
  // Each RepeatedEntry holds the key, the first line and one later line, counting from zero. A
  // third occurrence pairs with the first line, not the second. The key includes the family, so
  // the same number under W and Q is no repeat.
  const Case cases[] = {
      {"none", {"K: Dir=FWD", "K: Freq=C06000", "W: Dir=FWD"}, {}},
      {"same parameter, other content",
       {"G: Pr.01, C00001", "G: Pr.02, C00001", "G: Pr.01, C00002"},
       {{"G: Pr.01", 0, 2}}},
      {"three times",
       {"K: Dir=FWD", "K: Dir=REV", "K: Dir=FWD"},
       {{"K: Dir", 0, 1}, {"K: Dir", 0, 2}}},
      {"same address", {"K: Ad.21-01H, C00001", "K: Ad.21-01H, C00002"}, {{"K: Ad.21-01H", 0, 1}}},
      {"other family, same number",
       {"W: Pr.00-01 [00-01H], C00005", "Q: Pr.00-01 [00-01H], C00005"},
       {}},
  };
  for (const Case& c : cases) EXPECT_EQ(RepeatedEntries(c.lines), c.repeated) << c.name;
  EXPECT_EQ(RepeatedEntriesText({{"G: Pr.01", 0, 2}}, 1), "G: Pr.01 重複出現於第 1 行及第 3 行");
  // Twelve repeats show only ten entries, then a line of three dots, giving ten newlines in all.
  const std::vector<RepeatedEntry> many(12, RepeatedEntry{"K: Dir", 0, 1});
  const std::string text = RepeatedEntriesText(many, 0);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 10);
  EXPECT_EQ(text.substr(text.size() - 4), "\n...");
}

TEST_F(FileCommandsTest, ChineseTexts) {
  RecordingListView zhView;
  ParameterListModel zhModel(zhView, 1);
  // Language 1 gives the Chinese caption, question, untitled name and format message.
  ParameterFileCommands zhFiles(zhModel, zhView, 1);
  EXPECT_EQ(zhFiles.caption(), "參數總管-");
  zhModel.appendEntry("K: Dir=FWD");
  zhView.saveReplies.push_back(ParameterListView::SaveAnswer::No);
  const std::string path = dir.file("bad.kda");
  WriteBytes(path, "K: Dir=FWD \r\n");
  zhView.openAnswers.push_back(path);
  zhFiles.open();
  EXPECT_EQ(zhView.questions, std::vector<std::string>{"是否將載入之資料存檔?\n未命名"});
  EXPECT_EQ(zhView.messages, std::vector<std::string>{"檔案格式錯誤!"});
}

TEST_F(FileCommandsTest, OpenAndSaveRefuseWhatIsNoRegularFileInTheWindowsLanguage) {
  const std::string fifo = dir.file("fifo.kda");
  // MakeFifo makes a named pipe at the path. chmod 0444 leaves the other file readable but not
  // writable.
  ASSERT_TRUE(MakeFifo(fifo));
  const std::string readOnly = dir.file("ro.kda");
  std::ofstream(readOnly) << "K: Dir=REV\r\n";
  ::chmod(readOnly.c_str(), 0444);
  const struct {
    const char* name;
    int language;
    bool open;  // else Save As
    std::string path;
    std::string message;
  } cases[] = {
      {"open a FIFO", 0, true, fifo,
       "Open file failure!\n" + fifo + "\nis a FIFO, not a regular file"},
      {"open a FIFO, Chinese", 1, true, fifo, "開檔失敗!\n" + fifo + "\n是具名管道，不是一般檔案"},
      {"save over a FIFO", 0, false, fifo,
       "Save to file failure!\n" + fifo + "\nis a FIFO, not a regular file"},
      {"save over a read-only file", 0, false, readOnly,
       "Save to file failure!\n" + readOnly + "\nread-only"},
      {"save over a read-only file, Chinese", 1, false, readOnly,
       "存檔失敗!\n" + readOnly + "\n唯讀"},
  };
  for (const auto& c : cases) {
    RecordingListView caseView;
    ParameterListModel caseModel{caseView, c.language};
    ParameterFileCommands caseFiles{caseModel, caseView, c.language};
    caseModel.appendEntry("K: Dir=FWD");
    caseModel.enableListCommands();
    (c.open ? caseView.openAnswers : caseView.saveAnswers).push_back(c.path);
    // Opening a FIFO with no writer blocks, so each command runs under FinishesWithoutWaiting,
    // which is given the FIFO's path. The message must name the file type or the read-only state.
    EXPECT_TRUE(FinishesWithoutWaiting(
        [&] {
          if (c.open) {
            caseFiles.open();
          } else {
            caseFiles.saveAs();
          }
        },
        {fifo}))
        << c.name << ": the open waited";
    ASSERT_EQ(caseView.messages.size(), 1u) << c.name;
    EXPECT_EQ(caseView.messages[0], c.message) << c.name;
    EXPECT_EQ(caseModel.list().size(), 1u) << c.name;
  }
  // The FIFO is still a FIFO and the read-only file still holds its bytes, so a refused save
  // replaced nothing.
  EXPECT_EQ(TypeAt(fifo), S_IFIFO);
  EXPECT_EQ(ReadBytes(readOnly), "K: Dir=REV\r\n");
}

}  // namespace
