#include <QMenu>
#include <memory>
#include <string>

#include "app/ui/Form_main.h"
#include "core/hex_text.h"
#include "monitor/ui/Form_statemonitor.h"
#include "screenshots.h"
#include "support/drive_frames.h"
#include "support/fake_serial_port.h"
#include "support/window_controls.h"

namespace {

// A status monitor of the family, started, showing a drive that is starting up.
Shot Monitor(ScreenshotStage& stage, const char* setting, const Bytes& answer) {
  auto line = std::make_unique<FakeSerialPort>();
  FakeSerialPort* drive = line.get();
  auto* monitor = new TForm_StateMonitor(stage.program(), std::move(line));
  stage.mainWindow().openChild(monitor);
  monitor->SetCommSetting(setting);
  monitor->ToolButton_StartMonitorClick();
  for (int tick = 0; tick < 6; ++tick) {
    monitor->Timer1Timer();
    if (tick == 0) drive->arrive(answer);
  }
  return {monitor};
}

const Bytes kStatusK =
    AsciiFrame(HexTextToBytes("010316"
                              "0000"
                              "0009"
                              "1770"
                              "04D2"
                              "0034"
                              "0C21"
                              "0898"
                              "0003"
                              "0001"
                              "0019"
                              "0007"));
const Bytes kStatusG = Chars(std::string("R\x03\x01") + "010" + "0" + "0600");
const Bytes kStatusX = XQFrame(std::string("\x02") + "0109" + "00" + "1A" + "1770" + "04D2" +
                               "0034" + "0C21" + "0898" + "03" + "0019" + "0007" + "\x03");

const ScreenshotCases kMonitorShots({
    {"", [](ScreenshotStage& s) { return Monitor(s, "K-Type,COM1,9600,7,N,2 ASCII", kStatusK); }},
    {"Panel_ACmd",
     [](ScreenshotStage& s) { return Monitor(s, "G-Type,COM1,4800,8,O,1 RTU", kStatusG); }},
    {"Panel_MCmd",
     [](ScreenshotStage& s) { return Monitor(s, "X-Type,COM2,19200,7,E,1 ASCII", kStatusX); }},
    {"Edit_Rx",
     [](ScreenshotStage& s) {
       // A whole status answer is longer than the answer line: the mouse resting on the line
       // shows it in the tool tip.
       Shot shot = Monitor(s, "K-Type,COM1,9600,7,N,2 ASCII", kStatusK);
       return Shot{&s.mainWindow(), nullptr, Find<QWidget>(*shot.window, "Edit_Rx")};
     }},
    {"MenuItem_Setting",
     [](ScreenshotStage& s) {
       // The window's menus merged into the main window's menu bar, one of them dropped down.
       Shot shot = Monitor(s, "K-Type,COM1,9600,7,N,2 ASCII", kStatusK);
       return MenuDropped(s, *shot.window, "MenuItem_Setting");
     }},
});

}  // namespace
