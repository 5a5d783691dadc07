// Ports that lead to the network, in real time. One status monitor polls drivesim three ways:
// through a local pseudo-terminal (the reference), through ser2net's raw socket in front of the
// same kind of drivesim, and through drivesim's own Modbus TCP; for each the mean time between
// status requests against the cadence the 100 ms tick allows, the CPU time of this process as a
// share of one core, and the worst lateness of the window's tick. Then how long a connection to
// a refused port and to a host that never answers takes to give up, from the port's opening.
//
//   network_bench [seconds per polling scenario, default 30]

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "comm/network_address.h"
#include "comm/qt/qt_mapped_port.h"
#include "comm/qt/qt_network_port.h"
#include "core/program.h"
#include "core/tick.h"
#include "e2e/support/drivesim_process.h"
#include "e2e/support/ser2net_process.h"
#include "monitor/ui/Form_statemonitor.h"
#include "process_usage.h"
#include "tick_lateness.h"
#include "timed_port.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// Every message-window line with the moment it was shown.
class TimedSink : public MessageSink {
 public:
  void showMessageLine(const std::string& text) override { lines.emplace_back(Clock::now(), text); }
  std::vector<std::pair<Clock::time_point, std::string>> lines;
};

// A status monitor window on COM1, led by TAVREL_COM1 to `where`, with the program's own port.
struct MonitorRig {
  Program program;
  TimedSink sink;
  PortMoments moments;
  std::vector<std::vector<Clock::time_point>> ticks{1};
  std::unique_ptr<TForm_StateMonitor> window;

  MonitorRig(const std::string& where, int intervalTicks, int timeoutTicks) {
    setenv("TAVREL_COM1", where.c_str(), 1);
    program.setMessageSink(&sink);
    window = std::make_unique<TForm_StateMonitor>(
        program, std::make_unique<TimedPort>(std::make_unique<QtMappedPort>(), moments));
    window->engine().setCommunication(Family::K, ModbusMode::Ascii);
    window->engine().MonitorInterval = intervalTicks;
    window->engine().TimeoutInterval = timeoutTicks;
    window->ApplyFamilyLayout();
    QObject::connect(window->findChild<QTimer*>("Timer1"), &QTimer::timeout,
                     [this] { ticks[0].push_back(Clock::now()); });
    window->show();
  }
  ~MonitorRig() {
    window.reset();
    unsetenv("TAVREL_COM1");
  }
};

// ---- Status polling ----------------------------------------------------------------------

constexpr int kPollIntervalTicks = 1;  // 0.1 s, the shortest: the most exchanges a second
// Family K in ASCII ends its answer at LF, and Modbus TCP at the length in its header: a status
// request follows the last after interval + 1 ticks.
constexpr double kDesignPeriodMs = (kPollIntervalTicks + 1) * double{kTickIntervalMs};

struct Polling {
  std::size_t requests = 0;
  double meanPeriodMs = 0;
  double cpuShare = 0;
  double worstTickLateMs = 0;
  std::size_t messages = 0;  // lines in the message window: a failure, if any
};

Polling Poll(const std::string& where, int seconds) {
  MonitorRig rig(where, kPollIntervalTicks, 5);
  rig.window->ToolButton_StartMonitorClick();
  const double cpuBefore = CpuSeconds();
  QElapsedTimer wall;
  wall.start();
  QEventLoop loop;
  QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
  loop.exec();
  const double wallSeconds = wall.elapsed() / 1000.0;
  const double cpu = CpuSeconds() - cpuBefore;

  Polling result;
  const auto& requests = rig.moments.statusRequests;
  result.requests = requests.size();
  if (requests.size() > 1) {
    result.meanPeriodMs = MsBetween(requests.front(), requests.back()) / (requests.size() - 1);
  }
  result.cpuShare = cpu / wallSeconds;
  result.worstTickLateMs = WorstTickLatenessMs(rig.ticks, kTickIntervalMs);
  result.messages = rig.sink.lines.size();
  for (const auto& line : rig.sink.lines)
    std::fprintf(stderr, "  message: %s\n", line.second.c_str());
  return result;
}

void PrintPolling(const char* name, const Polling& r, const Polling* local) {
  std::printf("%-31s %8zu %9.1f ms %7.2f%% %8.2f%%", name, r.requests, r.meanPeriodMs,
              100.0 * (r.meanPeriodMs - kDesignPeriodMs) / kDesignPeriodMs, 100.0 * r.cpuShare);
  if (local != nullptr) {
    std::printf(" %+9.2f%%", 100.0 * (r.cpuShare - local->cpuShare));
  } else {
    std::printf(" %10s", "");
  }
  std::printf(" %+10.1f ms\n", r.worstTickLateMs);
  std::fflush(stdout);
}

// ---- Giving up -----------------------------------------------------------------------------

// A listener on 127.0.0.1 whose queue of connections is full: the kernel drops every further
// connection request unanswered, so a connect hangs as toward a host that does not answer, and
// nothing leaves the machine.
class SilentListener {
 public:
  SilentListener() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener_, 0) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      return;
    }
    port_ = ntohs(address.sin_port);
    // One connection that is never taken fills a queue of length 0.
    filler_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (::connect(filler_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) port_ = 0;
  }
  ~SilentListener() {
    ::close(filler_);
    ::close(listener_);
  }
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;

  int port() const { return port_; }  // 0 when it could not be set up

 private:
  int listener_ = -1;
  int filler_ = -1;
  int port_ = 0;
};

// Milliseconds from the port's first opening until the connection was given up (the link to the
// address failed), the reason was first shown in the message window, and the monitor stopped.
struct GiveUp {
  std::optional<double> failedMs, shownMs, stoppedMs;
  std::string reason;
};

GiveUp TimeGiveUp(const std::string& address, int intervalTicks, int timeoutTicks) {
  MonitorRig rig(address, intervalTicks, timeoutTicks);
  const NetworkAddress where = *ReadNetworkAddress(address).address;
  std::optional<Clock::time_point> failed, stopped;
  QEventLoop loop;
  QTimer watch;
  watch.setTimerType(Qt::PreciseTimer);
  watch.setInterval(1);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (!failed && QtNetworkPort::ReportOf(where).state == NetworkLinkState::Failed) {
      failed = Clock::now();
    }
    if (!stopped && !rig.window->engine().isMonitoring()) {
      stopped = Clock::now();
      loop.quit();
    }
  });
  QTimer limit;  // in case it never gives up
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  rig.window->ToolButton_StartMonitorClick();
  watch.start();
  limit.start(15000);
  loop.exec();

  GiveUp result;
  if (rig.moments.openings.empty()) return result;
  const Clock::time_point opened = rig.moments.openings.front();
  if (failed) result.failedMs = MsBetween(opened, *failed);
  if (stopped) result.stoppedMs = MsBetween(opened, *stopped);
  // The reason names the port and its address ("COM1 (socket://...): Connection refused").
  const std::string name = "COM1 (" + address + "): ";
  for (const auto& [when, text] : rig.sink.lines) {
    if (text.rfind(name, 0) != 0) continue;
    result.shownMs = MsBetween(opened, when);
    result.reason = text;
    break;
  }
  return result;
}

std::string Figures(std::vector<double> values) {
  if (values.empty()) return "never";
  std::sort(values.begin(), values.end());
  char text[64];
  std::snprintf(text, sizeof text, "%6.0f / %6.0f", values[values.size() / 2], values.back());
  return text;
}

void MeasureGiveUp(const char* name, const std::string& address, int intervalTicks,
                   int timeoutTicks, int tries) {
  std::vector<double> failed, shown, stopped;
  std::string reason;
  for (int i = 0; i < tries; ++i) {
    const GiveUp g = TimeGiveUp(address, intervalTicks, timeoutTicks);
    if (g.failedMs) failed.push_back(*g.failedMs);
    if (g.shownMs) shown.push_back(*g.shownMs);
    if (g.stoppedMs) stopped.push_back(*g.stoppedMs);
    if (reason.empty()) reason = g.reason;
  }
  std::printf("%-34s %5.1f s %5.1f s %5d %15s %15s %15s\n", name,
              intervalTicks * kTickIntervalMs / 1000.0, timeoutTicks * kTickIntervalMs / 1000.0,
              tries, Figures(failed).c_str(), Figures(shown).c_str(), Figures(stopped).c_str());
  std::printf("%-34s message: %s\n", "", reason.c_str());
  std::fflush(stdout);
}

void PrintLoad(const char* when) {
  double load[3] = {0, 0, 0};
  getloadavg(load, 3);
  std::printf("load average %s: %.2f %.2f %.2f (2 cores)\n", when, load[0], load[1], load[2]);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
  if (Ser2netProcess::Path().empty()) {
    std::fprintf(stderr, "ser2net is not installed (scripts/setup installs it)\n");
    return 1;
  }

  PrintLoad("before");
  std::printf(
      "status polling, family K ASCII, 0.1 s interval, design period %.0f ms, %d s each\n"
      "%-31s %8s %12s %8s %9s %10s %13s\n",
      kDesignPeriodMs, seconds, "way", "requests", "mean period", "off by", "CPU/core", "vs local",
      "worst tick");
  std::fflush(stdout);  // before drivesim and ser2net are forked
  Polling local;
  {
    DrivesimProcess sim({"--family", "K"});
    if (!sim.started()) return 1;
    Poll(sim.link(), 2);  // the first window's one-time costs (fonts, first paint) stay out
    local = Poll(sim.link(), seconds);
    PrintPolling("local pseudo-terminal", local, nullptr);
  }
  {
    DrivesimProcess sim({"--family", "K"});
    if (!sim.started()) return 1;
    Ser2netProcess server(sim.link());
    if (!server.started()) return 1;
    // ser2net's check of its ports held the terminal a moment; let it go before the first client.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    PrintPolling("socket:// through ser2net", Poll(server.socketAddress(), seconds), &local);
  }
  {
    DrivesimProcess sim({"--family", "K", "--tcp", std::to_string(Ser2netProcess::FreePort())});
    if (!sim.started()) return 1;
    PrintPolling("modbus-tcp:// to drivesim --tcp", Poll(sim.link(), seconds), &local);
  }
  PrintLoad("after polling");

  std::printf(
      "\ngiving up, from the port's opening; median / max in ms\n"
      "%-34s %7s %7s %5s %15s %15s %15s\n",
      "where", "interval", "timeout", "tries", "connect failed", "reason shown", "monitor stopped");
  MeasureGiveUp("refused (nothing listens)",
                "socket://127.0.0.1:" + std::to_string(Ser2netProcess::FreePort()), 5, 5, 10);
  SilentListener silent;
  if (silent.port() == 0) {
    std::fprintf(stderr, "could not set up a listener that drops connection requests\n");
    return 1;
  }
  const std::string hanging = "socket://127.0.0.1:" + std::to_string(silent.port());
  MeasureGiveUp("no answer (SYNs dropped)", hanging, 5, 5, 5);
  MeasureGiveUp("no answer, shortest time-out", hanging, 1, 1, 5);
  MeasureGiveUp("no answer, time-out 0.6 s", hanging, 5, 6, 5);
  std::printf("peak memory: %ld kB\n", PeakKilobytes());
  return 0;
}
