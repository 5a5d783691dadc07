// The command line of a line of drives: line scan, and params with --addresses and a folder.
#include <gtest/gtest.h>

#include "cli/cli_options.h"

namespace {

// One W-family RTU setting that the cases share, since both line scan and params refuse to parse
// without a --setting.
const std::string kW = "W-Type,COM1,9600,8,N,2 RTU";

// The same --addresses option is read two ways: as a list of drives for line scan and params load
// with --out-dir, and as a register range for a load without a folder.
TEST(LineOptions, ReadsTheScanAndTheDrivesOfAFolder) {
  const ParsedCommandLine scan = ParseCommandLine(
      {"line", "scan", "--setting", kW, "--addresses", "5-7,2", "--fast", "--format", "json"});
  ASSERT_TRUE(scan.command) << scan.error;
  // The list "5-7,2" expands the range and returns the addresses in ascending order, so the 2
  // written last comes first.
  EXPECT_EQ(scan.command->lineScan.addresses, std::vector<std::int32_t>({2, 5, 6, 7}));
  EXPECT_EQ(scan.command->lineScan.format, LineScanOptions::Format::Json);
  const ParsedCommandLine whole = ParseCommandLine({"line", "scan", "--setting", kW});
  ASSERT_TRUE(whole.command);
  // With no --addresses the scan covers every address, 247 of them for family W, which matches the
  // 1-247 range that the refusal messages give.
  EXPECT_EQ(whole.command->lineScan.addresses.size(), 247u);
  const ParsedCommandLine g =
      ParseCommandLine({"line", "scan", "--setting", "G-Type,COM1,4800,8,O,1 RTU"});
  ASSERT_TRUE(g.command);
  EXPECT_EQ(g.command->lineScan.addresses.size(), 31u);  // family G's drives go up to 31

  const ParsedCommandLine load = ParseCommandLine(
      {"params", "load", "--setting", kW, "--addresses", "1,3,7", "--out-dir", "site"});
  ASSERT_TRUE(load.command) << load.error;
  // Because --out-dir is given, "1,3,7" goes to drives and is not read as a register range.
  EXPECT_EQ(load.command->params.drives, std::vector<std::int32_t>({1, 3, 7}));
  EXPECT_EQ(load.command->params.driveFolder, "site");
  // Without a folder, a load's --addresses is still its register range.
  const ParsedCommandLine registers = ParseCommandLine(
      {"params", "load", "--setting", kW, "--addresses", "2100:3", "--out", "a.kda"});
  ASSERT_TRUE(registers.command) << registers.error;
  EXPECT_TRUE(registers.command->params.drives.empty());
  // The range's start is kept as the text before the colon, and drives stays empty, so a load
  // without a folder reads one drive.
  EXPECT_EQ(registers.command->params.addressStart, "2100");
}

// Each row must parse to no command and give exactly its message, word for word. The rows show
// that --address is unknown to line scan, that --reply-allowance needs --fast, that --out and
// --out-dir exclude each other, and that a positional file beside --from-dir is an unexpected
// argument.
TEST(LineOptions, RefusesWhatIsNoLineOfDrivesAndSaysWhy) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
    const char* error;
  } rows[] = {
      {"no subcommand", {"line"}, "line needs scan"},
      {"unknown subcommand", {"line", "sweep"}, "line knows scan, not sweep"},
      {"no setting",
       {"line", "scan"},
       "--setting is required, e.g. --setting \"K-Type,COM1,9600,7,N,2 ASCII\""},
      {"address 0",
       {"line", "scan", "--setting", kW, "--addresses", "0-5"},
       "--addresses: 0-5: address 0 is every drive at once, never one drive; a list is within "
       "1-247."},
      {"one address option",
       {"line", "scan", "--setting", kW, "--address", "3"},
       "unknown option --address"},
      {"allowance without fast",
       {"line", "scan", "--setting", kW, "--reply-allowance", "100"},
       "--reply-allowance applies to --fast"},
      {"out and out-dir",
       {"params", "load", "--setting", kW, "--addresses", "1", "--out-dir", "d", "--out", "a.kda"},
       "--out names one drive's file and --out-dir a folder for every drive's: give one"},
      {"folder without list",
       {"params", "load", "--setting", kW, "--out-dir", "d"},
       "--out-dir works on every drive of --addresses LIST (1,3,7 or 1-5); give the list"},
      {"address and addresses",
       {"params", "diff", "--setting", kW, "--address", "2", "--addresses", "1", "--dir", "d"},
       "--address names one drive and --addresses the drives of --dir: give one"},
      {"list without folder",
       {"params", "write", "x.kda", "--setting", kW, "--addresses", "1,3"},
       "--addresses lists the drives of --from-dir DIR; give --from-dir as well"},
      {"file and folder",
       {"params", "write", "x.kda", "--setting", kW, "--addresses", "1", "--from-dir", "d"},
       "unexpected argument x.kda"},
  };
  for (const Row& row : rows) {
    // Labels any failure in this loop with the row's name, because the rows share the same
    // assertions.
    SCOPED_TRACE(row.name);
    const ParsedCommandLine parsed = ParseCommandLine(row.args);
    EXPECT_FALSE(parsed.command);
    EXPECT_EQ(parsed.error, row.error);
  }
}

}  // namespace
