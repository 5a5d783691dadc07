#include <QMenu>

#include "app/Form_main.h"
#include "app/screenshots.h"
#include "params/ui/Form_prmanager.h"

namespace {

// A parameter manager set to the family of the setting text, as it opens.
Shot Manager(ScreenshotStage& stage, const char* setting) {
  auto* manager = new TForm_PrManager(stage.program());
  stage.mainWindow().openChild(manager);
  manager->SetCommSetting(setting);
  return {manager};
}

const ScreenshotCases kPrManagerShots({
    {"", [](ScreenshotStage& s) { return Manager(s, "K-Type,COM1,9600,7,N,2 ASCII"); }},
    {"W", [](ScreenshotStage& s) { return Manager(s, "W-Type,COM1,9600,7,N,2 ASCII"); }},
    {"G", [](ScreenshotStage& s) { return Manager(s, "G-Type,COM1,4800,8,O,1 RTU"); }},
    {"X", [](ScreenshotStage& s) { return Manager(s, "X-Type,COM2,19200,7,E,1 ASCII"); }},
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
