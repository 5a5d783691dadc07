// Exit and Close All ask every question before they close any window: a Cancel anywhere keeps
// every window as it was, a running status monitor included.

#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>

#include "main_window_fixture.h"
#include "monitor/ui/Form_statemonitor.h"
#include "params/ui/Form_prmanager.h"
#include "support/fake_serial_port.h"

namespace {

TEST_F(MainWindowTest, ACancelAtAnyQuestionClosesNoWindow) {
  // Each case answers No for the first parameter manager and the given button for the second;
  // closed tells whether every window should be gone afterwards.
  struct Case {
    const char* name;
    const char* command;
    QMessageBox::StandardButton secondManager;  // the first answers No
    bool closed;
  };
  const Case cases[] = {
      {"exit, cancelled at the second list", "MenuItem_Exit", QMessageBox::Cancel, false},
      {"close all, cancelled at the second list", "MenuItem_CloseAll", QMessageBox::Cancel, false},
      {"exit, neither list saved", "MenuItem_Exit", QMessageBox::No, true},
      {"close all, neither list saved", "MenuItem_CloseAll", QMessageBox::No, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Make builds a fresh main window for each case, so the windows and answers of one case do not
    // carry into the next.
    Make();
    QStringList asked;
    // "No" to saving the environment.
    window->setQuestionBox([&asked](QWidget*, const QString&, const QString& question,
                                    QMessageBox::StandardButtons, QMessageBox::StandardButton) {
      asked << question;
      return QMessageBox::No;
    });
    auto* monitor = new TForm_StateMonitor(program, std::make_unique<FakeSerialPort>());
    QPointer<QMdiSubWindow> monitorFrame = window->openChild(monitor);
    // A running monitor is the state that a cancelled close must leave running.
    monitor->ToolButton_StartMonitorClick();
    ASSERT_TRUE(monitor->engine().isMonitoring());
    QList<QPointer<QMdiSubWindow>> managerFrames;
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, c.secondManager}) {
      auto* manager = new TForm_PrManager(program, std::make_unique<FakeSerialPort>());
      // The entry gives the manager loaded data, so its save question comes up when it is closed.
      manager->engine().list().appendEntry("K: Dir=FWD");  // as a load would
      manager->setQuestionBox([&asked, answer](QWidget*, const QString&, const QString& question,
                                               QMessageBox::StandardButtons,
                                               QMessageBox::StandardButton) {
        // Only the first line of each manager's question is recorded.
        asked << question.section('\n', 0, 0);
        return answer;
      });
      managerFrames << window->openChild(manager);
    }
    QSignalSpy ended(window.get(), &TForm_main::programEnded);

    Item(c.command)->trigger();
    Flush();

    // Both managers are asked in every case, even when the second one cancels. For Exit the
    // environment question comes first, ahead of the two manager questions; Close All asks only
    // the managers.
    QStringList expected{"Save the data loaded to file?", "Save the data loaded to file?"};
    if (std::string_view(c.command) == "MenuItem_Exit") {
      expected.prepend("Save Environment to file?");
    }
    EXPECT_EQ(asked, expected);
    EXPECT_EQ(monitorFrame.isNull(), c.closed);
    for (const QPointer<QMdiSubWindow>& frame : managerFrames) {
      EXPECT_EQ(frame.isNull(), c.closed);
    }
    if (!c.closed) {
      EXPECT_TRUE(monitor->engine().isMonitoring());
      EXPECT_EQ(ended.count(), 0);
      // The answers of a cancelled exit are not kept: the next close asks again.
      asked.clear();
      Item("MenuItem_CloseAll")->trigger();
      Flush();
      EXPECT_EQ(asked.size(), 2);
    }
    // Destroying the window and flushing events ends the case before the next Make.
    window.reset();
    Flush();
  }
}

}  // namespace
