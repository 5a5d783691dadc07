// Opening an environment file of many sections: the main window shown on the offscreen platform
// opens the most windows one file may open (status monitors, parameter managers or both) through
// its Open command, each laid out and shown. Reports the time until the last window is shown, the
// time to close them all again, and the peak memory.
//
//   environment_bench

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <cstdio>

#include "app/environment_file.h"
#include "app/ui/Form_main.h"
#include "core/program.h"
#include "process_usage.h"
#include "ui/program_style.h"

namespace {

void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

QByteArray Sections(const char* pattern) {
  QByteArray text;
  for (std::size_t i = 0; i < kEnvironmentWindowLimit; ++i) {
    text += pattern[i % 2] == 'S' ? "Form_StateMonitor\r\nWindowState=0\r\nWidth=380\r\n"
                                    "Height=470\r\nTop=0\r\nLeft=0\r\n"
                                  : "Form_PrManager\r\nWindowState=0\r\n";
  }
  return text;
}

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  InstallProgramStyle();
  QTemporaryDir dir;
  struct Scenario {
    const char* name;
    const char* pattern;
  };
  const Scenario scenarios[] = {
      {"status monitors", "SS"}, {"parameter managers", "PP"}, {"monitors and managers", "SP"}};
  for (const Scenario& scenario : scenarios) {
    const QString path = dir.filePath("many.ken");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(Sections(scenario.pattern)) < 0) return 1;
    file.close();

    Program program;
    TForm_main window(program);
    window.setFileChooser([&](QWidget*, bool, const QString&) { return path; });
    window.showMaximized();
    Settle();
    QElapsedTimer opening;
    opening.start();
    window.MenuItem_OpenClick();
    Settle();
    const double openMs = double(opening.nsecsElapsed()) / 1e6;
    const qsizetype opened = window.mdiArea()->subWindowList().size();
    QElapsedTimer closing;
    closing.start();
    window.MenuItem_CloseAllClick();
    Settle();
    const double closeMs = double(closing.nsecsElapsed()) / 1e6;
    std::printf("%lld %s from one file: opened and shown in %.0f ms, closed in %.0f ms\n",
                static_cast<long long>(opened), scenario.name, openMs, closeMs);
  }
  std::printf("peak memory: %ld MB\n", PeakKilobytes() / 1024);
  return 0;
}
