/*
 * Registers the trend window's screenshots, each on a trend taken from the monitor that
 * MonitorAfterRun returns, plus the status monitor's Control menu dropped. The zoom and hover
 * cases size and show the trend, then map virtual times after kPictureStartMs to plot pixels with
 * xOf. They send mouse events straight to the plot with sendEvent, which delivers them at once and
 * in order.
 */
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>

#include "app/ui/Form_main.h"
#include "monitor/ui/Form_statemonitor.h"
#include "monitor/ui/Form_trend.h"
#include "monitor/ui/trend_plot.h"
#include "running_monitor.h"
#include "screenshots.h"
#include "simulated_line.h"
#include "support/window_controls.h"

namespace {

TForm_Trend* TrendAfterRun(ScreenshotStage& stage) { return MonitorAfterRun(stage)->trend(); }

const ScreenshotCases kTrendShots({
    {"", [](ScreenshotStage& s) -> Shot { return {TrendAfterRun(s)}; }},
    {"ToolButton_Live",
     [](ScreenshotStage& s) -> Shot {
       // Zoomed into the ramp with the rubber band: held there, Live takes it back.
       TForm_Trend* trend = TrendAfterRun(s);
       // The size is set and the window shown before xOf is read, so the pixels come from the
       // geometry that is drawn.
       trend->resize(820, 460);
       trend->show();
       TrendPlot& plot = trend->plot();
       const int from = static_cast<int>(plot.xOf(kPictureStartMs + 3500));
       const int to = static_cast<int>(plot.xOf(kPictureStartMs + 9000));
       const int y = plot.valueArea().center().y();
       QMouseEvent press(QEvent::MouseButtonPress, QPointF(from, y), QPointF(), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
       // The button state still holds LeftButton, so the plot sees a drag from 3.5 s to 9 s and
       // not a bare move.
       QMouseEvent move(QEvent::MouseMove, QPointF(to, y), QPointF(), Qt::NoButton, Qt::LeftButton,
                        Qt::NoModifier);
       // The release reports LeftButton as the button that changed and NoButton as held, which
       // ends the rubber band at 9 s.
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
       // Six seconds after the start, halfway up the value area.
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
       // Lets whatever is connected to aboutToShow run, as if the menu were opening.
       emit menu->aboutToShow();
       menu->setActiveAction(menu->actions().last());
       // The child's menu is merged into the main window's menu bar, so the shot is the main
       // window with this menu dropped.
       return Shot{&s.mainWindow(), menu};
     }},
});

}  // namespace
