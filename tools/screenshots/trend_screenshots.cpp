#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <memory>
#include <vector>

#include "app/ui/Form_main.h"
#include "core/tick.h"
#include "monitor/ui/Form_statemonitor.h"
#include "monitor/ui/Form_trend.h"
#include "monitor/ui/trend_plot.h"
#include "screenshots.h"
#include "sim/drive.h"
#include "support/window_controls.h"

namespace {

constexpr std::int64_t kPictureStartMs = 1'800'000'000'000;  // a fixed moment: the same picture

// A line to drivesim's drive in virtual time: what the monitor writes reaches the drive at the
// present moment, and its answers arrive when they fall due.
class SimulatedLine : public SerialPort {
 public:
  SimulatedLine() : drive_(DriveConfig{}) {}
  bool open() override { return open_ = true; }
  void close() override { open_ = false; }
  bool isOpen() const override { return open_; }
  bool write(const Bytes& bytes) override {
    for (Reply& reply : drive_.receive(bytes, nowMs)) replies_.push_back(std::move(reply));
    return open_;
  }
  void discardInput() override {}
  void deliverDue() {
    std::vector<Reply> later;
    for (Reply& reply : replies_) {
      if (reply.atMs <= nowMs) {
        deliver(reply.bytes);
      } else {
        later.push_back(std::move(reply));
      }
    }
    replies_ = std::move(later);
  }

  std::int64_t nowMs = kPictureStartMs;

 private:
  Drive drive_;
  std::vector<Reply> replies_;
  bool open_ = false;
};

// A family K status monitor at 0.1 s with its trend open, polling the simulated drive for a few
// seconds at standstill, then RUN: the output frequency ramps up to the 60.00 Hz command.
TForm_Trend* TrendAfterRun(ScreenshotStage& stage) {
  auto line = std::make_unique<SimulatedLine>();
  SimulatedLine* drive = line.get();
  auto* monitor = new TForm_StateMonitor(stage.program(), std::move(line));
  stage.mainWindow().openChild(monitor);
  Find<QTimer>(*monitor, "Timer1")->stop();  // the picture's ticks are virtual
  monitor->SetCommSetting("K-Type,COM1,9600,7,N,2 ASCII");
  monitor->setMonitorInterval(1);
  monitor->ToolButton_TrendClick();
  TForm_Trend* trend = monitor->trend();
  trend->recorder().setClock([drive] { return drive->nowMs; });
  monitor->ToolButton_StartMonitorClick();
  for (int tick = 0; tick < 150; ++tick) {
    if (tick == 40) Click(*monitor, "Button_RUN");
    drive->nowMs += kTickIntervalMs;
    monitor->Timer1Timer();
    drive->deliverDue();
  }
  return trend;
}

const ScreenshotCases kTrendShots({
    {"", [](ScreenshotStage& s) -> Shot { return {TrendAfterRun(s)}; }},
    {"ToolButton_Live",
     [](ScreenshotStage& s) -> Shot {
       // Zoomed into the ramp with the rubber band: held there, Live takes it back.
       TForm_Trend* trend = TrendAfterRun(s);
       trend->resize(820, 460);
       trend->show();
       TrendPlot& plot = trend->plot();
       const int from = static_cast<int>(plot.xOf(kPictureStartMs + 3500));
       const int to = static_cast<int>(plot.xOf(kPictureStartMs + 9000));
       const int y = plot.valueArea().center().y();
       QMouseEvent press(QEvent::MouseButtonPress, QPointF(from, y), QPointF(), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
       QMouseEvent move(QEvent::MouseMove, QPointF(to, y), QPointF(), Qt::NoButton, Qt::LeftButton,
                        Qt::NoModifier);
       QMouseEvent release(QEvent::MouseButtonRelease, QPointF(to, y), QPointF(), Qt::LeftButton,
                           Qt::NoButton, Qt::NoModifier);
       QCoreApplication::sendEvent(&plot, &press);
       QCoreApplication::sendEvent(&plot, &move);
       QCoreApplication::sendEvent(&plot, &release);
       return {trend};
     }},
    {"Plot_Trend",
     [](ScreenshotStage& s) -> Shot {
       // The mouse resting on the ramp: the values of the nearest answer beside it.
       TForm_Trend* trend = TrendAfterRun(s);
       trend->resize(820, 460);
       trend->show();
       TrendPlot& plot = trend->plot();
       const QPointF at(plot.xOf(kPictureStartMs + 6000), plot.valueArea().center().y());
       QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
       QCoreApplication::sendEvent(&plot, &move);
       return {trend};
     }},
    {"MenuItem_Control",
     [](ScreenshotStage& s) -> Shot {
       // The status monitor's Control menu ends with the trend.
       auto* monitor = new TForm_StateMonitor(s.program());
       s.mainWindow().openChild(monitor);
       auto* menu = Find<QMenu>(*monitor, "MenuItem_Control");
       emit menu->aboutToShow();
       menu->setActiveAction(menu->actions().last());
       return Shot{&s.mainWindow(), menu};
     }},
});

}  // namespace
