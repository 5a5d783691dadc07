// The parameter manager window's comparisons: marks beside the lines that read without colour,
// the counts above the list, the filter, Esc, and a file saved meanwhile without the marks.
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include "prmanager_window_fixture.h"

namespace {

// Saving must write these exact bytes back, CRLF endings included, so the marks can be shown to
// stay out of the file.
const QByteArray kFile =
    "K: Pr.01-00 [01-00H], C06000, D06000, M40000, m05000, A00001\r\n"
    "K: Pr.00-05 [00-05H], C00100, D00100, M00255, m00000, A00000\r\n"
    "K: Dir=FWD\r\n";
// Against kFile this gives one of each count: Pr.01-00 differs in its C field (05000 against
// 06000), Pr.00-05 matches, Pr.09-00 is only here and Dir=FWD only in the list.
const QByteArray kOther =
    "K: Pr.01-00 [01-00H], C05000, D06000, M40000, m05000, A00001\r\n"
    "K: Pr.00-05 [00-05H], C00100, D00100, M00255, m00000, A00000\r\n"
    "K: Pr.09-00 [09-00H], C00003, D00001, M00003, m00000, A00000\r\n";

class PrManagerCompareTest : public PrManagerWindowTest {
 protected:
  // The choosers read openPath and savePath when they are called, not when they are installed, so
  // a test steers later dialogs by changing those members; every question is answered No.
  std::unique_ptr<TForm_PrManager> OpenFile(int languageIndex) {
    EXPECT_TRUE(folder.isValid());
    auto window = Open(languageIndex);
    window->setOpenFileChooser([this](QWidget*, const QString&) { return openPath; });
    window->setSaveFileChooser([this](QWidget*, const QString&) { return savePath; });
    window->setQuestionBox([](QWidget*, const QString&, const QString&,
                              QMessageBox::StandardButtons,
                              QMessageBox::StandardButton) { return QMessageBox::No; });
    openPath = Write("drive.kda", kFile);
    Trigger(*window, "MenuItem_Open");
    return window;
  }
  QString Write(const QString& name, const QByteArray& content) {
    return WriteTestFile(folder, name, content);
  }
  static void Trigger(QWidget& window, const char* name) { Find<QAction>(window, name)->trigger(); }
  static QListWidget* List(QWidget& window) {
    return Find<QListWidget>(window, "CheckListBox_PrList");
  }
  // With visibleOnly set, rows hidden by the differences filter are skipped.
  static QStringList Rows(QWidget& window, bool visibleOnly = false) {
    QStringList rows;
    for (int row = 0; row < List(window)->count(); ++row) {
      if (visibleOnly && List(window)->isRowHidden(row)) continue;
      rows << List(window)->item(row)->text();
    }
    return rows;
  }

  QTemporaryDir folder;
  QString openPath;
  QString savePath;
};

TEST_F(PrManagerCompareTest, AFileComparedShowsSignsCountsAndTheOtherValueUntilEsc) {
  struct Case {
    const char* name;
    int language;
    QStringList rows;
    QString counts;
  };
  // The unmarked texts of kFile's three lines, which the list must show again after Esc.
  const QString plain[] = {QString::fromLatin1(kFile).split("\r\n")[0],
                           QString::fromLatin1(kFile).split("\r\n")[1], "K: Dir=FWD"};
  const Case cases[] = {
      {"English",
       0,
       {"≠ 50.00   " + plain[0], "=         " + plain[1],
        "<         " + plain[2] + "   (only in the list)", "> 3       K: Pr.09-00"},
       "1 differ · 1 same · 1 only in the file · 1 only in the list"},
      {"Chinese",
       1,
       {"≠ 50.00   " + plain[0], "=         " + plain[1],
        "<         " + plain[2] + "   (僅在清單中)", "> 3       K: Pr.09-00"},
       "1 項不同 · 1 項相同 · 1 項僅在檔案中 · 1 項僅在清單中"},
  };
  for (const Case& c : cases) {
    auto window = OpenFile(c.language);
    window->show();
    // Esc is a shortcut of the window: it works in the active window.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The chooser reads openPath at call time, so it must point at other.kda before the compare is
    // triggered.
    openPath = Write("other.kda", kOther);
    Trigger(*window, "MenuItem_CompareFile");
    EXPECT_EQ(Rows(*window), c.rows) << c.name;
    EXPECT_EQ(TextOf(*window, "Label_CompareCounts"), c.counts) << c.name;
    EXPECT_TRUE(Find<QLabel>(*window, "Label_CompareCounts")->isVisible()) << c.name;

    Trigger(*window, "MenuItem_ShowDifferences");
    // The filter hides only the "=" row; the differing row and both one-sided rows stay visible.
    EXPECT_EQ(Rows(*window, true), (QStringList{c.rows[0], c.rows[2], c.rows[3]})) << c.name;

    // Esc removes the marks, the row that was only in the file and the filter, and hides the
    // counts.
    QTest::keyClick(List(*window), Qt::Key_Escape);
    EXPECT_EQ(Rows(*window), (QStringList{plain[0], plain[1], plain[2]})) << c.name;
    EXPECT_EQ(Rows(*window, true).size(), 3) << c.name;
    EXPECT_FALSE(Find<QLabel>(*window, "Label_CompareCounts")->isVisible()) << c.name;
  }
}

TEST_F(PrManagerCompareTest, TheMarksNeverReachTheFileAndAnEditEndsTheComparison) {
  auto window = OpenFile(0);
  Trigger(*window, "MenuItem_CompareDefaults");
  ASSERT_TRUE(window->engine().comparison());
  // The chooser returns this path; the saved bytes must equal kFile, so no mark was written.
  savePath = folder.filePath("saved.kda");
  Trigger(*window, "MenuItem_SaveAs");
  QFile saved(savePath);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), kFile);

  // A line that changes is no longer the line compared.
  window->engine().list().replaceEntry(
      1, "K: Pr.00-05 [00-05H], C00101, D00100, M00255, m00000, A00000");
  // Changing one entry ends the comparison for the whole list, so row 0 also loses its mark.
  EXPECT_FALSE(window->engine().comparison());
  EXPECT_EQ(Rows(*window)[0], QString::fromLatin1(kFile).split("\r\n")[0]);
}

}  // namespace
