// The traffic monitor in the screenshots: as it opens, and started with a Modbus exchange in both
// panes.
#include "app/ui/Form_main.h"
#include "comm/ui/Form_datatrm.h"
#include "core/traffic.h"
#include "screenshots.h"

namespace {

Shot TrafficMonitor(ScreenshotStage& stage, bool withTraffic) {
  auto* monitor = new TForm_DataTRM(stage.program());
  stage.mainWindow().openChild(monitor);
  if (withTraffic) {
    monitor->StartClick();
    const TrafficList& monitors = stage.program().TrafficMonitorList;
    LogTraffic(monitors, TrafficDirection::Transmitted, 1, ":01032100000BD0\r\n");
    LogTraffic(monitors, TrafficDirection::Received, 1,
               ":01031600000009177004D200340C21089800030001001900076A\r\n");
    monitor->refreshNow();
  }
  return {monitor};
}

const ScreenshotCases kTrafficShots({
    {"", [](ScreenshotStage& stage) { return TrafficMonitor(stage, false); }},
    {"Exchange", [](ScreenshotStage& stage) { return TrafficMonitor(stage, true); }},
});

}  // namespace
