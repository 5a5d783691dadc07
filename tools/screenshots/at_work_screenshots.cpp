// The program at work, the picture that opens the README: a parameter manager that has loaded a
// family K drive's parameters, then a status monitor polling such a drive that has just been
// started, with its trend in front; each window on a simulated line of its own.
#include <QMdiSubWindow>
#include <QTimer>
#include <memory>

#include "app/ui/Form_main.h"
#include "core/tick.h"
#include "monitor/ui/Form_statemonitor.h"
#include "monitor/ui/Form_trend.h"
#include "params/ui/Form_prmanager.h"
#include "running_monitor.h"
#include "screenshots.h"
#include "simulated_line.h"
#include "support/window_controls.h"

namespace {

Shot AtWork(ScreenshotStage& stage) {
  TForm_main& window = stage.mainWindow();
  window.showNormal();
  window.resize(1160, 900);

  // A load of the window's groups takes about a minute.
  auto line = std::make_unique<SimulatedLine>();
  SimulatedLine* drive = line.get();
  auto* manager = new TForm_PrManager(stage.program(), std::move(line));
  window.openChild(manager)->move(TForm_StateMonitor::kWindowSize.width(), 0);
  Find<QTimer>(*manager, "Timer1")->stop();  // the picture's ticks are virtual
  manager->SetCommSetting("K-Type,COM1,9600,7,N,2 ASCII");
  manager->MenuItem_LoadPrClick();
  for (int tick = 0; tick < 3000 && manager->engine().operationRunning(); ++tick) {
    drive->nowMs += kTickIntervalMs;
    manager->Timer1Timer();
    drive->deliverDue();
  }

  TForm_StateMonitor* monitor = MonitorAfterRun(stage);
  monitor->parentWidget()->move(0, 0);
  TForm_Trend* trend = monitor->trend();
  trend->resize(820, 320);
  return {&window, nullptr, nullptr, trend, QPoint(20, 545)};
}

const ScreenshotCases kAtWorkShots({{"AtWork", AtWork}});

}  // namespace
