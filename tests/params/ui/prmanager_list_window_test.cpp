/*
 * Drives the parameter manager window through its list of file lines: opening, selecting, editing
 * content, deleting, Save As, closing with unsaved changes, write confirmation and family G's
 * slave-address range. OpenWithDialogs swaps the file choosers and the question box for lambdas
 * that read the fixture fields openPath, savePath and reply. They also record each question's text
 * and buttons and each proposed save path. A test sets those fields before it triggers a command
 * and inspects the records afterwards. Number input comes from the fixture's scripted asker
 * through answer and asked, and Lines and ClickRow read and click list rows.
 */
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <utility>
#include <vector>

#include "prmanager_window_fixture.h"

namespace {

const QByteArray kFile =
    "K: Pr.01-00 [01-00H], C06000, D06000, M40000, m05000, A00001\r\n"
    "K: Pr.00-05 [00-05H], C00100, D00100, M00255, m00000, A00000\r\n"
    "K: Dir=FWD\r\n";

// A parameter manager whose dialogs and questions answer from the test.
class PrManagerListTest : public PrManagerWindowTest {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.isValid()); }

  // The lambdas capture this and read the fields at call time, so a value set after the window
  // opens still applies to the next dialog.
  std::unique_ptr<TForm_PrManager> OpenWithDialogs(int languageIndex = 0) {
    auto window = Open(languageIndex);
    window->setOpenFileChooser([this](QWidget*, const QString&) { return openPath; });
    window->setSaveFileChooser([this](QWidget*, const QString& proposed) {
      proposedPaths << proposed;
      return savePath;
    });
    window->setQuestionBox([this](QWidget*, const QString&, const QString& text,
                                  QMessageBox::StandardButtons buttons,
                                  QMessageBox::StandardButton defaultButton) {
      questions << text;
      questionButtons.push_back({buttons, defaultButton});
      // Each question is answered with whatever reply holds at that moment.
      return reply;
    });
    return window;
  }

  QString Write(const QString& name, const QByteArray& content) {
    return WriteTestFile(folder, name, content);
  }

  static QListWidget* List(QWidget& window) {
    return Find<QListWidget>(window, "CheckListBox_PrList");
  }
  static QStringList Lines(QWidget& window) {
    QStringList lines;
    for (int row = 0; row < List(window)->count(); ++row) lines << List(window)->item(row)->text();
    return lines;
  }
  // The click lands inside the row's rectangle, 20 pixels right of its centre, on the viewport,
  // where a QListWidget receives mouse events.
  static void ClickRow(QWidget& window, int row) {
    QListWidget* list = List(window);
    const QRect place = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center() + QPoint(20, 0));
  }

  QTemporaryDir folder;
  QString openPath;
  QString savePath;
  QStringList proposedPaths;
  QStringList questions;
  // Defaults to No, so a question the test does not expect declines saving.
  QMessageBox::StandardButton reply = QMessageBox::No;
  // The buttons and the default button of each question.
  std::vector<std::pair<QMessageBox::StandardButtons, QMessageBox::StandardButton>> questionButtons;
};

TEST_F(PrManagerListTest, OpenedFileFillsTheListAndItsCommands) {
  auto window = OpenWithDialogs();
  window->show();
  openPath = Write("drive.kda", kFile);
  QTest::mouseClick(Find<QAbstractButton>(*window, "ToolButton_Open"), Qt::LeftButton);

  // Each line of the file, split at CRLF with the trailing empty part skipped, becomes one row
  // verbatim.
  EXPECT_EQ(Lines(*window), QString::fromLatin1(kFile).split("\r\n", Qt::SkipEmptyParts));
  // Pending events are run so the scroll bar range reflects the loaded rows before it is read.
  QCoreApplication::processEvents();
  EXPECT_GT(List(*window)->horizontalScrollBar()->maximum(), 0);  // long lines scroll, not elide
  EXPECT_EQ(window->windowTitle(), "Parameter Manager-" + openPath);
  EXPECT_EQ(List(*window)->currentRow(), 0);
  EXPECT_EQ(TextOf(*window, "Label_PrNo1"), "01-00");
  // Pr.01-00's C06000 shows as 60.00 and its M40000 as 400.00, while Pr.00-05's C00100 below shows
  // as 100.
  EXPECT_EQ(TextOf(*window, "Edit_PrCon"), "60.00");
  EXPECT_EQ(TextOf(*window, "Label_PrMax1"), "400.00");
  for (const char* on : {"MenuItem_WritePr", "MenuItem_UpdateAll", "MenuItem_SaveAs",
                         "MenuItem_Close", "Button_Del", "Panel_Label"}) {
    EXPECT_TRUE(Enabled(*window, on)) << on;
  }
  for (const char* off :
       {"MenuItem_Save", "ToolButton_Save", "MenuItem_WriteCPr", "MenuItem_UpdateCheck"}) {
    EXPECT_FALSE(Enabled(*window, off)) << off;
  }

  // A real click changes the selection, and the detail labels follow the new current row.
  ClickRow(*window, 1);
  EXPECT_EQ(TextOf(*window, "Label_PrNo1"), "00-05");
  EXPECT_EQ(TextOf(*window, "Edit_PrCon"), "100");

  // Ticking a line enables the commands on ticked lines.
  List(*window)->item(2)->setCheckState(Qt::Checked);
  EXPECT_TRUE(Enabled(*window, "MenuItem_WriteCPr"));
  EXPECT_TRUE(Enabled(*window, "MenuItem_UpdateCheck"));
  // The tick is stored on the engine's entry at the same index as the row.
  EXPECT_TRUE(window->engine().list().list().at(2).ticked);
}

TEST_F(PrManagerListTest, ContentEditDeleteAndSaveAs) {
  auto window = OpenWithDialogs();
  window->show();
  openPath = Write("drive.kda", kFile);
  window->MenuItem_OpenClick();
  ClickRow(*window, 1);

  // The answer 200 is written into the C field of row 1, giving C00200. The asker's maximum of 255
  // matches that line's M00255.
  answer = 200;
  QTest::mouseClick(Find<QWidget>(*window, "Edit_PrCon"), Qt::LeftButton);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].prompt, "Please Input Data content:");
  EXPECT_EQ(asked[0].maximum, 255);
  EXPECT_EQ(Lines(*window)[1], "K: Pr.00-05 [00-05H], C00200, D00100, M00255, m00000, A00000");
  EXPECT_TRUE(Enabled(*window, "MenuItem_Save"));
  EXPECT_TRUE(Enabled(*window, "ToolButton_Save"));

  // Deleting removes current row 1, and the selection stays at index 1, now the Dir line, whose
  // number label reads "Dir".
  QTest::mouseClick(Find<QAbstractButton>(*window, "Button_Del"), Qt::LeftButton);
  EXPECT_EQ(Lines(*window).size(), 2);
  EXPECT_EQ(List(*window)->currentRow(), 1);
  EXPECT_EQ(TextOf(*window, "Label_PrNo1"), "Dir");

  savePath = folder.filePath("copy.kda");
  Trigger(*window, "MenuItem_SaveAs");
  // Save As proposes the opened path. After saving, the title shows only the new file's name,
  // where after the open it showed the full path.
  EXPECT_EQ(proposedPaths, QStringList{openPath});
  EXPECT_EQ(window->windowTitle(), "Parameter Manager-copy.kda");
  EXPECT_FALSE(Enabled(*window, "MenuItem_Save"));
  QFile saved(savePath);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(),
            "K: Pr.01-00 [01-00H], C06000, D06000, M40000, m05000, A00001\r\n"
            "K: Dir=FWD\r\n");
  // No question is asked anywhere in this sequence.
  EXPECT_TRUE(questions.isEmpty());
}

// Language index 1 gives the Chinese question and title. Answering No empties the list without
// writing the file.
TEST_F(PrManagerListTest, CloseAsksAboutChangesAndEmptiesTheList) {
  auto window = OpenWithDialogs(1);
  window->show();
  openPath = Write("drive.kda", kFile);
  window->MenuItem_OpenClick();
  Find<QAbstractButton>(*window, "Button_Del")->click();
  reply = QMessageBox::No;
  Trigger(*window, "MenuItem_Close");
  EXPECT_EQ(questions, QStringList{"是否將載入之資料存檔?\ndrive.kda"});
  EXPECT_TRUE(Lines(*window).isEmpty());
  EXPECT_EQ(window->windowTitle(), "參數總管-");
  EXPECT_EQ(TextOf(*window, "Label_PrNo1"), "____");
  for (const char* off : {"MenuItem_Save", "MenuItem_SaveAs", "MenuItem_Close", "MenuItem_WritePr",
                          "MenuItem_UpdateAll", "Button_Del", "Panel_Label"}) {
    EXPECT_FALSE(Enabled(*window, off)) << off;
  }
  QFile file(openPath);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), kFile);  // No leaves the file as it was
}

// The trailing space before CRLF is enough to refuse the file. The refusal comes through the
// question box, and the list and title stay empty.
TEST_F(PrManagerListTest, IncorrectFileIsRefusedInAMessageBox) {
  auto window = OpenWithDialogs();
  openPath = Write("bad.kda", "K: Dir=FWD \r\n");
  window->MenuItem_OpenClick();
  EXPECT_EQ(questions, QStringList{"Incorrect file format!"});
  EXPECT_TRUE(Lines(*window).isEmpty());
  EXPECT_EQ(window->windowTitle(), "Parameter Manager-");
}

// Yes writes the edited list over openPath, so after the deletion the file holds two lines.
TEST_F(PrManagerListTest, ClosingTheWindowWithChangesAsksAndSavesOnYes) {
  auto window = OpenWithDialogs();
  openPath = Write("drive.kda", kFile);
  window->MenuItem_OpenClick();
  Find<QAbstractButton>(*window, "Button_Del")->click();
  reply = QMessageBox::Yes;
  window->close();
  EXPECT_EQ(questions, QStringList{"Save the data loaded to file?\ndrive.kda"});
  // Closing the window clears the program's reference to the last manager.
  EXPECT_EQ(program.LastParameterManager, nullptr);
  QFile file(openPath);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromLatin1(file.readAll()).count("\r\n"), 2);
}

// Cancel keeps the window with its list; so does a save that was cancelled.
TEST_F(PrManagerListTest, ClosingTheWindowIsCancelledWithTheSaveOrTheQuestion) {
  struct Case {
    const char* name;
    QMessageBox::StandardButton reply;
    QString savePath;
  };
  const Case cases[] = {
      {"Cancel", QMessageBox::Cancel, ""},
      {"Yes, save dialog cancelled", QMessageBox::Yes, ""},
  };
  // Each case gets a fresh window. The final close with reply No returns true, so the window is
  // done before the next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto window = OpenWithDialogs();
    window->show();
    // An appended entry counts as unsaved data with no file behind it, hence "untitled" in the
    // question.
    window->engine().list().appendEntry("K: Dir=FWD");  // as a load would
    questions.clear();
    questionButtons.clear();
    reply = c.reply;
    savePath = c.savePath;
    // close returns false when the close is refused, and the window stays shown with its list,
    // reference and running timer.
    EXPECT_FALSE(window->close());
    EXPECT_EQ(questions, QStringList{"Save the data loaded to file?\nuntitled"});
    ASSERT_EQ(questionButtons.size(), 1u);
    EXPECT_EQ(questionButtons[0].first, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Lines(*window), QStringList{"K: Dir=FWD"});
    EXPECT_EQ(program.LastParameterManager, window.get());
    EXPECT_TRUE(Find<QTimer>(*window, "Timer1")->isActive());
    reply = QMessageBox::No;
    EXPECT_TRUE(window->close());
  }
}

// Editing row 1 to 7 makes that row bold. Declining the write question must leave the port
// untouched and start no operation.
TEST_F(PrManagerListTest, WriteAsksWithNoAsTheDefaultAndEditedLinesAreBold) {
  auto window = OpenWithDialogs();
  window->show();
  openPath = Write("drive.kda", kFile);
  window->MenuItem_OpenClick();
  ClickRow(*window, 1);
  answer = 7;
  window->Edit_PrConClick();
  EXPECT_TRUE(List(*window)->item(1)->font().bold());
  EXPECT_FALSE(List(*window)->item(0)->font().bold());
  questions.clear();
  questionButtons.clear();
  reply = QMessageBox::No;
  Trigger(*window, "MenuItem_WritePr");
  // The count of 3 covers every list line, the Dir line included. K-Type, COM1 and slave address 1
  // are the window's defaults.
  EXPECT_EQ(questions, QStringList{"Write 3 parameters to K-Type, COM1, slave address 1?"});
  ASSERT_EQ(questionButtons.size(), 1u);
  EXPECT_EQ(questionButtons[0].first, QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(questionButtons[0].second, QMessageBox::No);
  EXPECT_TRUE(port_->written.empty());
  EXPECT_FALSE(Enabled(*window, "BitBtn_Stop"));
  // Saved: no line stands out any more.
  savePath = folder.filePath("saved.kda");
  Trigger(*window, "MenuItem_SaveAs");
  // A successful Save As clears the bold from edited rows.
  EXPECT_FALSE(List(*window)->item(1)->font().bold());
}

// Slave address 200 is set first, and switching to G lowers it to 31. The asker's maximum then
// follows the family: 31 for G and 255 for K.
TEST_F(PrManagerListTest, FamilyGAsksForASlaveAddressInItsRangeAndKeepsItsDesignedSize) {
  auto window = OpenWithDialogs();
  window->setSlaveAddress(200);
  window->SetCommSetting("G-Type,COM1,4800,8,N,1 RTU");
  EXPECT_EQ(window->slaveAddress(), 31);
  answer = std::nullopt;
  window->MenuItem_SlaveAdrClick();
  ASSERT_EQ(box.asked.size(), 1u);
  EXPECT_EQ(box.asked[0].maximum, 31);
  window->SetCommSetting("K-Type,COM1,9600,7,N,2 ASCII");
  window->MenuItem_SlaveAdrClick();
  EXPECT_EQ(box.asked[1].maximum, 255);
  // Changing families does not resize the window.
  EXPECT_EQ(window->size(), TForm_PrManager::kWindowSize);
}

}  // namespace
