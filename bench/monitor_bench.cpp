// Status monitors polling drivesim in real time: the cadence of their status requests against
// what the tick design allows, the CPU time of this process as a share of one core, its peak
// memory, and how late the windows' ticks come.
//
//   monitor_bench [seconds per scenario, default 30]

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "comm/qt/qt_serial_port.h"
#include "core/program.h"
#include "core/tick.h"
#include "e2e/support/drivesim_process.h"
#include "monitor/ui/Form_statemonitor.h"
#include "process_usage.h"
#include "tick_lateness.h"
#include "timed_port.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Scenario {
  const char* name;
  ModbusMode mode;
  int interval;  // ticks of 100 ms
  int monitors;  // spread over COM1 and COM2
};

struct Result {
  double meanPeriodMs = 0;
  double designPeriodMs = 0;
  double cpuShare = 0;
  double worstTickLateMs = 0;
  std::size_t requests = 0;
};

// With prompt answers a status request follows the last after interval + 1 ticks; a byte-mode
// answer ends only on its third quiet tick, which puts the next request at least 4 ticks on.
int DesignTicks(const Scenario& s) {
  return s.mode == ModbusMode::Rtu ? std::max(s.interval + 1, 4) : s.interval + 1;
}

Result Run(const Scenario& scenario, int seconds) {
  const char* mode = scenario.mode == ModbusMode::Rtu ? "rtu" : "ascii";
  const char* format = scenario.mode == ModbusMode::Rtu ? "8N2" : "7N2";
  DrivesimProcess com1({"--family", "K", "--mode", mode, "--format", format});
  DrivesimProcess com2({"--family", "K", "--mode", mode, "--format", format});
  if (!com1.started() || !com2.started()) {
    std::fprintf(stderr, "drivesim did not start\n");
    std::exit(1);
  }
  setenv("TAVREL_COM1", com1.link().c_str(), 1);
  setenv("TAVREL_COM2", com2.link().c_str(), 1);

  Program program;
  std::vector<PortMoments> moments(scenario.monitors);
  std::vector<std::vector<Clock::time_point>> ticks(scenario.monitors);
  std::vector<std::unique_ptr<TForm_StateMonitor>> windows;
  for (int i = 0; i < scenario.monitors; ++i) {
    auto port = std::make_unique<TimedPort>(std::make_unique<QtSerialPort>(), moments[i]);
    port->settings().ComNumber = 1 + i % 2;
    if (scenario.mode == ModbusMode::Rtu) port->settings().DataBits = 8;
    auto window = std::make_unique<TForm_StateMonitor>(program, std::move(port));
    window->engine().setCommunication(Family::K, scenario.mode);
    window->engine().MonitorInterval = scenario.interval;
    window->ApplyFamilyLayout();
    QObject::connect(window->findChild<QTimer*>("Timer1"), &QTimer::timeout,
                     [&ticks, i] { ticks[i].push_back(Clock::now()); });
    window->show();
    window->ToolButton_StartMonitorClick();
    windows.push_back(std::move(window));
  }

  const double cpuBefore = CpuSeconds();
  QElapsedTimer wall;
  wall.start();
  QTimer::singleShot(seconds * 1000, qApp, &QCoreApplication::quit);
  qApp->exec();
  const double wallSeconds = wall.elapsed() / 1000.0;
  const double cpu = CpuSeconds() - cpuBefore;
  windows.clear();

  Result result;
  result.cpuShare = cpu / wallSeconds;
  result.designPeriodMs = DesignTicks(scenario) * double{kTickIntervalMs};
  double periods = 0;
  std::size_t count = 0;
  for (const PortMoments& port : moments) {
    const auto& list = port.statusRequests;
    result.requests += list.size();
    if (list.size() < 2) continue;
    periods += std::chrono::duration<double, std::milli>(list.back() - list.front()).count();
    count += list.size() - 1;
  }
  result.meanPeriodMs = count > 0 ? periods / count : 0;
  result.worstTickLateMs = WorstTickLatenessMs(ticks, kTickIntervalMs);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
  const Scenario scenarios[] = {
      {"1 monitor, ASCII, 0.1 s", ModbusMode::Ascii, 1, 1},
      {"1 monitor, ASCII, 0.5 s", ModbusMode::Ascii, 5, 1},
      {"1 monitor, RTU, 0.1 s", ModbusMode::Rtu, 1, 1},
      {"1 monitor, RTU, 0.5 s", ModbusMode::Rtu, 5, 1},
      {"4 monitors, ASCII, 0.1 s", ModbusMode::Ascii, 1, 4},
  };
  std::printf("%-26s %9s %12s %12s %8s %9s %13s\n", "scenario", "requests", "mean period", "design",
              "off by", "CPU/core", "worst tick");
  std::fflush(stdout);  // before drivesim is forked
  for (const Scenario& scenario : scenarios) {
    const Result r = Run(scenario, seconds);
    if (scenario.monitors == 1) {
      std::printf("%-26s %9zu %9.1f ms %9.1f ms %7.2f%% %8.2f%% %+10.1f ms\n", scenario.name,
                  r.requests, r.meanPeriodMs, r.designPeriodMs,
                  100.0 * (r.meanPeriodMs - r.designPeriodMs) / r.designPeriodMs,
                  100.0 * r.cpuShare, r.worstTickLateMs);
    } else {
      // Monitors share the one exchange at a time, so each polls less often than it would alone.
      std::printf("%-26s %9zu %9.1f ms %12s %8s %8.2f%% %+10.1f ms\n", scenario.name, r.requests,
                  r.meanPeriodMs, "shared", "", 100.0 * r.cpuShare, r.worstTickLateMs);
    }
    std::fflush(stdout);
  }
  std::printf("peak memory: %ld kB\n", PeakKilobytes());
  return 0;
}
