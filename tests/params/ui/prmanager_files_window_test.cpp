// The parameter manager window's recent files, a dropped file and Find.
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "params/ui/recent_files_store.h"
#include "prmanager_window_fixture.h"

namespace {

// Row order matters to the Find test below: Pr.01-00 becomes row 0, Pr.00-05 row 1 and Pr.00-06
// row 2.
const QByteArray kFile =
    "K: Pr.01-00 [01-00H], C06000, D06000, M40000, m05000, A00001\r\n"
    "K: Pr.00-05 [00-05H], C00100, D00100, M00255, m00000, A00000\r\n"
    "K: Pr.00-06 [00-06H], C06000, D00000, M09999, m00000, A00000\r\n";

class PrManagerFilesTest : public PrManagerWindowTest {
 protected:
  // Every test writes its files and settings into folder, so a temporary directory that could not
  // be made stops the test before any window opens.
  void SetUp() override { ASSERT_TRUE(folder.isValid()); }
  QString Write(const QString& name) { return WriteTestFile(folder, name, kFile); }
  // Emitting aboutToShow lets the window rebuild the entries as opening the menu would. The texts
  // are then read in menu order, accelerator prefix included.
  QStringList RecentMenu(TForm_PrManager& window) {
    QMenu* menu = Find<QMenu>(window, "MenuItem_Recent");
    emit menu->aboutToShow();
    QStringList texts;
    for (QAction* action : menu->actions()) texts << action->text();
    return texts;
  }

  QTemporaryDir folder;
};

// Nine files are opened in order, so the newest eight are 8 down to 1 and drive0 drops off. drive7
// is then removed from disk and leaves no gap, so seven entries remain, numbered &1 to &7.
TEST_F(PrManagerFilesTest, RecentFilesKeepTheLastEightThatAreStillThere) {
  RecentFilesStore store(folder.filePath("settings.ini"));
  auto window = Open();
  window->useRecentFilesStore(store);
  QStringList paths;
  for (int i = 0; i < 9; ++i) paths << Write(QString("drive%1.kda").arg(i));
  for (const QString& path : paths) ASSERT_TRUE(window->OpenFile(path));
  QFile::remove(paths[7]);
  EXPECT_EQ(RecentMenu(*window),
            (QStringList{"&1 " + paths[8], "&2 " + paths[6], "&3 " + paths[5], "&4 " + paths[4],
                         "&5 " + paths[3], "&6 " + paths[2], "&7 " + paths[1]}));

  // A recent file chosen opens again.
  Find<QMenu>(*window, "MenuItem_Recent")->actions().at(2)->trigger();
  // Action 2 is the entry "&3 " + paths[5], so triggering it makes drive5 the current file again.
  EXPECT_EQ(window->engine().files().CurrentFilePath(), paths[5].toStdString());
}

// The drag enter and the drop both carry the file's local URL in the same QMimeData.
TEST_F(PrManagerFilesTest, AParameterFileDroppedOnTheWindowOpens) {
  auto window = Open();
  RecentFilesStore store(folder.filePath("settings.ini"));
  window->useRecentFilesStore(store);
  const QString path = Write("dropped.kda");
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(path)});
  // The toolkit hands a drop to the widget that accepted the drag's entry.
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // sendEvent delivers synchronously, so isAccepted can be read right after.
  QCoreApplication::sendEvent(window.get(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window.get(), &drop);
  // The three lines of kFile become three list entries.
  EXPECT_EQ(window->engine().list().list().size(), 3u);
  EXPECT_EQ(window->engine().files().CurrentFilePath(), path.toStdString());
}

TEST_F(PrManagerFilesTest, FindSelectsTheNextLineByNumberOrValueAndSaysWhenThereIsNone) {
  auto window = Open();
  RecentFilesStore store(folder.filePath("settings.ini"));
  window->useRecentFilesStore(store);
  ASSERT_TRUE(window->OpenFile(Write("drive.kda")));
  QStringList messages;
  // Messages are recorded rather than shown, and every one is answered with Ok.
  window->setQuestionBox([&messages](QWidget*, const QString&, const QString& text,
                                     QMessageBox::StandardButtons, QMessageBox::StandardButton) {
    messages << text;
    return QMessageBox::Ok;
  });
  QString typed = "6000";
  // The lambda captures typed by reference, so each later change to typed becomes the next Find's
  // query.
  window->setTextAsker([&typed](QWidget*, const QString&) { return std::optional(typed); });
  auto* list = Find<QListWidget>(*window, "CheckListBox_PrList");

  Find<QAction>(*window, "MenuItem_Find")->trigger();
  EXPECT_EQ(list->currentRow(), 2);  // Pr.00-06 holds 6000; Pr.01-00 shows 60.00
  Find<QAction>(*window, "MenuItem_FindNext")->trigger();
  EXPECT_EQ(list->currentRow(), 2);  // the only one: round the end to itself
  // "0005" matches the parameter number 00-05, which is row 1.
  typed = "0005";
  Find<QAction>(*window, "MenuItem_Find")->trigger();
  EXPECT_EQ(list->currentRow(), 1);
  EXPECT_EQ(TextOf(*window, "Label_PrNo1"), "00-05");
  // Nothing matches "77": a single message is recorded and the selection stays on row 1.
  typed = "77";
  Find<QAction>(*window, "MenuItem_Find")->trigger();
  EXPECT_EQ(messages, QStringList{"Not found: 77"});
  EXPECT_EQ(list->currentRow(), 1);
}

}  // namespace
