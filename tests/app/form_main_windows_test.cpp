/*
 * Drives the main window through its menu actions and checks the workspace it manages: which child
 * windows open, which come back instead of being duplicated, how they are arranged, and what the
 * View and Window menus list. Each test builds a fresh main window with the fixture's Make,
 * triggers actions found by object name, and reads the result back from the MDI area's sub-window
 * list and the window's accessors. Closing a child only takes effect after Flush runs the deferred
 * deletes, so every check that expects a window to be gone comes after a Flush.
 */
#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

#include "autodetect/ui/Form_autodetect.h"
#include "core/environment_window.h"
#include "main_window_fixture.h"
#include "monitor/ui/Form_statemonitor.h"
#include "params/ui/Form_prmanager.h"
#include "support/fake_serial_port.h"
#include "tools/ui/Form_calculator.h"
#include "ui/bring_to_front.h"

namespace {

// The five Window-menu commands, each run against an empty workspace in the first test.
const char* const kWindowCommands[] = {"MenuItem_Cascade", "MenuItem_Tile", "MenuItem_AllMin",
                                       "MenuItem_ArrangeIcons", "MenuItem_CloseAll"};

// With no child open, every command must leave the workspace empty and the main window visible;
// Close All in particular must not close the main window itself.
TEST_F(MainWindowTest, WindowCommandsWithNoChildDoNothing) {
  Make();
  for (const char* command : kWindowCommands) {
    Item(command)->trigger();
    Flush();
    EXPECT_TRUE(window->mdiArea()->subWindowList().isEmpty()) << command;
    EXPECT_TRUE(window->isVisible()) << command;
  }
  // With nothing open, the View menu keeps only its three own entries and gains no separator or
  // window list.
  emit window->findChild<QMenu*>("MenuItem_View")->aboutToShow();
  EXPECT_EQ(window->findChild<QMenu*>("MenuItem_View")->actions().size(), 3);
}

TEST_F(MainWindowTest, TheAutoDetectEntryOpensAtMostOneAndBringsItBack) {
  Make();
  QAction* entry = Item("MenuItem_Autodetect");
  EXPECT_TRUE(entry->isEnabled());
  entry->trigger();
  QPointer<TForm_AutoDetect> detect = window->autoDetectWindow();
  ASSERT_FALSE(detect.isNull());
  EXPECT_EQ(detect->objectName(), "Form_AutoDetect");
  QMdiSubWindow* frame = window->mdiArea()->currentSubWindow();
  EXPECT_EQ(frame->widget(), detect);

  // Minimised and hidden behind another child, the auto-detection window must be restored and made
  // current by a second trigger, not duplicated, so the count stays at two.
  frame->showMinimized();
  Open(new DummyChild("Other"));
  entry->trigger();
  EXPECT_EQ(window->autoDetectWindow(), detect);
  EXPECT_FALSE(frame->isMinimized());
  EXPECT_EQ(window->mdiArea()->currentSubWindow(), frame);
  EXPECT_EQ(window->mdiArea()->subWindowList().size(), 2);

  // Once the frame is deleted, the QPointer becomes null and the accessor reports nullptr, so the
  // next trigger builds a fresh window; the two windows are then Other and the new one.
  frame->close();
  Flush();
  EXPECT_TRUE(detect.isNull());
  EXPECT_EQ(window->autoDetectWindow(), nullptr);
  entry->trigger();
  EXPECT_NE(window->autoDetectWindow(), nullptr);
  EXPECT_EQ(window->mdiArea()->subWindowList().size(), 2);
}

TEST_F(MainWindowTest, TheWorkingWindowUsedLastIsWhereTheDetectedSettingGoes) {
  Make();
  EXPECT_EQ(window->lastWorkingWindow(), nullptr);
  QMdiSubWindow* monitor = window->OpenStatusMonitor();
  QMdiSubWindow* manager = window->OpenParameterManager();
  // Opening a window makes it the last working window, so the manager opened second replaces the
  // monitor.
  EXPECT_EQ(window->lastWorkingWindow(), dynamic_cast<ChildSettings*>(manager->widget()));
  // Activating a working window makes it the last one again.
  window->mdiArea()->setActiveSubWindow(monitor);
  EXPECT_EQ(window->lastWorkingWindow(), dynamic_cast<ChildSettings*>(monitor->widget()));

  // The auto-detection and other windows taking the front leave it as it was.
  Item("MenuItem_Autodetect")->trigger();
  Open(new DummyChild("Other"));
  Item("MenuItem_Autodetect")->trigger();
  EXPECT_EQ(window->lastWorkingWindow(), dynamic_cast<ChildSettings*>(monitor->widget()));

  // "Use this setting" asks the main window at each click.
  TForm_AutoDetect* detect = window->autoDetectWindow();
  ASSERT_NE(detect, nullptr);
  EXPECT_EQ(window->mdiArea()->currentSubWindow()->widget(), detect);

  // Closing the last working window clears the choice to nullptr; it does not fall back to the
  // still-open manager.
  monitor->close();
  Flush();
  EXPECT_EQ(window->lastWorkingWindow(), nullptr);
}

// "Use this setting" is offered every open status monitor and parameter manager by its title, the
// one used last marked, a manager's list family, and a new window of each kind.
TEST_F(MainWindowTest, EveryWorkingWindowAndANewOneOfEachKindAreWhereASettingMayGo) {
  Make();
  QMdiSubWindow* monitor = window->OpenStatusMonitor();
  QMdiSubWindow* manager = window->OpenParameterManager();
  // An entry starting with "K:" gives this manager's list the family K, which the target at index
  // 1 reports.
  qobject_cast<TForm_PrManager*>(manager->widget())->engine().list().appendEntry("K: Dir=FWD");
  window->mdiArea()->setActiveSubWindow(monitor);
  Open(new DummyChild("Other"));  // no working window: not offered

  // Open monitors come first, then open managers, then one new monitor and one new manager; Other
  // is not a working window and is left out.
  const auto targets = window->SettingTargets();
  ASSERT_EQ(targets.size(), 4u);
  using Kind = SettingTarget::Kind;
  EXPECT_EQ(targets[0].target.kind, Kind::StatusMonitor);
  EXPECT_EQ(targets[0].target.title, monitor->widget()->windowTitle().toStdString());
  EXPECT_TRUE(targets[0].target.usedLast);
  EXPECT_EQ(targets[1].target.kind, Kind::ParameterManager);
  EXPECT_EQ(targets[1].target.listFamily, Family::K);
  EXPECT_FALSE(targets[1].target.usedLast);
  EXPECT_EQ(targets[1].window(), dynamic_cast<ChildSettings*>(manager->widget()));
  EXPECT_EQ(targets[2].target.title, "");  // a new status monitor
  EXPECT_EQ(targets[3].target.kind, Kind::ParameterManager);
  EXPECT_EQ(targets[3].target.title, "");

  // A new window is opened only when it is chosen.
  EXPECT_EQ(window->mdiArea()->subWindowList().size(), 3);
  ChildSettings* opened = targets[3].window();
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(window->mdiArea()->subWindowList().size(), 4);
  EXPECT_NE(qobject_cast<TForm_PrManager*>(dynamic_cast<QWidget*>(opened)), nullptr);
}

// Five clicks with a limit of four: the fifth must open nothing, and the program's own list must
// agree with the workspace.
TEST_F(MainWindowTest, TheTrafficMonitorEntryOpensAtMostFour) {
  Make();
  for (int click = 0; click < 5; ++click) {
    Item("MenuItem_DataTRMonitor")->trigger();
    Flush();
  }
  EXPECT_EQ(window->mdiArea()->subWindowList().size(), 4);
  EXPECT_EQ(window->program().TrafficMonitorList.count(), 4);
}

TEST_F(MainWindowTest, AllMinimisedGoesFromTheBottomOfTheStackToTheTop) {
  Make();
  QList<QMdiSubWindow*> frames;
  QStringList order;
  // The connections use this object as their context, and it is declared after `order`, so it is
  // destroyed first and no lambda can write to `order` after it is gone.
  QObject recording;  // ends the recording before `order` goes
  for (const char* name : {"First", "Second", "Third"}) {
    QMdiSubWindow* frame = Open(new DummyChild(name));
    QObject::connect(frame, &QMdiSubWindow::windowStateChanged, &recording,
                     [&order, frame](Qt::WindowStates before, Qt::WindowStates now) {
                       // Only a change into the minimised state is recorded, so other state
                       // changes cannot add names.
                       if (!(before & Qt::WindowMinimized) && (now & Qt::WindowMinimized)) {
                         order << frame->widget()->objectName();
                       }
                     });
    frames << frame;
  }
  // With First raised to the top, the stack from bottom to top is Second, Third, First, which is
  // the order the minimising must follow.
  window->mdiArea()->setActiveSubWindow(frames[0]);  // First is now on top

  Item("MenuItem_AllMin")->trigger();

  EXPECT_EQ(order, QStringList({"Second", "Third", "First"}));
  for (QMdiSubWindow* frame : frames) EXPECT_TRUE(frame->isMinimized());
}

// Two children are minimised and then scattered; both commands must put the first icon at the
// bottom-left, the second on the same bottom row to its right, and leave the third child open.
TEST_F(MainWindowTest, ArrangeIconsAndTileLineUpTheMinimisedChildren) {
  Make();
  QList<QMdiSubWindow*> frames;
  for (const char* name : {"First", "Second", "Third"}) frames << Open(new DummyChild(name));
  frames[0]->showMinimized();
  frames[1]->showMinimized();
  frames[0]->move(300, 100);
  frames[1]->move(10, 10);

  const int bottom = window->mdiArea()->viewport()->height();
  for (const char* command : {"MenuItem_ArrangeIcons", "MenuItem_Tile"}) {
    Item(command)->trigger();
    EXPECT_EQ(frames[0]->pos(), QPoint(0, bottom - frames[0]->height())) << command;
    EXPECT_EQ(frames[1]->pos().y(), bottom - frames[1]->height()) << command;
    EXPECT_GE(frames[1]->pos().x(), frames[0]->width()) << command;
    EXPECT_FALSE(frames[2]->isMinimized()) << command;
    // The first icon is scattered again so that Tile also starts from an unarranged position.
    frames[0]->move(300, 100);
  }
}

// Tile and Cascade in a small and a large workspace, with children that cannot shrink to fit:
// every child can be reached (the workspace scrolls) and the main window keeps its size.
TEST_F(MainWindowTest, TiledAndCascadedChildrenCanAllBeReachedAndTheMainWindowKeepsItsSize) {
  struct Case {
    const char* name;
    QSize mainWindow;
    const char* command;
  };
  // Two main-window sizes times two commands; in the small one, five children of at least 560 by
  // 380 cannot all fit side by side in 640 by 420, so the workspace must scroll.
  const Case cases[] = {
      {"small workspace, tile", {640, 420}, "MenuItem_Tile"},
      {"small workspace, cascade", {640, 420}, "MenuItem_Cascade"},
      {"large workspace, tile", {1500, 950}, "MenuItem_Tile"},
      {"large workspace, cascade", {1500, 950}, "MenuItem_Cascade"},
  };
  for (const Case& c : cases) {
    // A fresh main window per case; the TearDown call at the end of the loop frees it before the
    // next Make.
    Make();
    window->resize(c.mainWindow);
    QCoreApplication::processEvents();
    const QSize before = window->size();
    QList<QMdiSubWindow*> frames;
    for (const char* name : {"First", "Second", "Third", "Fourth", "Fifth"}) {
      auto* child = new DummyChild(name);
      child->setMinimumSize(560, 380);  // a parameter manager cannot be made smaller
      frames << Open(child);
    }
    Item(c.command)->trigger();
    QCoreApplication::processEvents();
    // The arrangement must not grow the main window to make room for the children.
    EXPECT_EQ(window->size(), before) << c.name;
    for (QMdiSubWindow* frame : frames) {
      // Reachable counts the area the scroll bars can bring into view, so a frame outside the
      // visible part still passes if the user can scroll to it.
      EXPECT_TRUE(Reachable(frame))
          << c.name << ": " << frame->windowTitle().toStdString() << " at " << frame->geometry();
    }
    TearDown();
  }
}

TEST_F(MainWindowTest, BringToFrontIfOpenRestoresTheOneWindow) {
  Make();
  QPointer<DummyChild> single = new DummyChild("Single");
  QMdiSubWindow* frame = Open(single);
  frame->showMinimized();
  Open(new DummyChild("Other"));
  ASSERT_NE(window->mdiArea()->currentSubWindow(), frame);

  // For an MDI child, bringing it to the front restores it from minimised and makes its frame
  // current without adding a window.
  EXPECT_TRUE(BringToFrontIfOpen(single));
  EXPECT_FALSE(frame->isMinimized());
  EXPECT_EQ(window->mdiArea()->currentSubWindow(), frame);
  EXPECT_EQ(window->mdiArea()->subWindowList().size(), 2);

  frame->close();
  Flush();
  EXPECT_TRUE(single.isNull());
  // After deletion the QPointer is null, and a null widget is reported as not open.
  EXPECT_FALSE(BringToFrontIfOpen(single));
  EXPECT_FALSE(BringToFrontIfOpen(nullptr));
}

// A top-level widget outside the workspace is restored and shown too.
TEST_F(MainWindowTest, BringToFrontIfOpenRestoresAWindowOfItsOwn) {
  Make();
  QWidget messages;
  messages.showMinimized();
  EXPECT_TRUE(BringToFrontIfOpen(&messages));
  EXPECT_FALSE(messages.isMinimized());
  EXPECT_TRUE(messages.isVisible());
}

// The entry's tick follows whether a calculator exists: it is set when one opens, stays set while
// it is brought back, and clears when it is closed.
TEST_F(MainWindowTest, CalculatorIsOpenedOnceAndTicksItsEntry) {
  Make();
  QAction* entry = Item("MenuItem_Calculator");
  EXPECT_FALSE(entry->isChecked());

  entry->trigger();
  QPointer<TForm_Calculator> calculator = window->calculatorWindow();
  ASSERT_FALSE(calculator.isNull());
  EXPECT_EQ(calculator->objectName(), "Form_Calculator");
  EXPECT_TRUE(entry->isChecked());
  QMdiSubWindow* frame = window->mdiArea()->currentSubWindow();
  EXPECT_EQ(frame->widget(), calculator);

  // Minimised and behind another child, a second request brings the same one back.
  frame->showMinimized();
  Open(new DummyChild("Other"));
  entry->trigger();
  EXPECT_EQ(window->calculatorWindow(), calculator);
  EXPECT_FALSE(frame->isMinimized());
  EXPECT_EQ(window->mdiArea()->currentSubWindow(), frame);
  EXPECT_EQ(window->mdiArea()->subWindowList().size(), 2);
  EXPECT_TRUE(entry->isChecked());

  frame->close();
  Flush();
  EXPECT_TRUE(calculator.isNull());
  EXPECT_EQ(window->calculatorWindow(), nullptr);
  EXPECT_FALSE(entry->isChecked());

  // Closed, the entry opens a fresh calculator and ticks again.
  entry->trigger();
  ASSERT_NE(window->calculatorWindow(), nullptr);
  EXPECT_TRUE(entry->isChecked());
  EXPECT_EQ(window->mdiArea()->subWindowList().size(), 2);
}

// Close All closes every child that agrees and also closes top-level windows such as this message
// window; the child refusing to close stays open, and the main window stays visible.
TEST_F(MainWindowTest, CloseAllAsksEveryOtherWindowToClose) {
  Make();
  QPointer<QMdiSubWindow> first = Open(new DummyChild("First"));
  auto* stubborn = new DummyChild("Stubborn");
  stubborn->refuseClose = true;
  QPointer<QMdiSubWindow> kept = Open(stubborn);
  QPointer<QMdiSubWindow> last = Open(new DummyChild("Last"));
  auto* messages = new QWidget;
  // Delete-on-close lets the QPointer show that the message window was closed, not just hidden.
  messages->setAttribute(Qt::WA_DeleteOnClose);
  messages->show();
  QPointer<QWidget> messageWindow = messages;

  Item("MenuItem_CloseAll")->trigger();
  Flush();

  EXPECT_TRUE(first.isNull());
  EXPECT_TRUE(last.isNull());
  EXPECT_FALSE(kept.isNull());
  EXPECT_TRUE(messageWindow.isNull());
  EXPECT_TRUE(window->isVisible());
  // The refusal is lifted so the fixture's teardown can close and free this child.
  stubborn->refuseClose = false;
}

// The View menu keeps its three own entries, then appends a separator and one numbered entry per
// child; the current child, here the last one opened, is ticked.
TEST_F(MainWindowTest, ViewMenuListsTheOpenChildren) {
  Make();
  QMenu* view = window->findChild<QMenu*>("MenuItem_View");
  QMdiSubWindow* first = Open(new DummyChild("First"));
  Open(new DummyChild("Second"));

  emit view->aboutToShow();
  QList<QAction*> entries = view->actions().mid(3);
  ASSERT_EQ(entries.size(), 3);
  EXPECT_TRUE(entries[0]->isSeparator());
  EXPECT_EQ(entries[1]->text(), "&1 First");
  EXPECT_EQ(entries[2]->text(), "&2 Second");
  EXPECT_FALSE(entries[1]->isChecked());
  EXPECT_TRUE(entries[2]->isChecked());

  // Choosing an entry makes its child current.
  entries[1]->trigger();
  EXPECT_EQ(window->mdiArea()->currentSubWindow(), first);

  // Opened again, the menu lists what is open then.
  first->close();
  Flush();
  emit view->aboutToShow();
  entries = view->actions().mid(3);
  ASSERT_EQ(entries.size(), 2);
  EXPECT_EQ(entries[1]->text(), "&1 Second");
}

TEST_F(MainWindowTest, WindowMenuListsTheOpenChildrenBelowItsItems) {
  Make();
  QMenu* menu = window->findChild<QMenu*>("MenuItem_Window");
  // The menu's own items are counted before any child opens, so everything after them is the
  // window list.
  const int items = static_cast<int>(menu->actions().size());
  Open(new DummyChild("First"));
  QMdiSubWindow* second = Open(new DummyChild("Second"));
  // Activating the first child moves the tick from the last one opened to First.
  window->mdiArea()->setActiveSubWindow(window->mdiArea()->subWindowList().first());

  emit menu->aboutToShow();
  const QList<QAction*> entries = menu->actions().mid(items);
  ASSERT_EQ(entries.size(), 3);
  EXPECT_TRUE(entries[0]->isSeparator());
  EXPECT_EQ(entries[1]->text(), "&1 First");
  EXPECT_TRUE(entries[1]->isChecked());
  EXPECT_EQ(entries[2]->text(), "&2 Second");
  entries[2]->trigger();
  EXPECT_EQ(window->mdiArea()->currentSubWindow(), second);
}

// The manual's pictures as the window resolves them: each image's name and whether it loads.
std::vector<std::pair<QString, bool>> ManualPictures(QTextBrowser* browser) {
  // Walks every text fragment of every block, keeps those with an image format, and asks the
  // document for that image by name; a picture counts as loaded only when the returned resource is
  // valid and not null.
  std::vector<std::pair<QString, bool>> pictures;
  QTextDocument* document = browser->document();
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      if (!format.isImageFormat()) continue;
      const QString name = format.toImageFormat().name();
      const QVariant image = document->resource(QTextDocument::ImageResource, QUrl(name));
      pictures.emplace_back(name, image.isValid() && !image.isNull());
    }
  }
  return pictures;
}

TEST_F(MainWindowTest, F1OpensTheManualWithItsPicturesInTheUsersLanguage) {
  // The manual is checked in both languages, each with its own main window.
  for (const int language : {0, 1}) {
    SCOPED_TRACE(language);
    Make(language);
    QAction* entry = Item("MenuItem_Manual");
    EXPECT_EQ(entry->shortcut(), QKeySequence(Qt::Key_F1));
    entry->trigger();
    QWidget* manual = window->manualWindow();
    ASSERT_NE(manual, nullptr);
    EXPECT_TRUE(manual->isVisible());
    EXPECT_EQ(manual->windowTitle(), language == 0 ? "Tavrel manual" : "Tavrel 使用手冊");
    auto* browser = manual->findChild<QTextBrowser*>("TextBrowser_Manual");
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().startsWith("Tavrel: a day with the program"));
    const auto pictures = ManualPictures(browser);
    // At least five pictures, and each one must use the suffix of the chosen language and actually
    // load.
    ASSERT_GE(pictures.size(), 5u);
    for (const auto& [name, loads] : pictures) {
      EXPECT_TRUE(name.endsWith(language == 0 ? "-en.png" : "-zh.png")) << name.toStdString();
      EXPECT_TRUE(loads) << name.toStdString();
    }
    // A second F1 brings the same window back.
    entry->trigger();
    EXPECT_EQ(window->manualWindow(), manual);
    // The window is freed and flushed before the next language's Make.
    window.reset();
    Flush();
  }
}

// The manual and a status monitor's trend window are windows of their own, outside the workspace,
// and each must close on Esc and on Ctrl+W.
TEST_F(MainWindowTest, WindowsOfTheirOwnCloseWithEscAndCtrlW) {
  struct Row {
    const char* name;
    bool trend;  // else the manual
    QKeyCombination keys;
  };
  const Row rows[] = {
      {"manual, Esc", false, Qt::Key_Escape},
      {"manual, Ctrl+W", false, Qt::CTRL | Qt::Key_W},
      {"trend, Esc", true, Qt::Key_Escape},
      {"trend, Ctrl+W", true, Qt::CTRL | Qt::Key_W},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Make();
    QPointer<QWidget> own;
    if (row.trend) {
      // A fake serial port lets the monitor open without hardware; its trend button then opens the
      // trend window.
      auto* monitor = new TForm_StateMonitor(program, std::make_unique<FakeSerialPort>());
      window->openChild(monitor);
      monitor->ToolButton_TrendClick();
      own = monitor->trend();
    } else {
      Item("MenuItem_Manual")->trigger();
      own = window->manualWindow();
    }
    ASSERT_NE(own, nullptr);
    own->activateWindow();
    // The key press only reaches a window that is active, so the test waits for activation first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(own));
    QTest::keyClick(own, row.keys.key(), row.keys.keyboardModifiers());
    // Either outcome counts: the window may have been deleted or only hidden.
    EXPECT_TRUE(own.isNull() || !own->isVisible());
    window.reset();
    Flush();
  }
}

// Whether the check column of a menu entry is blank as the menu draws it.
bool CheckColumnIsBlank(QMenu* menu, QAction* entry) {
  // Polishing and sizing the menu first makes the grabbed image match the layout that
  // actionGeometry reports.
  menu->ensurePolished();
  menu->adjustSize();
  const QImage image = menu->grab().toImage();
  const QRect row = menu->actionGeometry(entry);
  // A square at the left of the row, inset 2 pixels, with side row height minus 4; a row 24 high
  // at (0, 30) gives a 20 by 20 square at (2, 32).
  const QRect column(row.left() + 2, row.top() + 2, row.height() - 4, row.height() - 4);
  // Any pixel differing from the square's top-left pixel means something is drawn there.
  const QRgb background = image.pixel(column.topLeft());
  for (int y = column.top(); y <= column.bottom(); ++y) {
    for (int x = column.left(); x <= column.right(); ++x) {
      if (image.pixel(x, y) != background) return false;
    }
  }
  return true;
}

// An unticked calculator entry draws no mark and a ticked one does; each window-list entry draws a
// mark exactly when it is checked.
TEST_F(MainWindowTest, OnlyTickedMenuEntriesShowAMark) {
  Make();
  QMenu* tools = window->findChild<QMenu*>("MenuItem_Tools");
  QAction* calculator = Item("MenuItem_Calculator");
  EXPECT_TRUE(CheckColumnIsBlank(tools, calculator));
  calculator->trigger();
  EXPECT_FALSE(CheckColumnIsBlank(tools, calculator));

  Open(new DummyChild("First"));
  Open(new DummyChild("Second"));
  QMenu* view = window->findChild<QMenu*>("MenuItem_View");
  emit view->aboutToShow();
  const QList<QAction*> entries = view->findChildren<QAction*>("WindowListEntry");
  ASSERT_EQ(entries.size(), 3);
  for (QAction* entry : entries) {
    EXPECT_EQ(CheckColumnIsBlank(view, entry), !entry->isChecked()) << entry->text().toStdString();
  }
}

}  // namespace
