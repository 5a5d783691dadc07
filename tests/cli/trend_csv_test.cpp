/*
 * Runs a command-line MonitorSession and a StatusMonitor that feeds a TrendRecorder side by side
 * for 6000 ticks, once for each language. Each side talks to its own RampingKDrive through a fake
 * port. The test then checks that the trend store's CSV lines equal, in order, the lines the
 * session wrote. Both sides read one clock built from the tick count, so their time stamps agree.
 * After each tick, answer hands the request a port just wrote to its drive and delivers any reply,
 * so timeouts and invalid answers fall at the same exchanges on both sides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "cli/cli_sessions.h"
#include "core/tick.h"
#include "monitor/status_view_fanout.h"
#include "monitor/trend_drive.h"
#include "monitor/trend_recorder.h"
#include "monitor/trend_store.h"
#include "support/fake_serial_port.h"

namespace {

// The same answers, with time-outs and invalid answers among them, reach tavrel-cli monitor
// --format csv and a trend beside a status monitor: the trend's CSV file is, row for row, what
// the command line wrote.
TEST(TrendCsv, EqualsWhatTheCommandLineMonitorWritesForTheSameAnswers) {
  for (const int language : {0, 1}) {
    const std::int64_t startMs = 1'800'000'000'000;
    std::int64_t ticks = 0;
    // Each tick moves the shared clock forward by kTickIntervalMs.
    const auto nowMs = [&] { return startMs + ticks * kTickIntervalMs; };

    const ParsedCommandLine parsed =
        ParseCommandLine({"monitor", "--setting", "K-Type,COM1,9600,7,N,2 ASCII", "--interval",
                          "0.1", "--format", "csv", "--lang", language == 0 ? "en" : "zh"});
    ASSERT_TRUE(parsed.command) << parsed.error;
    FakeSerialPort cliPort;
    std::ostringstream out, err;
    MonitorSession session(parsed.command->monitor, cliPort, out, err,
                           [&] { return TimeStampText(nowMs()); });

    Program program;
    program.LanguageIndex = language;
    FakeSerialPort port;
    StatusViewFanOut views;
    StatusMonitor monitor(program, port, views);
    TrendStore store;
    TrendRecorder recorder(monitor, store, nowMs);
    views.add(recorder);
    monitor.resetFrequency(FrequencyControl::kDefault, FrequencyControl::kDefault);
    monitor.MonitorInterval = 1;
    monitor.start();

    auto cliDrive = RampingKDrive();
    auto drive = RampingKDrive();
    const auto answer = [](FakeSerialPort& p, std::size_t before, auto& d) {
      // Only a port that wrote during this tick gets an answer.
      if (p.written.size() == before) return;
      const Bytes& last = p.written.back();
      // When the drive returns nothing, no bytes arrive, and that request times out.
      if (auto bytes = d(std::string(last.begin(), last.end()))) p.arrive(*bytes);
    };
    for (; ticks < 6000; ++ticks) {
      const std::size_t cliBefore = cliPort.written.size(), before = port.written.size();
      session.tick();
      monitor.tick();
      answer(cliPort, cliBefore, cliDrive);
      answer(port, before, drive);
    }

    std::vector<std::string> written;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) written.push_back(line);
    // More than 2000 lines shows that the run covered many exchanges, not just a header.
    ASSERT_GT(written.size(), 2000u);
    const auto failed = std::count_if(written.begin(), written.end(), [](const std::string& row) {
      // A row with nineteen commas in a row has every value empty, which is how a failed exchange
      // is written.
      return row.find(",,,,,,,,,,,,,,,,,,,") != std::string::npos;
    });
    EXPECT_GT(failed, 50);
    // Comparing whole line lists checks the header and every row in order, in both languages.
    EXPECT_EQ(store.csvLines(), written);
  }
}

}  // namespace
