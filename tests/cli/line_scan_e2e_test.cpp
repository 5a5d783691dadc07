// tavrel-cli line scan against a line of three drives served by drivesim: on a pseudo-terminal in
// both pacings, through ser2net's raw and RFC 2217 ports and behind a Modbus TCP gateway.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "cli/cli_run.h"
#include "e2e/support/drivesim_process.h"
#include "e2e/support/ser2net_process.h"

namespace {

// The W-family RTU setting that matches drivesim's --family W --mode rtu in every test here.
const char kSetting[] = "W-Type,COM1,9600,8,N,2 RTU";

// The addresses of the drives printed, one line each, the address first.
std::vector<int> AddressesFound(const std::string& out) {
  std::vector<int> addresses;
  // std::stoi reads only the leading number of each line and stops at the first non-digit, so a
  // text line such as "3 (answered late ...)" gives 3.
  for (const std::string& line : Lines(out)) addresses.push_back(std::stoi(line));
  return addresses;
}

TEST(LineScanEndToEnd, FindsExactlyTheDrivesOnTheLine) {
  struct Row {
    const char* name;
    std::vector<std::string> drivesim;  // besides the family
    // Chooses how the CLI reaches the simulator: the simulator's own link, ser2net's raw or RFC
    // 2217 port, or the link of a simulator that also serves Modbus TCP.
    enum Port { Terminal, Socket, Rfc2217, Gateway } port;
    bool fast;
  } rows[] = {
      {"terminal, 100 ms pacing", {"--mode", "rtu"}, Row::Terminal, false},
      {"terminal, fast", {"--mode", "rtu"}, Row::Terminal, true},
      {"ser2net raw socket, fast", {"--mode", "rtu"}, Row::Socket, true},
      {"ser2net RFC 2217, fast", {"--mode", "rtu"}, Row::Rfc2217, true},
      {"Modbus TCP gateway, fast",
       {"--mode", "rtu", "--tcp", std::to_string(Ser2netProcess::FreePort())},
       Row::Gateway,
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const bool network = row.port == Row::Socket || row.port == Row::Rfc2217;
    // Only the two ser2net rows need ser2net installed; when it is missing they print a note and
    // are skipped rather than failed, and the other rows still run.
    if (network && Ser2netProcess::Path().empty()) {
      std::cout << "ser2net is not installed: " << row.name << " skipped\n";
      continue;
    }
    // Three drives at 1, 3 and 7, so a scan of 1-9 meets six silent addresses between and after
    // them.
    std::vector<std::string> options = {"--family", "W", "--address", "1,3,7"};
    options.insert(options.end(), row.drivesim.begin(), row.drivesim.end());
    DrivesimProcess sim(options);
    ASSERT_TRUE(sim.started());
    std::optional<Ser2netProcess> server;
    std::string port = sim.link();
    if (network) {
      // ser2net is put in front of the simulator's link, and the CLI then talks to whichever of
      // ser2net's two addresses the row names.
      server.emplace(sim.link());
      ASSERT_TRUE(server->started());
      port = row.port == Row::Socket ? server->socketAddress() : server->rfc2217Address();
    }
    std::vector<std::string> args = {"line", "scan",        "--setting", kSetting,   "--port",
                                     port,   "--addresses", "1-9",       "--format", "json"};
    if (row.fast) args.push_back("--fast");
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    // Exactly three JSON lines, one for each drive in ascending order; the six silent addresses
    // print nothing on standard output.
    ASSERT_EQ(lines.size(), 3u) << run.out << run.err;
    // Each drive's own status: its frequency command is its address in hertz.
    EXPECT_EQ(lines[0].rfind("{\"address\":1,", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("\"Fcom\":\"1.00\""), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1].rfind("{\"address\":3,", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find("\"Fcom\":\"3.00\""), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2].rfind("{\"address\":7,", 0), 0u) << lines[2];
    EXPECT_NE(lines[2].find("\"STOP\":\"red\""), std::string::npos) << lines[2];
    // The count on standard error covers every address probed, silent ones included, so 1-9 gives
    // 9.
    EXPECT_NE(run.err.find("9 of 9 addresses probed"), std::string::npos) << run.err;
  }
}

TEST(LineScanEndToEnd, ALateDriveIsCreditedToNoOtherAddress) {
  struct Row {
    const char* name;
    bool fast;
    const char* lateMs;
  } rows[] = {
      // Later than a silent address's wait in each pacing: the answer comes during later probes.
      {"fast", true, "150"},
      {"100 ms pacing", false, "800"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DrivesimProcess sim({"--family", "W", "--mode", "rtu", "--address", "1,3,7", "--late",
                         row.lateMs, "--faults-at", "3"});
    ASSERT_TRUE(sim.started());
    // No --format here, so each found drive is one text line that begins with its address and a
    // space, which is what AddressesFound reads.
    std::vector<std::string> args = {"line",   "scan",     "--setting",   kSetting,
                                     "--port", sim.link(), "--addresses", "1-9"};
    if (row.fast) args.push_back("--fast");
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<int> found = AddressesFound(run.out);
    const std::set<int> distinct(found.begin(), found.end());
    EXPECT_EQ(distinct.size(), found.size()) << run.out;
    for (int address : found) EXPECT_TRUE(address == 1 || address == 3 || address == 7) << run.out;
    EXPECT_EQ(distinct.count(1), 1u) << run.out;
    EXPECT_EQ(distinct.count(7), 1u) << run.out;
    for (const std::string& line : Lines(run.out)) {
      const bool late = line.find("(answered late") != std::string::npos;
      // Only drive 3, the one given --faults-at, may carry the late mark, and any line it prints
      // must carry it.
      EXPECT_EQ(late, line.rfind("3 ", 0) == 0) << line;
    }
  }
}

TEST(LineScanEndToEnd, CtrlCStopsAndKeepsWhatWasFoundAndNoneIsStatusOne) {
  DrivesimProcess sim({"--family", "W", "--mode", "rtu", "--address", "2,5"});
  ASSERT_TRUE(sim.started());
  // At the 100 ms pacing a silent address takes 0.7 s: 247 of them would take minutes.
  const CliRun stopped =
      RunCli({"line", "scan", "--setting", kSetting, "--port", sim.link()}, 6000);
  // With no --addresses the scan runs over all 247 addresses, so it is still going when stopped.
  // Drives 2 and 5 come early in that order and are printed, and the interrupted run still exits
  // 0.
  EXPECT_EQ(stopped.status, 0) << stopped.err;
  EXPECT_EQ(AddressesFound(stopped.out), std::vector<int>({2, 5})) << stopped.err;
  EXPECT_NE(stopped.err.find("(interrupted)"), std::string::npos) << stopped.err;

  const CliRun none = RunCli({"line", "scan", "--setting", kSetting, "--port", sim.link(),
                              "--addresses", "3-4,6", "--fast"});
  // None of 3, 4 and 6 is served, so the scan finds nothing: the status is 1 even though nothing
  // failed, and standard output stays empty.
  EXPECT_EQ(none.status, 1) << none.err;
  EXPECT_EQ(none.out, "");
}

}  // namespace
