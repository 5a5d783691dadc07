#include <QListWidget>
#include <QMenu>

#include "app/ui/Form_main.h"
#include "app/ui/screenshots.h"
#include "params/ui/Form_prmanager.h"

namespace {

// A parameter manager set to the family of the setting text, as it opens.
Shot Manager(ScreenshotStage& stage, const char* setting) {
  auto* manager = new TForm_PrManager(stage.program());
  stage.mainWindow().openChild(manager);
  manager->SetCommSetting(setting);
  return {manager};
}

// A family K list as a load of groups 0 and 1 leaves it, one line ticked, a line selected.
Shot LoadedList(ScreenshotStage& stage) {
  Shot shot = Manager(stage, "K-Type,COM1,9600,7,N,2 ASCII");
  auto* manager = static_cast<TForm_PrManager*>(shot.window);
  ParameterListModel& list = manager->list();
  const int defaults0[] = {4, 420, 0, 0, 0, 100, 0, 0, 0};
  for (int index = 0; index <= 8; ++index) {
    const std::string i = (index < 10 ? "0" : "") + std::to_string(index);
    const std::string value = std::to_string(100000 + defaults0[index]).substr(1);
    list.appendEntry("K: Pr.00-" + i + " [00-" + i + "H], C" + value + ", D" + value +
                     ", M65535, m00000, A0000" + (index == 0 ? "8" : "0"));
  }
  list.appendEntry("K: Pr.01-00 [01-00H], C05000, D06000, M40000, m05000, A00001");
  list.appendEntry("K: Pr.01-01 [01-01H], C05000, D06000, M40000, m05000, A00001");
  list.appendEntry("K: Dir=FWD");
  list.appendEntry("K: Freq=C05000");
  manager->findChild<QListWidget*>("CheckListBox_PrList")->item(10)->setCheckState(Qt::Checked);
  list.clickLine(9);
  list.enableListCommands();
  return shot;
}

const ScreenshotCases kPrManagerShots({
    {"", [](ScreenshotStage& s) { return Manager(s, "K-Type,COM1,9600,7,N,2 ASCII"); }},
    {"W", [](ScreenshotStage& s) { return Manager(s, "W-Type,COM1,9600,7,N,2 ASCII"); }},
    {"G", [](ScreenshotStage& s) { return Manager(s, "G-Type,COM1,4800,8,O,1 RTU"); }},
    {"X", [](ScreenshotStage& s) { return Manager(s, "X-Type,COM2,19200,7,E,1 ASCII"); }},
    {"List", LoadedList},
    {"PrManager_Setting",
     [](ScreenshotStage& s) {
       // The window's menus merged into the main window's menu bar, the Setting menu dropped down.
       Shot shot = Manager(s, "K-Type,COM1,9600,7,N,2 ASCII");
       auto* menu = shot.window->findChild<QMenu*>("MenuItem_Setting");
       emit menu->aboutToShow();
       menu->setActiveAction(menu->actions().first());
       return Shot{&s.mainWindow(), menu};
     }},
});

}  // namespace
