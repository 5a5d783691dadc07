// tavrel-cli params with --addresses: every drive of a line of three, each with its own file.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/cli_run.h"
#include "e2e/support/drivesim_process.h"

namespace {

const char kSetting[] = "W-Type,COM1,9600,8,N,2 RTU";

struct Folder {
  Folder() {
    char name[] = "/tmp/tavrel-line-XXXXXX";
    path = ::mkdtemp(name);
  }
  ~Folder() { std::filesystem::remove_all(path); }
  std::string file(const std::string& name) const { return path + "/" + name; }
  std::string path;
};

bool Holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(ParamsLineEndToEnd, BacksUpComparesAndRestoresEveryDriveInItsOwnFile) {
  DrivesimProcess sim({"--family", "W", "--mode", "rtu", "--address", "1,3,7"});
  ASSERT_TRUE(sim.started());
  Folder folder;
  const std::vector<std::string> line = {"--setting", kSetting,      "--port", sim.link(),
                                         "--fast",    "--addresses", "1,3,7"};
  auto with = [&line](std::vector<std::string> args) {
    args.insert(args.end(), line.begin(), line.end());
    return args;
  };

  const CliRun load = RunCli(with({"params", "load", "--out-dir", folder.path}), 0, "", 120);
  ASSERT_EQ(load.status, 0) << load.err;
  // Each drive's value of Pr.01-02 is 2 + 1000 x its address: the right values in the right files.
  struct Row {
    const char* name;
    const char* file;
    const char* line;
  } rows[] = {
      {"first drive", "W-001.kda", "W: Pr.01-02 [01-02H], C01002"},
      {"second drive", "W-003.kda", "W: Pr.01-02 [01-02H], C03002"},
      {"third drive", "W-007.kda", "W: Pr.01-02 [01-02H], C07002"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string text = ReadFile(folder.file(row.file));
    EXPECT_TRUE(Holds(text, std::string(row.line) + "\r\n")) << text.substr(0, 400);
    EXPECT_TRUE(Holds(load.out, row.file)) << load.out;
  }
  EXPECT_EQ(Lines(load.out).size(), 4u) << load.out;  // the table's head and a row per drive
  EXPECT_TRUE(Holds(load.out, "complete")) << load.out;

  const CliRun same = RunCli(with({"params", "diff", "--dir", folder.path}), 0, "", 120);
  EXPECT_EQ(same.status, 0) << same.err;
  EXPECT_EQ(same.out, "");
  EXPECT_TRUE(Holds(same.err, "same")) << same.err;

  // Drive 3's backup copied over drive 7's: a compare sees what differs, a restore puts it back.
  std::filesystem::copy_file(folder.file("W-003.kda"), folder.file("W-007.kda"),
                             std::filesystem::copy_options::overwrite_existing);
  const CliRun differ = RunCli(with({"params", "diff", "--dir", folder.path}), 0, "", 120);
  EXPECT_EQ(differ.status, 1) << differ.err;
  EXPECT_TRUE(Holds(differ.err, " differ ")) << differ.err;
  EXPECT_TRUE(Holds(differ.out, "W-007.kda")) << differ.out;
  EXPECT_FALSE(Holds(differ.out, "W-001.kda")) << differ.out;

  // The simulated drive refuses a write of its read-only identity code (Pr.00-00), which fails
  // each drive's write with status 1; every other line is written.
  const CliRun write = RunCli(with({"params", "write", "--from-dir", folder.path}), 0, "", 120);
  EXPECT_NE(write.status, 2) << write.err;
  EXPECT_TRUE(Holds(write.err,
                    "Write W-001.kda to slave address 1, W-003.kda to slave address 3, "
                    "W-007.kda to slave address 7 of "))
      << write.err;
  const CliRun after = RunCli({"params", "diff", folder.file("W-003.kda"), "--setting", kSetting,
                               "--port", sim.link(), "--address", "7", "--fast"},
                              0, "", 120);
  EXPECT_EQ(after.status, 0) << after.out << after.err;
}

TEST(ParamsLineEndToEnd, AWriteRefusesAFileOfAnotherFamilyAndWritesNothing) {
  DrivesimProcess sim({"--family", "W", "--mode", "rtu", "--address", "1,3"});
  ASSERT_TRUE(sim.started());
  Folder folder;
  std::ofstream(folder.file("W-001.kda")) << "W: Pr.01-02 [01-02H], C00005\r\n";
  std::ofstream(folder.file("W-003.kda")) << "K: Pr.01-02 [01-02H], C00005, D00000, M09999, "
                                             "m00000, A00000\r\n";
  const CliRun write = RunCli({"params", "write", "--from-dir", folder.path, "--addresses", "1,3",
                               "--setting", kSetting, "--port", sim.link()});
  EXPECT_EQ(write.status, 2) << write.err;
  EXPECT_TRUE(Holds(write.err, "W-003.kda is not a backup of a drive of family W")) << write.err;
  // Drive 1 was not written either: its Pr.01-02 is still its own.
  const CliRun diff = RunCli({"params", "diff", folder.file("W-001.kda"), "--setting", kSetting,
                              "--port", sim.link(), "--address", "1"});
  EXPECT_EQ(diff.status, 1) << diff.err;
  EXPECT_TRUE(Holds(diff.out, "1002")) << diff.out;
}

}  // namespace
