// A device server killed in the middle of a parameter load and started again on the same port:
// tavrel-cli through ser2net in front of drivesim, in real time.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "cli/cli_run.h"
#include "e2e/support/drivesim_process.h"
#include "e2e/support/ser2net_process.h"

namespace {

std::size_t RequestsReceived(const DrivesimProcess& sim) {
  const std::string log = sim.logText();
  std::size_t count = 0;
  for (std::size_t at = log.find(" RX "); at != std::string::npos; at = log.find(" RX ", at + 1))
    ++count;
  return count;
}

// The line in flight fails with the reason, in the user's language, and the load goes on over a
// new connection to its end; every line it keeps is the clean load's, and it always ends.
TEST(DroppedConnectionEndToEnd, ALoadThroughARestartedDeviceServerGoesOnWithoutAWrongLine) {
  if (Ser2netProcess::Path().empty()) GTEST_SKIP() << "ser2net is not installed";
  const struct {
    const char* name;
    std::vector<std::string> drive;
    bool rfc2217;
    std::vector<std::string> load;  // besides the port and the file
    const char* closed;             // the reason the line in flight failed
  } rows[] = {
      {"raw socket, fast",
       {"--family", "K"},
       false,
       {"--setting", "K-Type,COM1,9600,7,N,2 ASCII", "--fast"},
       "Connection closed by the server"},
      {"RFC 2217, fast block reads, in Chinese",
       {"--family", "W", "--mode", "rtu"},
       true,
       {"--setting", "W-Type,COM1,9600,8,N,2 RTU", "--fast", "--lang", "zh"},
       "伺服器已關閉連線"},
      {"raw socket, 100 ms pacing",
       {"--family", "K"},
       false,
       {"--setting", "K-Type,COM1,9600,7,N,2 ASCII", "--groups", "0"},
       "Connection closed by the server"},
  };
  char pattern[] = "/tmp/tavrel-dropped-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string folder = pattern;
  const std::string reference = folder + "/reference.kda";
  const std::string loaded = folder + "/loaded.kda";
  const std::string partial = folder + "/loaded.partial.kda";
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    DrivesimProcess sim(row.drive);
    ASSERT_TRUE(sim.started());
    Ser2netProcess server(sim.link());
    ASSERT_TRUE(server.started());
    const std::string port = row.rfc2217 ? server.rfc2217Address() : server.socketAddress();
    for (const std::string& file : {reference, loaded, partial}) std::remove(file.c_str());
    const auto load = [&](const std::string& out) {
      std::vector<std::string> args = {"params", "load", "--port", port, "--out", out};
      args.insert(args.end(), row.load.begin(), row.load.end());
      return RunCli(args, 0, "", 60);
    };
    const CliRun clean = load(reference);
    ASSERT_EQ(clean.status, 0) << clean.err;
    const std::vector<std::string> truth = Lines(ReadFile(reference));
    ASSERT_FALSE(truth.empty());

    // Killed once the load is under way, and back at once; from this thread, since ser2net ends
    // with the thread that started it.
    const std::size_t before = RequestsReceived(sim);
    CliRun run;
    std::thread loading([&] { run = load(loaded); });
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (RequestsReceived(sim) < before + 4 && std::chrono::steady_clock::now() < limit)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const bool restarted = server.restartAfterKill();
    loading.join();
    ASSERT_TRUE(restarted);

    ASSERT_NE(run.status, -1) << "it did not end\n" << run.err;
    std::vector<std::string> kept = Lines(ReadFile(loaded));
    const std::vector<std::string> beside = Lines(ReadFile(partial));
    kept.insert(kept.end(), beside.begin(), beside.end());
    for (const std::string& line : kept) {
      EXPECT_NE(std::find(truth.begin(), truth.end(), line), truth.end()) << line << "\n"
                                                                          << run.err;
    }
    // It went on to the end, and said why it lost what it lost (a block read again line by line
    // loses nothing).
    ASSERT_FALSE(kept.empty()) << run.err;
    EXPECT_EQ(kept.back(), truth.back()) << run.err;
    if (run.status == 0) {
      EXPECT_EQ(kept, truth) << run.err;
    } else {
      EXPECT_NE(run.err.find(row.closed), std::string::npos) << run.err;
    }
    std::cout << row.name << ": status " << run.status << ", " << kept.size() << " of "
              << truth.size() << " lines kept\n"
              << std::flush;
  }
  for (const std::string& file : {reference, loaded, partial}) std::remove(file.c_str());
  ::rmdir(folder.c_str());
}

}  // namespace
