// A traffic monitor listening on a continuously busy line: 3,840 characters a second (38400 baud)
// arrive on its own port for the given time. Reports how late a 100 ms timer's ticks come while
// the pane keeps up, and the CPU time of this process as a share of one core.
//
//   traffic_bench [seconds, default 30]

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "comm/ui/Form_datatrm.h"
#include "core/program.h"
#include "core/tick.h"
#include "e2e/pty_pair.h"
#include "process_usage.h"

namespace {

// The far end of the line: a steady stream of drive answers, 38 characters every 10 ms.
void Talk(PtyPair& line, const std::atomic<bool>& stop, long& sent) {
  const std::string answer = ":01031600000009177004D200340C21089800030001001900076A\r\n";
  std::size_t at = 0;
  auto next = std::chrono::steady_clock::now();
  while (!stop) {
    Bytes chunk;
    for (int i = 0; i < 38; ++i, at = (at + 1) % answer.size()) {
      chunk.push_back(static_cast<std::uint8_t>(answer[at]));
    }
    line.write(chunk);
    sent += static_cast<long>(chunk.size());
    next += std::chrono::milliseconds(10);
    std::this_thread::sleep_until(next);
  }
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;

  PtyPair line;
  if (!line.isValid()) return 1;
  qputenv("TAVREL_COM1", QByteArray::fromStdString(line.slavePath()));
  Program program;
  auto* monitor = new TForm_DataTRM(program);  // frees itself when closed, as in the program
  monitor->show();
  monitor->findChild<QToolButton*>("ToolButton_Start")->click();
  monitor->findChild<QCheckBox*>("CheckBox_ComOpen")->click();
  if (!monitor->isOwnPortOpen()) return 1;

  // A window's 100 ms tick, to see how late the event loop lets it come.
  QElapsedTimer clock;
  qint64 lastTick = -1, worstLateness = 0;
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    if (lastTick >= 0) worstLateness = std::max(worstLateness, now - lastTick - kTickIntervalMs);
    lastTick = now;
  });

  std::atomic<bool> stop = false;
  long sent = 0;
  const double cpuBefore = CpuSeconds();
  clock.start();
  tick.start(kTickIntervalMs);
  std::thread talker(Talk, std::ref(line), std::cref(stop), std::ref(sent));
  QTimer::singleShot(seconds * 1000, &app, [] { QApplication::exit(0); });
  app.exec();
  stop = true;
  talker.join();
  const double cpu = CpuSeconds() - cpuBefore;
  const double wall = static_cast<double>(clock.elapsed()) / 1000.0;

  std::printf("traffic monitor listening at 3840 characters/s for %.1f s\n", wall);
  std::printf("  characters sent      %ld\n", sent);
  std::printf("  CPU                  %.2f %% of one core (includes the sending thread)\n",
              100.0 * cpu / wall);
  std::printf("  worst tick lateness  %lld ms\n", static_cast<long long>(worstLateness));
  std::printf("  peak memory          %.1f MiB\n", static_cast<double>(PeakKilobytes()) / 1024.0);
  std::printf("  pane lines           %zu\n", monitor->rxPane().lines().size());
  delete monitor;
  return 0;
}
