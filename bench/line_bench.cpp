// A line of drives in real time: tavrel-cli against three family W drives on one line of
// drivesim paced at the wire speed of 9600 baud RTU 8,N,2 (addresses 1, 3 and 7):
//   - line scan --fast of addresses 1-247: the time against the pure wire time of its characters
//     and against the line's own time (the wire time and the reply allowance of 50 ms for each
//     silent address);
//   - params load --fast of all three drives into a folder (--addresses 1,3,7 --out-dir) against
//     three loads of one drive each.
//
//   line_bench [runs]   (default 1; the best run of each is shown)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "e2e/support/drivesim_process.h"

namespace {

constexpr double kCharacterMs = 10 * 1000.0 / 9600;  // 10 bits a character at 9600 baud
constexpr int kRequestCharacters = 8;                // 03, two address and two count bytes, CRC
constexpr int kStatusAnswerCharacters = 5 + 2 * 10;  // family W reads 10 status registers
constexpr int kReplyAllowanceMs = 50;
const char kSetting[] = "W-Type,COM1,9600,8,N,2 RTU";

double Seconds(const std::vector<std::string>& args, CliRun* run) {
  const auto start = std::chrono::steady_clock::now();
  *run = RunCli(args, 0, "", 600);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Fail(const char* what, const CliRun& run) {
  std::fprintf(stderr, "line_bench: %s failed (%d): %s\n", what, run.status, run.err.c_str());
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
  DrivesimProcess sim({"--family", "W", "--mode", "rtu", "--address", "1,3,7", "--wire-speed"});
  if (!sim.started()) {
    std::fprintf(stderr, "line_bench: drivesim did not start\n");
    return 1;
  }
  const std::vector<std::string> line = {"--setting", kSetting, "--port", sim.link(), "--fast"};
  auto with = [&line](std::vector<std::string> args) {
    args.insert(args.end(), line.begin(), line.end());
    return args;
  };

  double scan = 1e9;
  for (int i = 0; i < runs; ++i) {
    CliRun run;
    scan = std::min(scan, Seconds(with({"line", "scan"}), &run));
    if (run.status != 0 || Lines(run.out).size() != 3) Fail("line scan", run);
  }
  const double wire =
      (247 * kRequestCharacters + 3 * kStatusAnswerCharacters) * kCharacterMs / 1000;
  const double lineTime = wire + 244 * kReplyAllowanceMs / 1000.0;
  std::printf("| scan | addresses | found | time | wire time | ratio | line time | ratio |\n");
  std::printf("|---|---|---|---|---|---|---|---|\n");
  std::printf("| W 9600 RTU fast | 247 | 3 | %.2f s | %.2f s | %.1f | %.2f s | %.2f |\n\n", scan,
              wire, scan / wire, lineTime, scan / lineTime);

  const std::string folder = std::filesystem::temp_directory_path() / "tavrel-line-bench";
  double all = 1e9, single = 1e9;
  for (int i = 0; i < runs; ++i) {
    std::filesystem::remove_all(folder);
    CliRun run;
    all = std::min(all, Seconds(with({"params", "load", "--groups", "all", "--addresses", "1,3,7",
                                      "--out-dir", folder}),
                                &run));
    if (run.status != 0) Fail("params load --addresses", run);
    double three = 0;
    for (const char* address : {"1", "3", "7"}) {
      three += Seconds(with({"params", "load", "--groups", "all", "--address", address, "--out",
                             folder + "/single-" + address + ".kda"}),
                       &run);
      if (run.status != 0) Fail("params load --address", run);
    }
    single = std::min(single, three);
  }
  std::filesystem::remove_all(folder);
  std::printf("| backup of three W drives, fast | time | three single loads | ratio |\n");
  std::printf("|---|---|---|---|\n");
  std::printf("| all groups (157 parameters each) | %.2f s | %.2f s | %.2f |\n", all, single,
              all / single);
  return 0;
}
