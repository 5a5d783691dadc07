/*
 * Drives the traffic monitor window TForm_DataTRM through its widgets, found by object name,
 * against a Program whose TrafficMonitorList receives LogTraffic calls. The tests cover when
 * traffic reaches the panes and how the receive memo's view scrolls as lines arrive and the oldest
 * drop. They also cover how window places renumber when one closes, the characters-per-line
 * prompt, and saving a pane or the combined log through an injected file chooser. The rest check
 * refusing to listen on an occupied port and captions in language 1. Memo text is read after a
 * short event-loop wait, because the memos are redrawn after the panes change.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "comm/ui/Form_datatrm.h"
#include "core/program.h"
#include "core/text_file.h"
#include "core/traffic.h"
#include "support/recording_sink.h"
#include "support/scripted_asker.h"
#include "support/window_controls.h"

namespace {

// Runs the event loop for 80 ms before reading the memo named memo, so the test compares what was
// drawn, not the memo's state at the moment the characters were logged.
QString MemoText(TForm_DataTRM& monitor, const char* memo) {
  QEventLoop wait;  // panes redraw a little after the characters arrive
  QTimer::singleShot(80, &wait, &QEventLoop::quit);
  wait.exec();
  return Find<QPlainTextEdit>(monitor, memo)->toPlainText();
}

TEST(TrafficMonitorWindow, ShowsTheTrafficOfItsPortOnlyWhileStarted) {
  Program program;
  TForm_DataTRM monitor(program);
  // Traffic logged before Start is dropped, so the Tx pane's only line stays empty.
  LogTraffic(program.TrafficMonitorList, TrafficDirection::Transmitted, 1, "ignored");
  EXPECT_EQ(monitor.txPane().lines().front(), "");

  Find<QToolButton>(monitor, "ToolButton_Start")->click();
  EXPECT_TRUE(monitor.isStarted());
  EXPECT_FALSE(Find<QToolButton>(monitor, "ToolButton_Start")->isEnabled());
  EXPECT_TRUE(Find<QToolButton>(monitor, "ToolButton_Stop")->isEnabled());
  // Only port 1 traffic appears. Each character takes four columns, and the carriage return is
  // written as an escape.
  LogTraffic(program.TrafficMonitorList, TrafficDirection::Transmitted, 1, ":0\r");
  LogTraffic(program.TrafficMonitorList, TrafficDirection::Received, 1, "A");
  LogTraffic(program.TrafficMonitorList, TrafficDirection::Received, 2, "B");  // another port
  EXPECT_EQ(MemoText(monitor, "Memo_ComTx"), "  :   0 \\x0D");
  EXPECT_EQ(MemoText(monitor, "Memo_ComRx"), "  A ");

  Find<QPushButton>(monitor, "BitBtn_RClear")->click();
  EXPECT_EQ(MemoText(monitor, "Memo_ComRx"), "");
  // Three characters were sent, so the Tx pane's column is still 3 after the Rx pane is cleared.
  EXPECT_EQ(monitor.txPane().LineColumn(), 3);  // clearing one pane leaves the other
}

// What the user sees of a memo: the line at the top of its view and the selected text.
struct MemoView {
  QString topLine;
  QString selected;
  bool operator==(const MemoView&) const = default;
  friend void PrintTo(const MemoView& view, std::ostream* out) {
    *out << "top " << view.topLine.toStdString() << ", selected " << view.selected.toStdString();
  }
};

// The top line is the text block under the viewport point (2, 2), near its upper-left corner. The
// selection is the text cursor's selected text.
MemoView ViewOf(QPlainTextEdit* memo) {
  return {memo->cursorForPosition(QPoint(2, 2)).block().text(), memo->textCursor().selectedText()};
}

// Rebuilds lines from the pane's stored lines, read as Latin-1 so each stored byte maps to one
// character.
void PaneLines(const TrafficPane& pane, QStringList& lines) {
  lines.clear();
  for (const auto& line : pane.lines()) lines << QString::fromLatin1(line);
}

TEST(TrafficMonitorWindow, TheViewFollowsTheNewestLineOnlyFromTheBottom) {
  Program program;
  TForm_DataTRM monitor(program);
  monitor.show();
  Find<QToolButton>(monitor, "ToolButton_Start")->click();
  auto* memo = Find<QPlainTextEdit>(monitor, "Memo_ComRx");
  QScrollBar* bar = memo->verticalScrollBar();
  // One line of 15 characters at a time, each line telling its number.
  int sent = 0;
  // Each call logs count lines of 15 characters: "line" plus the running number right-aligned in
  // 11 places and padded with '-' (sent = 7 gives "line----------7"). It then refreshes the memo
  // at once.
  const auto receiveLines = [&](int count) {
    for (int i = 0; i < count; ++i, ++sent) {
      const QString line = QString("line%1").arg(sent, 11, 10, QChar('-'));
      LogTraffic(program.TrafficMonitorList, TrafficDirection::Received, 1, line.toStdString());
    }
    monitor.refreshNow();
  };
  // True when the memo holds exactly the pane's retained lines, joined with newlines, so no line
  // was lost or doubled while redrawing.
  const auto nothingLost = [&] {
    QStringList lines;
    PaneLines(monitor.rxPane(), lines);
    return memo->toPlainText() == lines.join('\n');
  };

  receiveLines(100);
  EXPECT_EQ(bar->value(), bar->maximum());
  // The user scrolls back and selects a line with the mouse.
  memo->setFocus();
  QTest::keyClick(memo, Qt::Key_PageUp);
  ASSERT_LT(bar->value(), bar->maximum());
  QWidget* page = memo->viewport();
  const int lineHeight = memo->fontMetrics().height();
  // Presses, drags and releases along the row at one and a half line heights, the second visible
  // row, which selects text there.
  QTest::mousePress(page, Qt::LeftButton, {}, QPoint(2, lineHeight * 3 / 2));
  QTest::mouseMove(page, QPoint(40, lineHeight * 3 / 2));
  QTest::mouseRelease(page, Qt::LeftButton, {}, QPoint(40, lineHeight * 3 / 2));
  const MemoView before = ViewOf(memo);
  ASSERT_FALSE(before.selected.isEmpty());

  receiveLines(50);  // still below 200 lines
  EXPECT_EQ(ViewOf(memo), before);
  EXPECT_TRUE(nothingLost());
  // 230 lines in all exceed the pane's 200-line bound, so the oldest drop from the top. The same
  // top line and selection must still be in view.
  receiveLines(80);  // the oldest lines go; the view keeps its lines
  EXPECT_EQ(ViewOf(memo), before);
  EXPECT_TRUE(nothingLost());

  // Back at the bottom, the view follows again.
  QTest::keyClick(memo, Qt::Key_End);
  receiveLines(5);
  EXPECT_EQ(bar->value(), bar->maximum());
  EXPECT_TRUE(nothingLost());
}

// Each window takes the next place in the program's monitor list. When the first closes the others
// move down, so a window made afterwards gets place 3.
TEST(TrafficMonitorWindow, PlacesAreRenumberedWhenTheFirstOfThreeCloses) {
  Program program;
  QPointer<TForm_DataTRM> first = new TForm_DataTRM(program);
  TForm_DataTRM second(program), third(program);
  EXPECT_EQ(third.MonitorIndex(), 3);
  first->close();  // frees itself
  // Delivers the pending deferred delete so the closed window is destroyed before the places are
  // checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(second.MonitorIndex(), 1);
  EXPECT_EQ(third.MonitorIndex(), 2);
  TForm_DataTRM fourth(program);
  EXPECT_EQ(fourth.MonitorIndex(), 3);
}

TEST(TrafficMonitorWindow, CharactersPerLineAreAskedAndACancelKeepsThem) {
  Program program;
  TForm_DataTRM monitor(program);
  ScriptedAsker box;
  // The first prompt is answered with 4 and the second is cancelled.
  box.answers = {4, std::nullopt};
  monitor.setNumberAsker(box.asker());
  Trigger(monitor, "MenuItem_RxWords");
  ASSERT_EQ(box.asked.size(), 1u);
  // The Rx prompt starts at the pane's current 15 and allows 1 to 200.
  EXPECT_EQ(box.asked[0].initial, 15);
  EXPECT_EQ(box.asked[0].maximum, 200);
  EXPECT_EQ(box.asked[0].minimum, 1);
  EXPECT_EQ(monitor.rxPane().CharsPerLine(), 4);
  Trigger(monitor, "MenuItem_TxWords");
  ASSERT_EQ(box.asked.size(), 2u);
  // The Tx prompt starts at 17, and the cancelled answer leaves the pane at 17.
  EXPECT_EQ(box.asked[1].initial, 17);
  EXPECT_EQ(monitor.txPane().CharsPerLine(), 17);
}

TEST(TrafficMonitorWindow, ASavedPaneMatchesTheMemoLineForLine) {
  Program program;
  TForm_DataTRM monitor(program);
  Find<QToolButton>(monitor, "ToolButton_Start")->click();
  LogTraffic(program.TrafficMonitorList, TrafficDirection::Transmitted, 1,
             ":010300000001FB\r\n:0106");
  // A file name made unique per process in the temp directory. The chooser lambda returns it in
  // place of a dialog.
  const auto path = std::filesystem::temp_directory_path() /
                    ("tavrel-pane-" + std::to_string(::getpid()) + ".txt");
  monitor.setSaveFileChooser([&](QWidget*) { return QString::fromStdString(path.string()); });
  Find<QPushButton>(monitor, "BitBtn_TSave")->click();
  std::vector<std::string> saved;
  ASSERT_TRUE(ReadTextFileLines(path.string(), saved));
  std::filesystem::remove(path);
  EXPECT_EQ(QString::fromStdString([&] {
              std::string joined;
              for (size_t i = 0; i < saved.size(); ++i) joined += (i ? "\n" : "") + saved[i];
              return joined;
            }()),
            MemoText(monitor, "Memo_ComTx"));
  // The 22 characters fill one 17-character Tx line and leave five on a second, so the file has
  // two lines.
  EXPECT_EQ(saved.size(), 2u);
}

TEST(TrafficMonitorWindow, TheSavedLogHoldsBothDirectionsInOrder) {
  Program program;
  TForm_DataTRM monitor(program);
  Find<QToolButton>(monitor, "ToolButton_Start")->click();
  LogTraffic(program.TrafficMonitorList, TrafficDirection::Transmitted, 1, ":010300000001FB\r\n");
  LogTraffic(program.TrafficMonitorList, TrafficDirection::Received, 1, ":01030200007A\r\n");
  const auto path = std::filesystem::temp_directory_path() /
                    ("tavrel-log-" + std::to_string(::getpid()) + ".txt");
  monitor.setSaveFileChooser([&](QWidget*) { return QString::fromStdString(path.string()); });
  Find<QToolButton>(monitor, "ToolButton_SaveLog")->click();
  std::vector<std::string> saved;
  ASSERT_TRUE(ReadTextFileLines(path.string(), saved));
  std::filesystem::remove(path);
  // The file must equal the engine's log lines. Control characters appear as <0D><0A>, and each
  // direction's piece follows its time stamp.
  ASSERT_EQ(saved, monitor.engine().log().lines());
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_NE(saved[0].find(" Tx :010300000001FB<0D><0A>"), std::string::npos) << saved[0];
  EXPECT_NE(saved[1].find(" Rx :01030200007A<0D><0A>"), std::string::npos) << saved[1];
}

TEST(TrafficMonitorWindow, AnOccupiedPortCannotBeListenedTo) {
  ::setenv("TAVREL_COM1", "/nonexistent/tavrel-port", 1);
  Program program;
  program.LanguageIndex = 1;
  RecordingSink sink;
  program.setMessageSink(&sink);
  TForm_DataTRM monitor(program);
  auto* listen = Find<QCheckBox>(monitor, "CheckBox_ComOpen");
  listen->click();
  EXPECT_FALSE(listen->isChecked());
  EXPECT_FALSE(monitor.isOwnPortOpen());
  ASSERT_EQ(sink.lines.size(), 1u);
  // Exactly one message reaches the sink: the language-1 text for a port in use.
  EXPECT_EQ(sink.lines[0], "通訊埠使用中，無法做為資料接收器");
  // After the failure the port settings button stays enabled, so the port can still be changed.
  EXPECT_TRUE(Find<QToolButton>(monitor, "ToolButton_ComSet")->isEnabled());
  ::unsetenv("TAVREL_COM1");
}

TEST(TrafficMonitorWindow, CaptionsFollowTheLanguage) {
  Program program;
  program.LanguageIndex = 1;
  TForm_DataTRM monitor(program);
  // With LanguageIndex 1 the title and button captions come from that language. The port settings
  // caption shows type, port, baud and line format.
  EXPECT_EQ(monitor.windowTitle(), "資料傳送接收監視器");
  EXPECT_EQ(Find<QToolButton>(monitor, "ToolButton_ComSet")->text(),
            "K-Type,COM1,9600,7,N,2 ASCII");
  EXPECT_EQ(Find<QPushButton>(monitor, "BitBtn_TSave")->text(), "存成檔案");
}

}  // namespace
