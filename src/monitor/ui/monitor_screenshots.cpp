#include <QMenu>
#include <memory>
#include <string>

#include "app/ui/Form_main.h"
#include "app/ui/screenshots.h"
#include "comm/checksums.h"
#include "core/hex_text.h"
#include "monitor/ui/Form_statemonitor.h"

namespace {

// A line on which a drive answers what the picture needs: it opens, takes any request, and
// hands over the answer it is given.
class PictureLine : public SerialPort {
 public:
  bool open() override { return open_ = true; }
  void close() override { open_ = false; }
  bool isOpen() const override { return open_; }
  bool write(const Bytes&) override { return open_; }
  void discardInput() override {}
  void arrive(const std::string& text) { deliver(Bytes(text.begin(), text.end())); }

 private:
  bool open_ = false;
};

std::string ModbusAsciiAnswer(const std::string& hex) {
  const Bytes bytes = HexTextToBytes(hex);
  return ":" + hex + NumberToText(ComputeLrc(bytes.data(), bytes.size()), 16, 2) + "\r\n";
}

// A status monitor of the family, started, showing a drive that is starting up.
Shot Monitor(ScreenshotStage& stage, const char* setting, const std::string& answer) {
  auto line = std::make_unique<PictureLine>();
  PictureLine* drive = line.get();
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

const std::string kStatusK = ModbusAsciiAnswer(
    "010316"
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
    "0007");
const std::string kStatusG = std::string("R\x03\x01") + "010" + "0" + "0600";
const std::string kStatusX = [] {
  const std::string message = std::string("\x02") + "0109" + "00" + "1A" + "1770" + "04D2" +
                              "0034" + "0C21" + "0898" + "03" + "0019" + "0007" + "\x03";
  return message + SumChecksum(message);
}();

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
       return Shot{&s.mainWindow(), nullptr, shot.window->findChild<QWidget*>("Edit_Rx")};
     }},
    {"MenuItem_Setting",
     [](ScreenshotStage& s) {
       // The window's menus merged into the main window's menu bar, one of them dropped down.
       Shot shot = Monitor(s, "K-Type,COM1,9600,7,N,2 ASCII", kStatusK);
       auto* menu = shot.window->findChild<QMenu*>("MenuItem_Setting");
       emit menu->aboutToShow();
       menu->setActiveAction(menu->actions().first());
       return Shot{&s.mainWindow(), menu};
     }},
});

}  // namespace
