/*
 * Checks the main window itself: control texts and hints in both languages, the order and names of
 * its menus, status-bar hints, how the menus of the active child are merged into the menu bar, the
 * exit question, and the start-up timer that names default.ken. Each test builds its window
 * through Make from MainWindowTest, where lang 0 or 1 chooses the language. Where a test must
 * answer in the user's place, the question box or the file chooser is replaced, or a zero-time
 * timer acts inside the modal loop.
 */
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/app_texts.h"
#include "main_window_fixture.h"
#include "ui/apply_texts.h"

namespace {

TEST_F(MainWindowTest, EveryTextFindsItsControlInBothLanguages) {
  for (int lang : {0, 1}) {
    Make(lang);
    // An empty result is taken to mean that every entry of kMainWindowControlTexts found a control
    // in the given language.
    EXPECT_TRUE(ApplyControlTexts(window.get(), kMainWindowControlTexts, lang).isEmpty());
    // Until the start-up load names a file, the title is the bare prefix.
    EXPECT_EQ(window->windowTitle(), "Tavrel-");
  }
}

TEST_F(MainWindowTest, CaptionsAndHintsAsTheUserSeesThem) {
  struct Case {
    int lang;
    const char* control;
    const char* caption;
    const char* hint;
  };
  // Each case checks one action's caption and status-bar hint exactly as written, accelerator
  // marks included; an empty hint means the entry has none.
  const Case cases[] = {
      {0, "MenuItem_Calculator", "&Calculator  ",
       "Calculate the CRC,LRC chechsum and Hex/Dec/Oct transformer"},
      {0, "MenuItem_ArrangeIcons", "&Arrange lcons", ""},
      {0, "MenuItem_Exit", "&Exit", "Exit the program"},
      {1, "MenuItem_SaveAs", "另存新的環境檔(A)...", "將環境設定檔另存新檔"},
      {1, "MenuItem_Autodetect", "自動偵測(&A)",
       "自動偵測鮑率、通訊協定及通訊位址，在狀態監視器停止時才能動作"},
      {1, "MenuItem_CloseAll", "全部關閉(&O)", ""},
      {0, "MenuItem_SerialPorts", "Serial &ports...",
       "Choose the serial adapters that COM1 and COM2 lead to"},
  };
  for (const Case& c : cases) {
    Make(c.lang);
    QAction* item = Item(c.control);
    ASSERT_NE(item, nullptr) << c.control;
    EXPECT_EQ(item->text(), QString::fromUtf8(c.caption)) << c.control;
    EXPECT_EQ(item->statusTip(), QString::fromUtf8(c.hint)) << c.control;
  }
  Make(1);
  // Menus and tool buttons get their texts too, not only actions: a title, a tool tip and a status
  // tip.
  EXPECT_EQ(window->findChild<QMenu*>("MenuItem_Window")->title(), "視窗管理(&W)");
  auto* save = window->findChild<QToolButton*>("ToolButton_Save");
  EXPECT_EQ(save->toolTip(), "儲存環境設定檔");
  EXPECT_EQ(save->statusTip(), "儲存環境設定檔");
}

TEST_F(MainWindowTest, MenusInTheirOrder) {
  Make();
  // The menu bar with no child window open: five menus in this order.
  EXPECT_EQ(BarMenus(), QStringList({"MenuItem_Env", "MenuItem_Tools", "MenuItem_View",
                                     "MenuItem_Window", "MenuItem_Help"}));
  const std::pair<const char*, QStringList> menus[] = {
      {"MenuItem_Env",
       {"MenuItem_Open", "MenuItem_Save", "MenuItem_SaveAs", "N1", "MenuItem_Exit"}},
      {"MenuItem_Tools",
       {"MenuItem_Calculator", "MenuItem_Autodetect", "MenuItem_DriveLine",
        "MenuItem_SerialPorts"}},
      {"MenuItem_View",
       {"MenuItem_StateMonitor", "MenuItem_ParameterManager", "MenuItem_DataTRMonitor"}},
      {"MenuItem_Window",
       {"MenuItem_Cascade", "MenuItem_Tile", "MenuItem_AllMin", "MenuItem_CloseAll",
        "MenuItem_ArrangeIcons"}},
      {"MenuItem_Help", {"MenuItem_Manual", "MenuItem_About"}},
  };
  for (const auto& [menu, items] : menus) {
    QStringList names;
    for (QAction* action : window->findChild<QMenu*>(menu)->actions()) {
      names << action->objectName();
    }
    EXPECT_EQ(names, items) << menu;
  }
  // N1 is the separator between Save As and Exit in the Env menu.
  EXPECT_TRUE(Item("N1")->isSeparator());
}

TEST_F(MainWindowTest, EveryMenuAndEntryIsNamed) {
  Make();
  const QList<QMenu*> menus = window->findChildren<QMenu*>(Qt::FindDirectChildrenOnly);
  // Only the window's direct QMenu children are counted.
  EXPECT_EQ(menus.size(), 5);
  for (QMenu* menu : menus) {
    EXPECT_FALSE(menu->objectName().isEmpty()) << menu->title().toStdString();
    for (QAction* action : menu->actions()) {
      EXPECT_FALSE(action->objectName().isEmpty()) << action->text().toStdString();
    }
  }
  for (const char* name : {"Form_main", "MainMenu_FormMain", "ToolBar1", "ToolButton_Open",
                           "ToolButton_Save", "StatusBar", "MdiArea", "Timer1"}) {
    // A name passes if it is the window's own object name or the name of any descendant.
    EXPECT_TRUE(window->objectName() == name || window->findChild<QObject*>(name) != nullptr)
        << name;
  }
}

TEST_F(MainWindowTest, StatusBarShowsTheHintUnderTheMouse) {
  Make();
  auto* open = window->findChild<QToolButton*>("ToolButton_Open");
  QEvent enter(QEvent::Enter);
  // The Enter event puts the tool button's status tip in the status bar, and the Leave event below
  // clears it to an empty message.
  QApplication::sendEvent(open, &enter);
  EXPECT_EQ(window->statusBar()->currentMessage(), "Open environment setting file");
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(open, &leave);
  EXPECT_EQ(window->statusBar()->currentMessage(), "");

  // An open menu hands the hint of the item under the mouse to the menu bar.
  Item("MenuItem_Exit")->showStatusText(window->menuBar());
  EXPECT_EQ(window->statusBar()->currentMessage(), "Exit the program");
}

TEST_F(MainWindowTest, ChildMenusAreMergedWhileTheChildIsActive) {
  Make();
  // The child's menus, given the numbers 2 to 6, land between Env and Tools in the order listed,
  // while the main menus stay.
  QMdiSubWindow* monitor =
      Open(new DummyChild("Monitor", {{"MenuItem_Setting", 6}, {"MenuItem_Control", 6}}));
  const QStringList monitorBar = {"MenuItem_Env",   "MenuItem_Setting", "MenuItem_Control",
                                  "MenuItem_Tools", "MenuItem_View",    "MenuItem_Window",
                                  "MenuItem_Help"};
  EXPECT_EQ(BarMenus(), monitorBar);

  QMdiSubWindow* manager = Open(new DummyChild(
      "Manager", {{"File", 2}, {"Load", 3}, {"Write", 4}, {"Setting", 4}, {"Extra", 6}}));
  const QStringList managerBar = {
      "MenuItem_Env", "File",           "Load",          "Write",           "Setting",
      "Extra",        "MenuItem_Tools", "MenuItem_View", "MenuItem_Window", "MenuItem_Help"};
  EXPECT_EQ(BarMenus(), managerBar);

  window->mdiArea()->setActiveSubWindow(monitor);
  EXPECT_EQ(BarMenus(), monitorBar);
  window->mdiArea()->setActiveSubWindow(manager);
  EXPECT_EQ(BarMenus(), managerBar);

  // Closing the active child leaves the menus of the one that is active after it.
  manager->close();
  Flush();
  // Closing the manager makes the monitor active, so the monitor's menus come back.
  EXPECT_EQ(BarMenus(), monitorBar);
  monitor->close();
  Flush();
  // With no child left, the bar is back to the five main menus.
  EXPECT_EQ(BarMenus(), QStringList({"MenuItem_Env", "MenuItem_Tools", "MenuItem_View",
                                     "MenuItem_Window", "MenuItem_Help"}));
}

TEST_F(MainWindowTest, ChildMenuOfTheSameGroupReplacesMainMenusOnlyWhileActive) {
  Make();
  QMdiSubWindow* plain = Open(new DummyChild("Plain"));
  // While its child is active, the menu given 13 takes the place of Window and Help; Env, Tools
  // and View stay.
  QMdiSubWindow* helper = Open(new DummyChild("Helper", {{"Helper_Help", 13}}));
  EXPECT_EQ(BarMenus(),
            QStringList({"MenuItem_Env", "MenuItem_Tools", "MenuItem_View", "Helper_Help"}));
  window->mdiArea()->setActiveSubWindow(plain);
  EXPECT_EQ(BarMenus(), QStringList({"MenuItem_Env", "MenuItem_Tools", "MenuItem_View",
                                     "MenuItem_Window", "MenuItem_Help"}));
  window->mdiArea()->setActiveSubWindow(helper);
  // Activating the helper again puts Helper_Help back at the end of the bar.
  EXPECT_EQ(BarMenus().last(), "Helper_Help");
}

// Answers the exit question in the user's place and remembers what was asked.
struct Asked {
  QString title;
  QString question;
  QMessageBox::StandardButtons buttons;
  // times counts the calls; each call rebuilds the struct with times + 1.
  int times = 0;
};

TEST_F(MainWindowTest, ExitQuestionDecidesWhetherTheProgramEnds) {
  struct Case {
    QMessageBox::StandardButton answer;
    bool ends;
  };
  const Case cases[] = {
      {QMessageBox::Cancel, false},
      {QMessageBox::No, true},
      {QMessageBox::Yes, true},
  };
  // Cancel keeps the window and its child. No and Yes both end the program, Yes even though its
  // Save As is cancelled.
  for (const Case& c : cases) {
    Make();
    Asked asked;
    window->setQuestionBox([&asked, &c](QWidget*, const QString& title, const QString& question,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton) {
      asked = {title, question, buttons, asked.times + 1};
      return c.answer;
    });
    // Yes saves; before the start-up load that is Save As, cancelled here.
    window->setFileChooser([](QWidget*, bool, const QString&) { return QString(); });
    QPointer<QMdiSubWindow> child = Open(new DummyChild("Child"));
    // programEnded is counted only from here on, after Make, so only the exit below can add to the
    // count.
    QSignalSpy ended(window.get(), &TForm_main::programEnded);

    Item("MenuItem_Exit")->trigger();
    Flush();

    EXPECT_EQ(asked.times, 1);
    EXPECT_EQ(asked.title, "Question Dialog");
    EXPECT_EQ(asked.question, "Save Environment to file?");
    EXPECT_EQ(asked.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(ended.count(), c.ends ? 1 : 0) << c.answer;
    EXPECT_EQ(window->isVisible(), !c.ends) << c.answer;
    // The QPointer turns null once the child's frame is destroyed, which shows that the children
    // closed along with the program.
    EXPECT_EQ(child.isNull(), c.ends) << c.answer;
  }
}

TEST_F(MainWindowTest, ExitQuestionInTheMessageBox) {
  for (int lang : {0, 1}) {
    Make(lang);
    QString title, question;
    QStringList buttons;
    // The zero-time timer fires inside the event loop of the message box that close() starts. It
    // reads the box's texts, writing "(none)" for a missing button, and clicks Cancel so that
    // close() returns false.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || box->objectName() != "MessageBox_Question") return;
      title = box->windowTitle();
      question = box->text();
      for (auto which : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) {
        buttons << (box->button(which) != nullptr ? box->button(which)->text() : "(none)");
      }
      box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(title, lang == 0 ? "Question Dialog" : "詢問對話盒");
    EXPECT_EQ(question, lang == 0 ? "Save Environment to file?" : "將環境設定存檔?");
    // The toolkit's own buttons speak the program's language too.
    EXPECT_EQ(buttons.join(","), lang == 0 ? "&Yes,&No,Cancel" : "是(&Y),否(&N),取消");
  }
}

TEST_F(MainWindowTest, StartUpTimerNamesDefaultKenInTheWorkingDirectory) {
  // Deeper than any fixed-size path buffer would hold.
  QTemporaryDir base;
  ASSERT_TRUE(base.isValid());
  // Three 120-character folder names make a path of over 360 characters below the temporary
  // folder.
  const QString longDir =
      base.path() + "/" + QString(120, 'a') + "/" + QString(120, 'b') + "/" + QString(120, 'c');
  ASSERT_TRUE(QDir().mkpath(longDir));
  const QString before = QDir::currentPath();
  // The destructor puts the working directory back even when an ASSERT leaves the test early.
  struct RestoreCurrent {
    QString dir;
    ~RestoreCurrent() { QDir::setCurrent(dir); }
  } restore{before};

  for (const QString& dir : {before, longDir}) {
    ASSERT_TRUE(QDir::setCurrent(dir));
    Make();
    EXPECT_EQ(window->windowTitle(), "Tavrel-");
    // Right after Make the start-up load has not run yet, so no path is set.
    EXPECT_TRUE(window->EnvFilePath().isEmpty());
    const QString expected = QDir(dir).absoluteFilePath("default.ken");
    // The load runs from the event loop; qWaitFor processes events for up to 2000 ms until the
    // path appears.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->EnvFilePath().isEmpty(); }, 2000));
    EXPECT_EQ(window->EnvFilePath(), expected);
    EXPECT_EQ(window->windowTitle(), "Tavrel-" + expected);
  }
}

}  // namespace
