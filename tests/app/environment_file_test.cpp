/*
 * Tests the environment file: writing the status monitor and parameter manager sections, reading
 * them back onto fake windows through ApplyEnvironment, splitting lines, parsing strict decimals,
 * the 64-window limit, reporting errors and the placement limits of ChildRoom. Read and Written
 * are the two halves of a round trip. Read splits text into lines and applies them to fresh fakes.
 * Written walks the fakes in their opening order and writes one section per window. Each case
 * table carries a name that is streamed into failure messages.
 */
#include "app/environment_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/child_room.h"
#include "core/text_file.h"
#include "fake_environment_windows.h"

namespace {

// Exactly what the writer makes of a default monitor followed by a maximised manager on COM2, with
// CRLF ends. The manager section has no size, interval or frequency keys and puts the address
// before the time-out.
constexpr const char* kExample =
    "Form_StateMonitor\r\n"
    "WindowState=0\r\n"
    "Width=380\r\n"
    "Height=470\r\n"
    "Top=0\r\n"
    "Left=0\r\n"
    "Communication Setting=K-Type,COM1,9600,7,N,2 ASCII\r\n"
    "MTime=00005\r\n"
    "TimeoutTime=5\r\n"
    "SAdr=00001\r\n"
    "Fcom,Fmaxo=06000,06000\r\n"
    "Form_PrManager\r\n"
    "WindowState=2\r\n"
    "Communication Setting=K-Type,COM2,9600,7,N,2 ASCII\r\n"
    "SAdr=00001\r\n"
    "TimeoutTime=5\r\n";

// Adds kEnvironmentLineEnd after every line, the last one too, so the result ends as the file
// does.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + std::string(kEnvironmentLineEnd);
  return text;
}

// Both out-pointers are optional; a null one means the caller does not look at that part of the
// result.
FakeWindows Read(const std::string& text, std::optional<EnvironmentReadError>* error = nullptr,
                 std::size_t* leftOut = nullptr) {
  FakeWindows windows;
  const EnvironmentReadResult result = ApplyEnvironment(SplitTextLines(text), windows);
  if (error != nullptr) *error = result.error;
  if (leftOut != nullptr) *leftOut = result.windowsLeftOut;
  return windows;
}

std::vector<std::string> Written(const FakeWindows& windows) {
  std::vector<std::string> lines;
  // Separate counters walk each kind's vector, since order only says which kind came next, not at
  // which index.
  std::size_t monitor = 0;
  std::size_t manager = 0;
  for (char kind : windows.order) {
    if (kind == 'S') {
      const FakeMonitor& m = *windows.monitors[monitor++];
      WriteStatusMonitorSection(m.placement, m.settings, lines);
    } else {
      const FakeManager& p = *windows.managers[manager++];
      WriteParameterManagerSection(p.placement, p.settings, lines);
    }
  }
  return lines;
}

TEST(EnvironmentFileTest, DefaultMonitorAndMaximisedManagerGiveTheKnownFile) {
  FakeMonitor monitor;
  FakeManager manager;
  manager.placement.state = ChildPlacement::kMaximised;
  manager.settings.comm = "K-Type,COM2,9600,7,N,2 ASCII";
  std::vector<std::string> lines;
  WriteStatusMonitorSection(monitor.placement, monitor.settings, lines);
  WriteParameterManagerSection(manager.placement, manager.settings, lines);
  EXPECT_EQ(Joined(lines), kExample);
}

TEST(EnvironmentFileTest, FixedAndFreeWidthNumbers) {
  FakeMonitor monitor;
  monitor.placement = {};
  monitor.placement.w = 1024;
  monitor.placement.t = -3;
  monitor.settings.interval = 90000;
  monitor.settings.timeout = 600;
  monitor.settings.address = 254;
  monitor.settings.command = 0;
  monitor.settings.maximum = 40000;
  // Width, Top and TimeoutTime are written at their natural width (1024, -3, 600). MTime, SAdr and
  // both frequencies are zero-padded to five digits: 254 becomes 00254 and 0 becomes 00000.
  std::vector<std::string> lines;
  WriteStatusMonitorSection(monitor.placement, monitor.settings, lines);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Form_StateMonitor", "WindowState=0", "Width=1024", "Height=470", "Top=-3",
                       "Left=0", "Communication Setting=K-Type,COM1,9600,7,N,2 ASCII",
                       "MTime=90000", "TimeoutTime=600", "SAdr=00254", "Fcom,Fmaxo=00000,40000"}));
}

TEST(EnvironmentFileTest, ReadingTheKnownFileOpensBothWindowsWithTheirSettings) {
  FakeWindows windows = Read(kExample);
  // "SP" means one monitor and then one manager, opened in the order their headers came.
  ASSERT_EQ(windows.order, "SP");
  const FakeMonitor& m = *windows.monitors[0];
  EXPECT_EQ(m.settings.commTexts, std::vector<std::string>{"K-Type,COM1,9600,7,N,2 ASCII"});
  EXPECT_EQ(m.placement.state, ChildPlacement::kNormal);
  const FakeManager& p = *windows.managers[0];
  EXPECT_EQ(p.placement.state, ChildPlacement::kMaximised);
  EXPECT_EQ(p.settings.commTexts, std::vector<std::string>{"K-Type,COM2,9600,7,N,2 ASCII"});
  // Writing what was read gives back the file byte for byte.
  EXPECT_EQ(Joined(Written(windows)), kExample);
}

// What one status monitor section makes of a window that starts at its defaults.
struct MonitorCase {
  const char* name;
  const char* lines;  // after the header
  // The defaults are the fake monitor's own starting values, so a case lists only the fields that
  // its lines change.
  int state = 0;
  int interval = 5;
  int timeout = 5;
  int address = 1;
  unsigned command = 6000;
  unsigned maximum = 6000;
};

TEST(EnvironmentFileTest, StatusMonitorValues) {
  // In these cases an interval below 5, above 90000 or in letters leaves the default 5. A 255
  // address gives 0. A command above the maximum raises the maximum. A bare 123 sets both command
  // and maximum.
  const MonitorCase cases[] = {
      {.name = "all keys",
       .lines = "MTime=00100\nTimeoutTime=20\nSAdr=00017\nFcom,Fmaxo=01234,05000",
       .interval = 100,
       .timeout = 20,
       .address = 17,
       .command = 1234,
       .maximum = 5000},
      {.name = "interval below 5", .lines = "MTime=3"},
      {.name = "interval above 90000", .lines = "MTime=90001"},
      {.name = "interval in letters", .lines = "MTime=abc"},
      {.name = "empty time-out", .lines = "TimeoutTime=5\nTimeoutTime=", .timeout = 1},
      {.name = "address 255", .lines = "SAdr=255", .address = 0},
      {.name = "address 254", .lines = "SAdr=254", .address = 254},
      {.name = "maximum raised to the command",
       .lines = "Fcom,Fmaxo=07000,05000",
       .command = 7000,
       .maximum = 7000},
      {.name = "frequencies above 400 Hz", .lines = "Fcom,Fmaxo=40001,40001"},
      {.name = "frequency in letters", .lines = "Fcom,Fmaxo=0a000,05000"},
      {.name = "short frequency text", .lines = "Fcom,Fmaxo=123", .command = 123, .maximum = 123},
      {.name = "sixth character not looked at",
       .lines = "Fcom,Fmaxo=01000x02000",
       .command = 1000,
       .maximum = 2000},
      {.name = "later value wins", .lines = "SAdr=00003\nSAdr=00004", .address = 4},
      {.name = "key anywhere in the line", .lines = "  SAdr=9", .address = 0},
      {.name = "first key in the kind's order", .lines = "SAdr=12 MTime=00100"},
      {.name = "keys are case-sensitive", .lines = "sadr=00009\nMTIME=00100"},
      {.name = "unknown header keeps the section", .lines = "Form_Other\nSAdr=00009", .address = 9},
      {.name = "minimised", .lines = "WindowState=1", .state = 1},
      {.name = "maximised", .lines = "WindowState=2", .state = 2},
      {.name = "unknown state", .lines = "WindowState=2\nWindowState=7", .state = 0},
  };
  for (const MonitorCase& c : cases) {
    FakeWindows windows = Read(std::string("Form_StateMonitor\n") + c.lines + "\n");
    // ASSERT leaves the test at the first case that opens no monitor, since monitors[0] would not
    // exist.
    ASSERT_EQ(windows.order, "S") << c.name;
    const FakeMonitor& m = *windows.monitors[0];
    EXPECT_EQ(m.placement.state, c.state) << c.name;
    EXPECT_EQ(m.settings.interval, c.interval) << c.name;
    EXPECT_EQ(m.settings.timeout, c.timeout) << c.name;
    EXPECT_EQ(m.settings.address, c.address) << c.name;
    EXPECT_EQ(m.settings.command, c.command) << c.name;
    EXPECT_EQ(m.settings.maximum, c.maximum) << c.name;
  }
}

TEST(EnvironmentFileTest, ParameterManagerTakesItsOwnKeysOnly) {
  // This section also holds MTime and Fcom,Fmaxo lines, which a manager has no setting for; only
  // the address, time-out, comm text and placement are checked.
  FakeWindows windows = Read(
      "Form_PrManager\r\nWindowState=0\r\nWidth=751\r\nHeight=473\r\nTop=10\r\nLeft=20\r\n"
      "Communication Setting=W-Type,COM2,19200,8,N,2 RTU\r\nSAdr=00200\r\nTimeoutTime=50\r\n"
      "MTime=00100\r\nFcom,Fmaxo=01000,02000\r\n");
  ASSERT_EQ(windows.order, "P");
  const FakeManager& p = *windows.managers[0];
  EXPECT_EQ(p.settings.commTexts, std::vector<std::string>{"W-Type,COM2,19200,8,N,2 RTU"});
  EXPECT_EQ(p.settings.address, 200);
  EXPECT_EQ(p.settings.timeout, 50);
  EXPECT_EQ(p.placement.w, 751);
  EXPECT_EQ(p.placement.h, 473);
  EXPECT_EQ(p.placement.t, 10);
  EXPECT_EQ(p.placement.l, 20);
  // For the manager the address comes before the time-out, whatever the line's order.
  const FakeWindows both = Read("Form_PrManager\nTimeoutTime=9 SAdr=00007\n");
  // The expected 0 and 5 show that the line was taken as an address line and the time-out was not
  // touched.
  EXPECT_EQ(both.managers[0]->settings.address, 0);
  EXPECT_EQ(both.managers[0]->settings.timeout, 5);
}

TEST(EnvironmentFileTest, SectionsAndWindows) {
  struct Case {
    const char* name;
    const char* text;
    const char* order;
  };
  // A header counts only as a whole line without blanks. Lines before the first header belong to
  // no window. A lone CR or LF ends a line as CRLF does.
  const Case cases[] = {
      {"empty file", "", ""},
      {"no header", "WindowState=2\r\nMTime=00100\r\nForm_Other\r\n", ""},
      {"header with blanks is no header", " Form_StateMonitor\r\nForm_StateMonitor \r\n", ""},
      {"two monitors", "Form_StateMonitor\r\nForm_StateMonitor\r\n", "SS"},
      {"mixed, lone CR and LF", "Form_PrManager\rForm_StateMonitor\nForm_PrManager", "PSP"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.text).order, c.order) << c.name;

  // The first monitor's keys stop at the next header, so the second monitor starts from its
  // defaults and keeps interval 5.
  FakeWindows two = Read(
      "SAdr=00003\nForm_StateMonitor\nSAdr=00005\nMTime=00050\n"
      "Form_StateMonitor\nSAdr=00006\n");
  ASSERT_EQ(two.monitors.size(), 2u);
  EXPECT_EQ(two.monitors[0]->settings.address, 5);
  EXPECT_EQ(two.monitors[0]->settings.interval, 50);
  EXPECT_EQ(two.monitors[1]->settings.address, 6);
  EXPECT_EQ(two.monitors[1]->settings.interval, 5);
}

// A file of many sections opens the first 64 windows and counts the rest, whose lines go nowhere;
// a huge one is read in bounded time since nothing is done for the sections left out.
TEST(EnvironmentFileTest, ManySectionsOpenTheFirst64WindowsAndCountTheRest) {
  struct Case {
    const char* name;
    std::size_t monitors;
    std::size_t managers;
    std::size_t leftOut;
  };
  // Sections alternate by kind. 64 windows open whatever the mix, and the count left out is the
  // total minus 64: 1000 - 64 = 936 and 100000 - 64 = 99936.
  const Case cases[] = {
      {"64 open, none left out", 32, 32, 0},
      {"one too many", 65, 0, 1},
      {"a thousand", 500, 500, 936},
      {"a hundred thousand", 100000, 0, 99936},
  };
  for (const Case& c : cases) {
    std::string text;
    for (std::size_t i = 0; i < std::max(c.monitors, c.managers); ++i) {
      if (i < c.monitors) text += "Form_StateMonitor\r\nSAdr=00002\r\n";
      if (i < c.managers) text += "Form_PrManager\r\nSAdr=00003\r\n";
    }
    text += "Width=x\r\n";  // belongs to a section left out, or to the last one opened
    std::size_t leftOut = 0;
    std::optional<EnvironmentReadError> error;
    const FakeWindows windows = Read(text, &error, &leftOut);
    EXPECT_EQ(windows.order.size(), kEnvironmentWindowLimit) << c.name;
    EXPECT_EQ(leftOut, c.leftOut) << c.name;
    // An error is expected exactly when no section was left out. Then the stray Width=x lands in
    // the last opened window and fails; with sections left out it is never parsed.
    EXPECT_EQ(error.has_value(), c.leftOut == 0) << c.name;
    // This stays 2. A later left-out manager section's SAdr=00003 would have overwritten it if its
    // lines had reached the last opened monitor.
    EXPECT_EQ(windows.monitors.back()->settings.address, 2) << c.name;
  }
}

// "Communication Setting=" is 22 characters, so the value starts at the 23rd whatever precedes it.
// The x prefix shifts the key one place, so the second text starts at its '='.
TEST(EnvironmentFileTest, SettingTextIsTakenFromThe23rdCharacter) {
  FakeWindows windows = Read(
      "Form_StateMonitor\nCommunication Setting=Z-Type,COM9,1,2,3\nxCommunication Setting=G\n");
  EXPECT_EQ(windows.monitors[0]->settings.commTexts,
            (std::vector<std::string>{"Z-Type,COM9,1,2,3", "=G"}));
}

// Reading stops at the first placement number that is not a strict integer. It reports the 1-based
// line number, the whole line and the value. Windows opened before it stay open, and later lines,
// such as SAdr=00009 here, are not applied.
TEST(EnvironmentFileTest, AnIntegerThatIsNotOneStopsTheReading) {
  std::optional<EnvironmentReadError> error;
  FakeWindows windows = Read(
      "Form_StateMonitor\r\nSAdr=00005\r\nForm_StateMonitor\r\nWidth=4x0\r\nSAdr=00009\r\n"
      "Form_StateMonitor\r\n",
      &error);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->lineNumber, 4u);
  EXPECT_EQ(error->line, "Width=4x0");
  EXPECT_EQ(error->value, "4x0");
  ASSERT_EQ(windows.order, "SS");  // opened so far, and no further
  EXPECT_EQ(windows.monitors[0]->settings.address, 5);
  EXPECT_EQ(windows.monitors[1]->settings.address, 1);

  // An empty value, letters, a fraction and a number beyond int are each an error for the manager
  // too.
  for (const char* line : {"WindowState=", "Height=abc", "Top=1.5", "Left=99999999999"}) {
    Read(std::string("Form_PrManager\n") + line + "\n", &error);
    EXPECT_TRUE(error.has_value()) << line;
  }
}

TEST(EnvironmentFileTest, StrictDecimal) {
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  // Leading blanks and one sign are allowed. Trailing blanks, exponents, hex and anything outside
  // the 32-bit int range give no value. The int minimum is written as -2147483647 - 1 because
  // 2147483648 alone is not an int literal.
  const Case cases[] = {
      {"380", 380},
      {"  12", 12},
      {"-5", -5},
      {"+7", 7},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"12 ", std::nullopt},
      {"1e3", std::nullopt},
      {"0x10", std::nullopt},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(StrictDecimal(c.text), c.value) << c.text;
}

TEST(EnvironmentFileTest, RoundTripKeepsEverySettingAndTheBytes) {
  // Three windows, in the order monitor, manager, monitor. The first monitor has extreme settings,
  // and the manager has address 0 and time-out 1, the lowest values the fakes accept.
  FakeWindows saved;
  saved.openStatusMonitor();
  saved.openParameterManager();
  saved.openStatusMonitor();
  FakeMonitor& a = *saved.monitors[0];
  a.placement = {};
  a.placement.w = 400, a.placement.h = 480, a.placement.t = 30, a.placement.l = 50;
  a.settings.comm = "G-Type,COM2,4800,8,O,1 RTU";
  a.settings.interval = 90000, a.settings.timeout = 600, a.settings.address = 31;
  a.settings.command = 1, a.settings.maximum = 40000;
  saved.monitors[1]->placement.state = ChildPlacement::kMinimised;
  saved.managers[0]->settings.address = 0;
  saved.managers[0]->settings.timeout = 1;
  saved.managers[0]->placement.state = ChildPlacement::kMaximised;

  const std::vector<std::string> lines = Written(saved);
  FakeWindows read = Read(Joined(lines));
  ASSERT_EQ(read.order, saved.order);
  EXPECT_EQ(Written(read), lines);
  const FakeMonitor& b = *read.monitors[0];
  EXPECT_EQ(b.settings.commTexts, std::vector<std::string>{"G-Type,COM2,4800,8,O,1 RTU"});
  EXPECT_EQ(std::tie(b.placement.w, b.placement.h, b.placement.t, b.placement.l),
            std::tie(a.placement.w, a.placement.h, a.placement.t, a.placement.l));
  EXPECT_EQ(b.settings.command, 1u);
  EXPECT_EQ(read.monitors[1]->placement.state, ChildPlacement::kMinimised);
}

// Random files and mutations of a good one: the reader never crashes and hands every window only
// values it may take (the fakes check them).
TEST(EnvironmentFileTest, FuzzedFilesNeverHandAWindowAnImpossibleValue) {
  // A fixed seed makes every run see the same files, so a failing round can be replayed.
  std::mt19937 random(20261213);
  const std::string good =
      std::string(kExample) + "Form_StateMonitor\r\nWindowState=1\r\nFcom,Fmaxo=40000,00000\r\n";
  // Digits, separators, both line-end characters and letters from the keys, so that mutated text
  // often still forms keys and headers.
  const std::string alphabet = "0123456789=,-+ \r\nFormSAdrMTimeWidthTop\x00\xff";
  const auto pick = [&](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    // One round in three is random bytes, drawn alternately from the alphabet or from all 256
    // values; the other rounds apply one to eight edits to a good file.
    if (round % 3 == 0) {
      const std::size_t length = pick(200);
      for (std::size_t i = 0; i < length; ++i) {
        text += round % 2 == 0 ? alphabet[pick(alphabet.size())] : static_cast<char>(pick(256));
      }
    } else {
      text = good;
      const std::size_t edits = 1 + pick(8);
      for (std::size_t e = 0; e < edits && !text.empty(); ++e) {
        const std::size_t at = pick(text.size());
        // The four edits: overwrite with an alphabet character, erase up to five characters,
        // insert a run of up to eleven copies of one character, or overwrite with any byte.
        switch (pick(4)) {
          case 0:
            text[at] = alphabet[pick(alphabet.size())];
            break;
          case 1:
            text.erase(at, pick(6));
            break;
          case 2:
            text.insert(at, std::string(pick(12), alphabet[pick(alphabet.size())]));
            break;
          default:
            text[at] = static_cast<char>(pick(256));
            break;
        }
      }
    }
    std::optional<EnvironmentReadError> error;
    FakeWindows windows = Read(text, &error);
    if (error) {
      EXPECT_GE(error->lineNumber, 1u);
      // The error must point into the file: a line number of at least 1, and a line that contains
      // the value's first character.
      EXPECT_NE(error->line.find(error->value.substr(0, 1)), std::string::npos);
    }
    Written(windows);  // and whatever was read can be written again
    // Stops at the first failing round and names it, so that the round number is enough to replay
    // it.
    if (::testing::Test::HasFailure()) {
      ADD_FAILURE() << "round " << round;
      break;
    }
  }
}

TEST(EnvironmentFileTest, LinesEndInCrLfCrOrLf) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
  };
  // A CRLF pair is one end, but LF followed by CR is two. A final end adds no empty line, and
  // blanks are kept.
  const Case cases[] = {
      {"every kind of end", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"end at the end", "a\r\n", {"a"}},
      {"nothing", "", {}},
      {"empty lines", "\r\n\r\n", {"", ""}},
      {"LF then CR are two ends", "\n\r", {"", ""}},
      {"blanks kept", " a \r", {" a "}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitTextLines(c.text), c.lines) << c.name;
}

TEST(EnvironmentFileTest, RestoredWindowsStayReachable) {
  // ChildRoom keeps the width between the minimum and kLargest. Left may be at most areaWidth -
  // visibleTitleWidth (800 - 72 = 728), and top at most areaHeight - titleBarHeight (600 - 24 =
  // 576); neither goes below 0.
  const ChildRoom room{.minimumWidth = 200,
                       .minimumHeight = 100,
                       .areaWidth = 800,
                       .areaHeight = 600,
                       .titleBarHeight = 24,
                       .visibleTitleWidth = 72};
  EXPECT_EQ(room.limitWidth(-5), 200);
  EXPECT_EQ(room.limitWidth(380), 380);
  EXPECT_EQ(room.limitWidth(2000000000), ChildRoom::kLargest);
  EXPECT_EQ(room.limitHeight(0), 100);
  EXPECT_EQ(room.limitLeft(-400), 0);
  EXPECT_EQ(room.limitLeft(728), 728);
  EXPECT_EQ(room.limitLeft(729), 728);
  EXPECT_EQ(room.limitTop(576), 576);
  EXPECT_EQ(room.limitTop(100000), 576);
  // Here the upper bounds would be negative (10 - 72 and 10 - 24), and 0 wins.
  const ChildRoom tiny{
      .areaWidth = 10, .areaHeight = 10, .titleBarHeight = 24, .visibleTitleWidth = 72};
  EXPECT_EQ(tiny.limitLeft(50), 0);
  EXPECT_EQ(tiny.limitTop(50), 0);
}

}  // namespace
