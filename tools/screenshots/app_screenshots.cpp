#include <QMenu>
#include <QMenuBar>

#include "app/ui/Form_about.h"
#include "app/ui/Form_main.h"
#include "app/ui/Form_manual.h"
#include "app/ui/Form_welcomepage.h"
#include "screenshots.h"
#include "ui/question_box.h"

namespace {

Shot MainWindowWithMenu(ScreenshotStage& stage, const char* name) {
  return MenuDropped(stage, stage.mainWindow(), name);
}

const ScreenshotCases kAppShots({
    // As it opens when the language of the picture was chosen last time.
    {"",
     [](ScreenshotStage& stage) -> Shot { return {new TForm_WelcomePage(stage.languageIndex())}; }},
    {"", [](ScreenshotStage& stage) -> Shot { return {&stage.mainWindow()}; }},
    {"MenuItem_Env", [](ScreenshotStage& s) { return MainWindowWithMenu(s, "MenuItem_Env"); }},
    {"MenuItem_Tools", [](ScreenshotStage& s) { return MainWindowWithMenu(s, "MenuItem_Tools"); }},
    {"MenuItem_View",
     [](ScreenshotStage& s) {
       // With a child open, which the menu lists.
       s.mainWindow().MenuItem_CalculatorClick();
       return MainWindowWithMenu(s, "MenuItem_View");
     }},
    {"MenuItem_Window",
     [](ScreenshotStage& s) {
       // With a child open, which the menu lists below its own entries.
       s.mainWindow().MenuItem_CalculatorClick();
       return MainWindowWithMenu(s, "MenuItem_Window");
     }},
    {"MenuItem_Help", [](ScreenshotStage& s) { return MainWindowWithMenu(s, "MenuItem_Help"); }},
    {"", [](ScreenshotStage& stage) -> Shot { return {new TForm_About(stage.languageIndex())}; }},
    {"",
     [](ScreenshotStage& stage) -> Shot {
       // The manual of the source tree, as a program in the build tree finds it.
       return {
           new TForm_Manual(QString(TAVREL_SOURCE_DOCS_DIR) + "/manual.md", stage.languageIndex())};
     }},
    {"",
     [](ScreenshotStage& stage) -> Shot {
       // The question on leaving the program, with the toolkit's buttons in the program's
       // language; answered Cancel, so the main window stays.
       TForm_main& window = stage.mainWindow();
       QMessageBox* box = nullptr;
       window.setQuestionBox([&box](QWidget* parent, const QString& title, const QString& question,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton) {
         box = MakeQuestionBox(parent, title, question, buttons, defaultButton);
         return QMessageBox::Cancel;
       });
       window.close();
       return {box};
     }},
});

}  // namespace
