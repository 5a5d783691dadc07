#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <memory>
#include <optional>
#include <string>

#include "app/ui/Form_main.h"
#include "core/hex_text.h"
#include "params/ui/Form_prmanager.h"
#include "screenshots.h"
#include "support/drive_frames.h"
#include "support/window_controls.h"
#include "ui/question_box.h"

namespace {

// A family K drive for the picture: every parameter request (":01 03 GGII 0004") is answered at
// the next tick with content, maximum, minimum and attribute.
class PictureDrive : public SerialPort {
 public:
  bool open() override { return open_ = true; }
  void close() override { open_ = false; }
  bool isOpen() const override { return open_; }
  bool write(const Bytes& bytes) override {
    const std::string request(bytes.begin(), bytes.end());
    if (request.size() < 13 || request.compare(3, 2, "03") != 0) return open_;
    const int group = std::stoi(request.substr(5, 2), nullptr, 16);
    const int index = std::stoi(request.substr(7, 2), nullptr, 16);
    const std::uint32_t content = group == 1 && index == 0 ? 5000 : 100 * group + index;
    answer_ = AsciiFrame(ModbusMessage(0x03, {static_cast<std::uint16_t>(content), 9999, 0,
                                              static_cast<std::uint16_t>(group == 1 ? 1 : 0)}));
    return open_;
  }
  void discardInput() override {}
  // The answer of the last request, once.
  void answer() {
    if (answer_.empty()) return;
    deliver(answer_);
    answer_.clear();
  }

 private:
  bool open_ = false;
  Bytes answer_;
};

// A parameter manager set to the family of the setting text, as it opens.
Shot Manager(ScreenshotStage& stage, const char* setting,
             std::unique_ptr<SerialPort> port = nullptr) {
  auto* manager = new TForm_PrManager(stage.program(), std::move(port));
  stage.mainWindow().openChild(manager);
  manager->SetCommSetting(setting);
  return {manager};
}

// A load of all groups of family K a little past Pr.01-02, with a line ticked and one selected.
Shot RunningLoad(ScreenshotStage& stage) {
  auto line = std::make_unique<PictureDrive>();
  PictureDrive* drive = line.get();
  Shot shot = Manager(stage, "K-Type,COM1,9600,7,N,2 ASCII", std::move(line));
  auto* manager = static_cast<TForm_PrManager*>(shot.window);
  Click(*manager, "CheckBox_AG");
  manager->MenuItem_LoadPrClick();
  while (manager->engine().list().list().size() < 12) {
    manager->Timer1Timer();
    drive->answer();
  }
  manager->Timer1Timer();
  Find<QListWidget>(*manager, "CheckListBox_PrList")->item(4)->setCheckState(Qt::Checked);
  manager->engine().list().clickLine(9);
  return shot;
}

// The question a menu item asks of a loaded list with an edited line (bold), drawn as the toolkit
// shows it; answered No or Cancel, so nothing is written or closed.
Shot Question(ScreenshotStage& stage, void (TForm_PrManager::*item)()) {
  Shot shot = Manager(stage, "K-Type,COM1,9600,7,N,2 ASCII");
  auto* manager = static_cast<TForm_PrManager*>(shot.window);
  ParameterListModel& list = manager->engine().list();
  for (const char* line :
       {"K: Pr.00-01 [00-01H], C00101, D00420, M09999, m00000, A00000",
        "K: Pr.00-02 [00-02H], C00102, D00000, M09999, m00000, A00000", "K: Dir=FWD"}) {
    list.appendEntry(line);
  }
  list.enableListCommands();
  list.clickLine(1);
  manager->setNumberAsker([](const NumberQuestion&) { return std::optional<std::int32_t>(7); });
  manager->Edit_PrConClick();
  QMessageBox* box = nullptr;
  manager->setQuestionBox([&box](QWidget* parent, const QString& title, const QString& question,
                                 QMessageBox::StandardButtons buttons,
                                 QMessageBox::StandardButton defaultButton) {
    box = MakeQuestionBox(parent, title, question, buttons, defaultButton);
    return buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::No;
  });
  (manager->*item)();
  return {box};
}

// A list compared with the drive: two lines differ, the drive's value beside each.
Shot Comparison(ScreenshotStage& stage) {
  auto line = std::make_unique<PictureDrive>();
  PictureDrive* drive = line.get();
  Shot shot = Manager(stage, "K-Type,COM1,9600,7,N,2 ASCII", std::move(line));
  auto* manager = static_cast<TForm_PrManager*>(shot.window);
  ParameterListModel& list = manager->engine().list();
  for (const char* entry : {"K: Pr.00-01 [00-01H], C00001, D00000, M09999, m00000, A00000",
                            "K: Pr.00-02 [00-02H], C00007, D00000, M09999, m00000, A00000",
                            "K: Pr.00-03 [00-03H], C00003, D00000, M09999, m00000, A00000",
                            "K: Pr.00-04 [00-04H], C00004, D00000, M09999, m00000, A00000",
                            "K: Pr.01-00 [01-00H], C06000, D06000, M09999, m00000, A00001",
                            "K: Pr.01-01 [01-01H], C00101, D06000, M09999, m00000, A00001",
                            "K: Pr.01-02 [01-02H], C00102, D00000, M09999, m00000, A00001"}) {
    list.appendEntry(entry);
  }
  list.enableListCommands();
  list.setChanged(false);
  manager->MenuItem_CompareDriveClick();
  for (int turn = 0; turn < 1000 && manager->engine().operationRunning(); ++turn) {
    manager->Timer1Timer();
    drive->answer();
  }
  list.clickLine(1);
  return shot;
}

const ScreenshotCases kPrManagerShots({
    {"", [](ScreenshotStage& s) { return Manager(s, "K-Type,COM1,9600,7,N,2 ASCII"); }},
    {"W", [](ScreenshotStage& s) { return Manager(s, "W-Type,COM1,9600,7,N,2 ASCII"); }},
    {"G", [](ScreenshotStage& s) { return Manager(s, "G-Type,COM1,4800,8,O,1 RTU"); }},
    {"X", [](ScreenshotStage& s) { return Manager(s, "X-Type,COM2,19200,7,E,1 ASCII"); }},
    {"Load", RunningLoad},
    {"Compare", Comparison},
    {"PrManager_Write",
     [](ScreenshotStage& s) { return Question(s, &TForm_PrManager::MenuItem_WritePrClick); }},
    {"PrManager_Close",
     [](ScreenshotStage& s) { return Question(s, &TForm_PrManager::MenuItem_CloseClick); }},
    {"PrManager_Setting",
     [](ScreenshotStage& s) {
       // The window's menus merged into the main window's menu bar, the Setting menu dropped down.
       Shot shot = Manager(s, "K-Type,COM1,9600,7,N,2 ASCII");
       return MenuDropped(s, *shot.window, "MenuItem_Setting");
     }},
});

}  // namespace
