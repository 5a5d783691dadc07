#include <QCheckBox>
#include <QComboBox>
#include <memory>
#include <string>

#include "app/ui/Form_main.h"
#include "autodetect/ui/Form_autodetect.h"
#include "screenshots.h"
#include "support/drive_frames.h"
#include "support/window_controls.h"

namespace {

// A family W drive at address 7 that answers at 19200 baud with 7,N,2 in ASCII, and a line that
// brings noise ending in LF at 4800 baud with even parity: one good result and one marked.
class ProbedLine : public SerialPort {
 public:
  bool open() override { return open_ = true; }
  void close() override { open_ = false; }
  bool isOpen() const override { return open_; }
  bool write(const Bytes& request) override {
    if (!open_) return false;
    const PortSettings& line = settings();
    const bool toAddress7 = request.size() > 3 && request[1] == '0' && request[2] == '7';
    if (line.Baud == 19200 && line.DataBits == 7 && line.Parity == ParityKind::None && toAddress7) {
      deliver(AsciiFrame({0x07, 0x03, 0x02, 0x00, 0x00}));
    } else if (line.Baud == 4800 && line.Parity == ParityKind::Even && toAddress7) {
      deliver(TextBytes("\x7F\x12:0\n"));
    }
    return true;
  }
  void discardInput() override {}

 private:
  bool open_ = false;
};

// The window for family W with baud and protocol ticked, address 7, ticked through `ticks`.
Shot Detect(ScreenshotStage& stage, int ticks) {
  auto* window = new TForm_AutoDetect(stage.program(), std::make_unique<ProbedLine>());
  stage.mainWindow().openChild(window);
  if (ticks == 0) return {window};
  Find<QComboBox>(*window, "ComboBox_SetType")->setCurrentIndex(2);
  Click(*window, "CheckBox_Baud");
  Click(*window, "CheckBox_Pro");
  window->setNumberAsker([](const NumberQuestion&) { return std::optional(7); });
  window->Edit_SlaveAdrClick();
  window->BitBtn_StartClick();
  for (int tick = 0; tick < ticks; ++tick) window->Timer1Timer();
  return {window};
}

const ScreenshotCases kAutoDetectShots({
    {"", [](ScreenshotStage& stage) { return Detect(stage, 0); }},
    {"Running", [](ScreenshotStage& stage) { return Detect(stage, 60); }},
    {"Results", [](ScreenshotStage& stage) { return Detect(stage, 200); }},
});

}  // namespace
