// Status monitors with their trends open, polling drivesim in real time: the CPU time of this
// process as a share of one core, how late the windows' ticks come, how often the plots redraw,
// and the memory: resident before the windows, after 30 minutes of history filled into every
// trend, and at its peak. Four monitors at 0.1 s, first without trends, then with them.
//
//   trend_bench [seconds per scenario, default 30]

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/hex_text.h"
#include "core/program.h"
#include "core/tick.h"
#include "e2e/support/drivesim_process.h"
#include "monitor/ui/Form_statemonitor.h"
#include "monitor/ui/Form_trend.h"
#include "monitor/ui/trend_plot.h"
#include "process_usage.h"
#include "tick_lateness.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kMonitors = 4;

long ResidentKilobytes() {
  QFile statm("/proc/self/statm");
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toLong() * 4 : 0;
}

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  long paints = 0;
};

// 30 minutes of a drive ramping up and down every two minutes, one sample per 100 ms, ending now.
void FillHistory(TrendStore& store) {
  const std::int64_t now = NowMilliseconds();
  const int samples = static_cast<int>(TrendStore::kKeptMs / kTickIntervalMs);
  StatusRecord record;
  record.values.fill("0");
  record.lamps.fill(LampMode::White);
  for (int i = 0; i < samples; ++i) {
    const int phase = i % 1200;
    const std::uint32_t fout =
        static_cast<std::uint32_t>(10 * (phase < 600 ? phase : 1200 - phase));
    record.values[static_cast<int>(StatusValue::Fcom)] = "60.00";
    record.values[static_cast<int>(StatusValue::Fout)] =
        InsertDecimalPoint(NumberToText(fout, 10, 0), 2);
    record.values[static_cast<int>(StatusValue::Cout)] =
        InsertDecimalPoint(NumberToText(fout / 12, 10, 0), 2);
    record.values[static_cast<int>(StatusValue::VDCB)] = "311";
    record.values[static_cast<int>(StatusValue::Counter)] = NumberToText(i % 65536, 10, 0);
    record.lamps[static_cast<int>(Lamp::RUN)] = fout > 0 ? LampMode::Red : LampMode::White;
    record.lamps[static_cast<int>(Lamp::FWD)] = LampMode::Red;
    record.error = i % 500 == 0 ? "Time out error!! No response from AC Driver!!" : "";
    store.append(Family::K, now - (samples - i) * kTickIntervalMs, record);
  }
}

struct Result {
  double cpuShare = 0;
  double worstTickLateMs = 0;
  double paintsPerSecond = 0;
  long residentAfterFillKb = 0;
  std::size_t samples = 0;
};

Result Run(bool withTrends, int seconds) {
  DrivesimProcess com1({"--family", "K", "--mode", "ascii", "--format", "7N2"});
  DrivesimProcess com2({"--family", "K", "--mode", "ascii", "--format", "7N2"});
  if (!com1.started() || !com2.started()) {
    std::fprintf(stderr, "drivesim did not start\n");
    std::exit(1);
  }
  setenv("TAVREL_COM1", com1.link().c_str(), 1);
  setenv("TAVREL_COM2", com2.link().c_str(), 1);

  Program program;
  PaintCounter counter;
  std::vector<std::vector<Clock::time_point>> ticks(kMonitors);
  std::vector<std::unique_ptr<TForm_StateMonitor>> windows;
  for (int i = 0; i < kMonitors; ++i) {
    auto window = std::make_unique<TForm_StateMonitor>(program);
    window->SetCommSetting(i % 2 == 0 ? "K-Type,COM1,9600,7,N,2 ASCII"
                                      : "K-Type,COM2,9600,7,N,2 ASCII");
    window->setMonitorInterval(1);
    QObject::connect(window->findChild<QTimer*>("Timer1"), &QTimer::timeout,
                     [&ticks, i] { ticks[i].push_back(Clock::now()); });
    window->show();
    if (withTrends) {
      window->ToolButton_TrendClick();
      FillHistory(window->trend()->store());
      window->trend()->plot().installEventFilter(&counter);
    }
    window->ToolButton_StartMonitorClick();
    windows.push_back(std::move(window));
  }
  Result result;
  result.residentAfterFillKb = ResidentKilobytes();
  // Filling the histories held up the ticks of the windows made before: measure from here.
  for (auto& list : ticks) list.clear();

  const double cpuBefore = CpuSeconds();
  QElapsedTimer wall;
  wall.start();
  QTimer::singleShot(seconds * 1000, qApp, &QCoreApplication::quit);
  qApp->exec();
  const double wallSeconds = wall.elapsed() / 1000.0;
  result.cpuShare = (CpuSeconds() - cpuBefore) / wallSeconds;
  result.paintsPerSecond = counter.paints / wallSeconds;
  for (const auto& window : windows) {
    if (window->trend() != nullptr) result.samples += window->trend()->store().size();
  }
  windows.clear();

  result.worstTickLateMs = WorstTickLatenessMs(ticks, kTickIntervalMs);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
  std::printf("resident before the windows: %ld kB\n", ResidentKilobytes());
  std::printf("%-34s %9s %12s %13s %14s %10s\n", "scenario (4 monitors, 0.1 s)", "CPU/core",
              "worst tick", "redraws/s", "resident", "samples");
  std::fflush(stdout);  // before drivesim is forked
  for (const bool withTrends : {false, true}) {
    const Result r = Run(withTrends, seconds);
    std::printf("%-34s %8.2f%% %+10.1f ms %13.1f %11ld kB %10zu\n",
                withTrends ? "trends open, 30 min filled" : "no trends", 100.0 * r.cpuShare,
                r.worstTickLateMs, r.paintsPerSecond, r.residentAfterFillKb, r.samples);
    std::fflush(stdout);
  }
  std::printf("peak memory: %ld kB\n", PeakKilobytes());
  return 0;
}
