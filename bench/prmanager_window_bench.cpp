// The parameter manager window with long lists, in real time against drivesim: a family W load of
// all groups (157 lines) and a load of 256 arbitrary addresses from 0000h (257 memo lines; the
// simulated drive refuses the addresses it has no parameter at, so the list gets fewer), the
// window shown on the offscreen platform so that the list and the progress memo are laid out and
// painted as they grow. Reports
// the time per request, how late the window's 100 ms timer ran at worst (a list or memo that
// cannot keep up shows here), the CPU share of one core, the lines listed and the peak memory.
//
//   prmanager_window_bench

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "core/program.h"
#include "e2e/support/drivesim_process.h"
#include "params/ui/Form_prmanager.h"
#include "process_usage.h"
#include "support/window_controls.h"

namespace {

struct Measured {
  double seconds = 0;
  double cpuSeconds = 0;
  double worstTickMs = 0;
  int ticks = 0;
  int lines = 0;
  int memoLines = 0;
};

// Runs the operation that `start` begins until STOP is disabled again, timing the window's timer.
Measured Run(TForm_PrManager& window, const std::function<void()>& start) {
  Measured measured;
  auto* timer = Find<QTimer>(window, "Timer1");
  QElapsedTimer sinceTick;
  const QMetaObject::Connection timing = QObject::connect(timer, &QTimer::timeout, [&] {
    if (sinceTick.isValid()) {
      measured.worstTickMs = std::max(measured.worstTickMs, double(sinceTick.nsecsElapsed()) / 1e6);
    }
    sinceTick.start();
    ++measured.ticks;
  });
  const double cpuBefore = CpuSeconds();
  QElapsedTimer wall;
  wall.start();
  start();
  const bool ended = QTest::qWaitFor([&] { return !Enabled(window, "BitBtn_Stop"); }, 600000);
  measured.seconds = double(wall.elapsed()) / 1000.0;
  measured.cpuSeconds = CpuSeconds() - cpuBefore;
  QObject::disconnect(timing);
  if (!ended) {
    std::fprintf(stderr, "the operation did not end in 10 minutes; the memo ends:\n%s\n",
                 TextOf(window, "Memo_Progress").right(400).toStdString().c_str());
  }
  measured.lines = Find<QListWidget>(window, "CheckListBox_PrList")->count();
  measured.memoLines = Find<QPlainTextEdit>(window, "Memo_Progress")->blockCount();
  return measured;
}

void Report(const char* name, const Measured& m, int requests) {
  std::printf("%-24s %6d %6d %10.1f ms %10.1f ms %8.2f%%\n", name, m.lines, m.memoLines,
              1000.0 * m.seconds / requests, m.worstTickMs, 100.0 * m.cpuSeconds / m.seconds);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::printf("%-24s %6s %6s %13s %13s %9s\n", "operation", "lines", "memo", "per request",
              "worst tick", "CPU/core");
  std::fflush(stdout);  // before drivesim is forked
  DrivesimProcess sim({"--family", "W", "--mode", "ascii"});
  if (!sim.started()) {
    std::fprintf(stderr, "drivesim did not start\n");
    return 1;
  }
  setenv("TAVREL_COM1", sim.link().c_str(), 1);

  Program program;
  TForm_PrManager window(program);
  window.setQuestionBox([](QWidget*, const QString&, const QString&, QMessageBox::StandardButtons,
                           QMessageBox::StandardButton) { return QMessageBox::No; });
  window.SetCommSetting("W-Type,COM1,9600,7,N,2 ASCII");
  window.show();

  if (!Checked(window, "CheckBox_AG")) Click(window, "CheckBox_AG");
  const Measured groups = Run(window, [&] { Trigger(window, "MenuItem_LoadPr"); });
  Report("load W, all groups", groups, groups.lines);

  Trigger(window, "MenuItem_Close");
  Find<QLineEdit>(window, "MaskEdit_StartAdr")->setText("0000");
  window.engine().DataNumber = 256;
  const Measured addresses = Run(window, [&] { Trigger(window, "MenuItem_LoadARBI"); });
  Report("load 256 addresses", addresses, 256);

  std::printf("peak memory: %ld kB\n", PeakKilobytes());
  return 0;
}
