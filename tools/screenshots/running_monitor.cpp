/*
 * Builds the monitor the header describes on a SimulatedLine whose clock only moves when this loop
 * moves it. The Qt timer is stopped, and each tick advances virtual time, polls, then delivers
 * replies due by then. The trend's recorder reads that same clock.
 */
#include "running_monitor.h"

#include <QTimer>
#include <memory>

#include "app/ui/Form_main.h"
#include "core/tick.h"
#include "monitor/ui/Form_statemonitor.h"
#include "monitor/ui/Form_trend.h"
#include "screenshots.h"
#include "simulated_line.h"
#include "support/window_controls.h"

TForm_StateMonitor* MonitorAfterRun(ScreenshotStage& stage) {
  auto line = std::make_unique<SimulatedLine>();
  SimulatedLine* drive = line.get();
  auto* monitor = new TForm_StateMonitor(stage.program(), std::move(line));
  stage.mainWindow().openChild(monitor);
  Find<QTimer>(*monitor, "Timer1")->stop();  // the picture's ticks are virtual
  monitor->SetCommSetting("K-Type,COM1,9600,7,N,2 ASCII");
  monitor->setMonitorInterval(1);
  monitor->ToolButton_TrendClick();
  // Trend samples are stamped with the line's virtual time rather than wall time, so the curve
  // matches the simulated ramp.
  monitor->trend()->recorder().setClock([drive] { return drive->nowMs; });
  monitor->ToolButton_StartMonitorClick();
  for (int tick = 0; tick < 150; ++tick) {
    // RUN is pressed at tick 40, so the first 40 ticks show standstill.
    if (tick == 40) Click(*monitor, "Button_RUN");
    drive->nowMs += kTickIntervalMs;
    monitor->Timer1Timer();
    drive->deliverDue();
  }
  return monitor;
}
