/*
 * Checks the message window that MessageWindowSink opens for Program::ShowMessageLine. The window
 * is made only on the first message, and it takes its title and button text from the program's
 * language. It keeps a capped set of lines and comes back from a minimised state when a new
 * message arrives. OK destroys it, and the next message builds a new one. Each test gives the
 * program a sink and then sends messages through the program, never through the sink directly.
 */
#include <gtest/gtest.h>

#include "support/qt_print.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/program.h"
#include "tools/ui/Form_msg.h"

namespace {

// Splits the read-only memo's text on newlines, so each message comes back as one entry; this
// assumes the window has a child named Memo_Msg.
QStringList ShownLines(TForm_Msg* window) {
  return window->findChild<QPlainTextEdit*>("Memo_Msg")->toPlainText().split('\n');
}

TEST(MessageWindow, IsCreatedOnDemandInTheProgramsLanguage) {
  // A fresh Program, owner and sink for each language index, so no window made in one language is
  // reused in the other.
  for (int language : {0, 1}) {
    Program program;
    program.LanguageIndex = language;
    QWidget owner;
    MessageWindowSink sink(program, &owner);
    program.setMessageSink(&sink);
    // Nothing is built when the sink is installed; the window appears only with the first message.
    EXPECT_EQ(sink.window(), nullptr);

    program.ShowMessageLine("Time out!");
    TForm_Msg* window = sink.window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), "Form_Msg");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->parentWidget(), &owner);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::Tool));  // stays above the program's windows
    EXPECT_EQ(window->windowTitle(), language == 0 ? "Message Window" : "訊息視窗");
    EXPECT_EQ(window->findChild<QPushButton*>("Button_OK")->text(),
              language == 0 ? "&OK" : "確認(&O)");
    EXPECT_TRUE(window->findChild<QPlainTextEdit*>("Memo_Msg")->isReadOnly());
    EXPECT_EQ(ShownLines(window), QStringList{"Time out!"});
  }
}

// With 21 messages, the expected list is message 1 followed by messages 3 to 21, which is 1 + 19 =
// 20 lines; message 2 is the one dropped.
TEST(MessageWindow, ShowsTheFirstLineAndTheNineteenMostRecent) {
  Program program;
  MessageWindowSink sink(program, nullptr);
  program.setMessageSink(&sink);
  for (int i = 1; i <= 21; ++i) program.ShowMessageLine("message " + std::to_string(i));

  QStringList expected{"message 1"};
  for (int i = 3; i <= 21; ++i) expected << QString("message %1").arg(i);
  EXPECT_EQ(ShownLines(sink.window()), expected);
}

TEST(MessageWindow, AMessageRestoresAMinimisedWindowAndKeepsItsLines) {
  Program program;
  MessageWindowSink sink(program, nullptr);
  program.setMessageSink(&sink);
  program.ShowMessageLine("first");
  TForm_Msg* window = sink.window();
  window->showMinimized();
  ASSERT_TRUE(window->isMinimized());

  // The same window object must come back un-minimised and visible, with the earlier line still
  // above the new one.
  program.ShowMessageLine("second");
  EXPECT_EQ(sink.window(), window);
  EXPECT_FALSE(window->isMinimized());
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(ShownLines(window), (QStringList{"first", "second"}));
}

TEST(MessageWindow, OkDestroysTheWindowAndTheNextMessageStartsAFreshOne) {
  Program program;
  MessageWindowSink sink(program, nullptr);
  program.setMessageSink(&sink);
  program.ShowMessageLine("old");
  // A QPointer turns null when the window is deleted, so the test can see the deletion without
  // touching a dangling pointer.
  QPointer<TForm_Msg> window = sink.window();

  window->findChild<QPushButton*>("Button_OK")->click();
  // The window's deletion arrives as a posted deferred-delete event, so the test flushes those
  // events before checking.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(sink.window(), nullptr);

  program.ShowMessageLine("new");
  ASSERT_NE(sink.window(), nullptr);
  // Only "new" is shown, which proves the old window's lines did not carry over.
  EXPECT_EQ(ShownLines(sink.window()), QStringList{"new"});
}

}  // namespace
