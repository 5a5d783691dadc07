/*
 * Hosts parameter manager windows inside the main window's MDI area and checks opening, menu-bar
 * merging, closing and Close All. SetUp builds and shows a TForm_main on the fixture's program.
 * Managers collects each sub-window whose widget is a TForm_PrManager, and BarMenus lists the menu
 * bar's menus by object name. Flush runs after every close, so sub-windows deleted later are gone
 * before the next check.
 */
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include "app/ui/Form_main.h"
#include "prmanager_window_fixture.h"

namespace {

class PrManagerInMainWindowTest : public PrManagerWindowTest {
 protected:
  void SetUp() override {
    main = std::make_unique<TForm_main>(program);
    main->show();
  }
  void TearDown() override {
    main.reset();
    Flush();
  }
  // Closed sub-windows are removed through deferred deletion. The DeferredDelete events are sent
  // explicitly here, and the second processEvents handles whatever those deletions post.
  static void Flush() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  QStringList BarMenus() const {
    QStringList names;
    for (QAction* action : main->menuBar()->actions()) names << action->menu()->objectName();
    return names;
  }
  QList<TForm_PrManager*> Managers() const {
    QList<TForm_PrManager*> found;
    for (QMdiSubWindow* frame : main->mdiArea()->subWindowList()) {
      if (auto* m = qobject_cast<TForm_PrManager*>(frame->widget())) found << m;
    }
    return found;
  }

  std::unique_ptr<TForm_main> main;
};

// Each trigger adds one manager sub-window, and the program remembers only the last one opened.
TEST_F(PrManagerInMainWindowTest, EachClickOpensAnotherManager) {
  QAction* entry = main->findChild<QAction*>("MenuItem_ParameterManager");
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->isEnabled());
  entry->trigger();
  entry->trigger();
  entry->trigger();
  const QList<TForm_PrManager*> managers = Managers();
  ASSERT_EQ(managers.size(), 3);
  EXPECT_EQ(program.LastParameterManager, managers.last());
  EXPECT_FALSE(entry->isCheckable());

  // Closing the latest forgets it; closing an older one leaves the reference alone.
  managers.first()->parentWidget()->close();
  Flush();
  EXPECT_EQ(program.LastParameterManager, managers.last());
  managers.last()->parentWidget()->close();
  Flush();
  EXPECT_EQ(program.LastParameterManager, nullptr);
}

// The manager's File, Load, Write, Compare and Setting menus sit between Env and Tools while it is
// open, and they leave when it closes.
TEST_F(PrManagerInMainWindowTest, MenusMergeAfterEnvironmentAndBeforeTools) {
  main->MenuItem_ParameterManagerClick();
  Flush();
  EXPECT_EQ(BarMenus(),
            (QStringList{"MenuItem_Env", "MenuItem_File", "MenuItem_Load", "MenuItem_Write",
                         "MenuItem_Compare", "MenuItem_Setting", "MenuItem_Tools", "MenuItem_View",
                         "MenuItem_Window", "MenuItem_Help"}));
  Managers().first()->parentWidget()->close();
  Flush();
  EXPECT_EQ(BarMenus(), (QStringList{"MenuItem_Env", "MenuItem_Tools", "MenuItem_View",
                                     "MenuItem_Window", "MenuItem_Help"}));
}

// Only managers 0 and 2 get entries, so only two questions are recorded. Both titles are
// "Parameter Manager-" because no file is open.
TEST_F(PrManagerInMainWindowTest, CloseAllAsksEachManagerWithUnsavedLines) {
  main->MenuItem_ParameterManagerClick();
  main->MenuItem_ParameterManagerClick();
  main->MenuItem_ParameterManagerClick();
  QStringList asked;
  const QList<TForm_PrManager*> managers = Managers();
  for (TForm_PrManager* manager : managers) {
    manager->setQuestionBox([&asked, manager](QWidget*, const QString&, const QString& question,
                                              QMessageBox::StandardButtons,
                                              QMessageBox::StandardButton) {
      asked << manager->windowTitle() + ": " + question;
      return QMessageBox::No;
    });
  }
  // Each question box records the asking manager's title with the question and answers No, so
  // nothing is saved and every manager closes.
  managers[0]->engine().list().appendEntry("K: Dir=FWD");  // as a load would
  managers[2]->engine().list().appendEntry("K: Freq=C06000");
  main->MenuItem_CloseAllClick();
  Flush();
  EXPECT_EQ(asked, (QStringList{"Parameter Manager-: Save the data loaded to file?\nuntitled",
                                "Parameter Manager-: Save the data loaded to file?\nuntitled"}));
  EXPECT_TRUE(Managers().isEmpty());
  EXPECT_EQ(program.LastParameterManager, nullptr);
}

}  // namespace
