/*
 * Drives the main window's environment file: it saves the open status monitors and parameter
 * managers as CRLF text sections, opens such files back into child windows, and loads default.ken
 * from the working directory at start-up. EnvironmentTest builds each window in a chosen working
 * directory and waits for its start-up load. It replaces the file dialog with a chooser that logs
 * into chooserCalls and answers with chosen, so SaveAs and OpenFile pick a path without a dialog.
 * Message boxes are read and closed by ModalScript steps. Many tests check round trips: a file
 * that is opened and saved again must give the same bytes.
 */
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "app/ui/Form_main.h"
#include "main_window_fixture.h"
#include "monitor/ui/Form_statemonitor.h"
#include "params/ui/Form_prmanager.h"
#include "support/modal_script.h"
#include "support/special_files.h"

namespace {

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// An ASSERT_ macro returns only from this helper, so a failed open stops the write while the test
// goes on.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// A message box's texts, read and closed by a ModalScript step.
struct Notice {
  QString name;
  QString text;
};
// The step records the modal's object name, and its text when it is a QMessageBox, then closes it
// so the code that showed it can continue.
ModalScript::Step ReadNotice(Notice* notice) {
  return [notice](QWidget& modal) {
    notice->name = modal.objectName();
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) notice->text = box->text();
    modal.close();
  };
}

class EnvironmentTest : public MainWindowTest {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }

  // A main window whose start-up load has run in the working directory it was given.
  void MakeInDirectory(const QString& workingDirectory, int language = 0) {
    // The previous working directory is put back once the load has run, so only the start-up load
    // sees workingDirectory.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(workingDirectory));
    Make(language);
    // Each call is logged as "save <start>" or "open <start>" and answered with chosen; an empty
    // chosen acts as a cancelled dialog.
    window->setFileChooser([this](QWidget*, bool saving, const QString& start) {
      chooserCalls << QString("%1 %2").arg(saving ? "save" : "open", start);
      return chosen;
    });
    // The start-up load runs after Make returns. A non-empty EnvFilePath, awaited for up to 2000
    // ms, marks that it has run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->EnvFilePath().isEmpty(); }, 2000));
    Flush();
    QDir::setCurrent(before);
  }

  // An entry of the main window's Environment menu; a parameter manager has entries of the same
  // names in its File menu.
  QAction* EnvItem(const char* name) const {
    // Only the menu that is a direct child of the window is searched, because a parameter
    // manager's File menu holds actions with the same names.
    auto* menu = window->findChild<QMenu*>("MenuItem_Env", Qt::FindDirectChildrenOnly);
    for (QAction* action : menu->actions()) {
      if (action->objectName() == name) return action;
    }
    return nullptr;
  }

  QList<QMdiSubWindow*> Frames() const {
    // Creation order makes index 0 the first window opened or restored, which the tests rely on
    // when they compare Frames()[i] before and after a reopen.
    return window->mdiArea()->subWindowList(QMdiArea::CreationOrder);
  }
  TForm_StateMonitor* Monitor(int index) const {
    return qobject_cast<TForm_StateMonitor*>(Frames().value(index)->widget());
  }
  QString Path(const char* name) const { return dir.filePath(name); }

  void SaveAs(const QString& path) {
    chosen = path;
    EnvItem("MenuItem_SaveAs")->trigger();
  }
  void OpenFile(const QString& path) {
    chosen = path;
    // Open first asks whether to close the open windows; answering Ok lets it go on to read the
    // file.
    window->setQuestionBox([](QWidget*, const QString&, const QString&,
                              QMessageBox::StandardButtons,
                              QMessageBox::StandardButton) { return QMessageBox::Ok; });
    EnvItem("MenuItem_Open")->trigger();
    Flush();
  }

  QTemporaryDir dir;
  QString chosen;
  QStringList chooserCalls;
};

// Eleven CRLF-ended lines: the section name and ten keys.
constexpr char kMonitorSection[] =
    "Form_StateMonitor\r\n"
    "WindowState=0\r\n"
    "Width=380\r\n"
    "Height=470\r\n"
    "Top=0\r\n"
    "Left=0\r\n"
    "Communication Setting=K-Type,COM1,9600,7,N,2 ASCII\r\n"
    "MTime=00005\r\n"
    "TimeoutTime=5\r\n"
    "SAdr=00001\r\n"
    "Fcom,Fmaxo=06000,06000\r\n";

// A new monitor has the known outer size, and the known file brings it back to the same bytes, in
// either language.
TEST_F(EnvironmentTest, ANewMonitorAtTheOriginIsStoredAsTheKnownSectionWhichComesBackAlike) {
  for (int lang : {0, 1}) {
    MakeInDirectory(dir.path(), lang);
    Item("MenuItem_StateMonitor")->trigger();
    // The frame is moved to (0, 0) so that its Top and Left match the zeros of the known section.
    Frames()[0]->move(0, 0);
    // The whole tool bar fits, none of it behind the overflow button.
    EXPECT_TRUE(Monitor(0)->findChild<QToolButton*>("ToolButton_ComSet")->isVisible()) << lang;
    SaveAs(Path("one.ken"));
    EXPECT_EQ(FileBytes(Path("one.ken")), kMonitorSection) << lang;
    EXPECT_EQ(window->EnvFilePath(), Path("one.ken"));
    EXPECT_EQ(window->windowTitle(), "Tavrel-" + Path("one.ken"));

    OpenFile(Path("one.ken"));
    ASSERT_EQ(Frames().size(), 1);
    // 380 by 470 are the Width and Height of kMonitorSection, so the frame comes back at the outer
    // size it was saved with.
    EXPECT_EQ(Frames()[0]->geometry(), QRect(0, 0, 380, 470)) << lang;
    SaveAs(Path("again.ken"));
    EXPECT_EQ(FileBytes(Path("again.ken")), kMonitorSection) << lang;
  }
}

TEST_F(EnvironmentTest, SavedArrangementComesBackAndSavesToTheSameBytes) {
  MakeInDirectory(dir.path());
  for (int i = 0; i < 3; ++i) Item("MenuItem_StateMonitor")->trigger();
  Open(new DummyChild("Other"));           // other windows leave no trace
  Item("MenuItem_Calculator")->trigger();  // nor does the calculator
  Item("MenuItem_DataTRMonitor")->trigger();
  Flush();
  TForm_StateMonitor* first = Monitor(0);
  first->applyCommSettingText("W-Type,COM2,19200,8,N,2 RTU");
  first->setSlaveAddress(200);
  first->setMonitorInterval(123);
  first->setTimeoutInterval(45);
  first->setFrequency(1500, 30000);
  Frames()[0]->setGeometry(20, 30, 420, 480);
  Monitor(1)->applyCommSettingText("G-Type,COM1,4800,8,O,1 RTU");
  Frames()[1]->showMinimized();
  Frames()[2]->setGeometry(100, 10, 400, 490);
  Flush();

  SaveAs(Path("three.ken"));
  const QByteArray saved = FileBytes(Path("three.ken"));
  EXPECT_EQ(saved.count("Form_StateMonitor\r\n"), 3);
  // A full section has 11 lines, as in kMonitorSection, and the minimised second monitor drops
  // Width, Height, Top and Left, which leaves 7. That gives 11 + 7 + 11 = 29 line ends, so the
  // other window, the calculator and the data monitor add no lines.
  EXPECT_EQ(saved.count("\r\n"), 11 + 7 + 11);  // the minimised one without size and place
  EXPECT_FALSE(saved.contains("Form_PrManager"));

  OpenFile(Path("three.ken"));
  // Only the three monitors come back.
  ASSERT_EQ(Frames().size(), 3);
  EXPECT_EQ(Monitor(0)->commSettingText(), "W-Type,COM2,19200,8,N,2 RTU");
  EXPECT_EQ(Monitor(0)->slaveAddress(), 200);
  EXPECT_EQ(Monitor(0)->monitorInterval(), 123);
  EXPECT_EQ(Monitor(0)->timeoutInterval(), 45);
  EXPECT_EQ(Monitor(0)->frequencyCommand(), 1500u);
  EXPECT_EQ(Monitor(0)->scrollMax(), 30000u);
  EXPECT_EQ(Monitor(0)->findChild<QScrollBar*>("ScrollBar_Fcom")->maximum(), 30000);
  // The scroll maximum of 30000 is shown divided by 100 with two decimals: 300.00.
  EXPECT_EQ(Monitor(0)->findChild<QLabel*>("Label_ScrollMax")->text(), "300.00");
  // The title holds the slave address in decimal and in hex (200 is C8H) and the monitor interval
  // in tenths of a second (123 gives 12.3).
  EXPECT_EQ(Monitor(0)->windowTitle(), "Status Monitor: W-Type, 200 [C8H]--12.3 Sec");
  EXPECT_EQ(Frames()[0]->geometry(), QRect(20, 30, 420, 480));
  EXPECT_TRUE(Frames()[1]->isMinimized());
  EXPECT_EQ(Monitor(1)->commSettingText(), "G-Type,COM1,4800,8,O,1 RTU");
  EXPECT_EQ(Frames()[2]->geometry(), QRect(100, 10, 400, 490));

  SaveAs(Path("again.ken"));
  EXPECT_EQ(FileBytes(Path("again.ken")).toStdString(), saved.toStdString());
}

TEST_F(EnvironmentTest, MaximisedMonitorComesBackMaximised) {
  MakeInDirectory(dir.path());
  Item("MenuItem_StateMonitor")->trigger();
  Frames()[0]->showMaximized();
  SaveAs(Path("max.ken"));
  // A maximised monitor is saved like a minimised one, without size and place: 11 - 4 = 7 lines.
  EXPECT_EQ(FileBytes(Path("max.ken")).count("\r\n"), 7);
  OpenFile(Path("max.ken"));
  ASSERT_EQ(Frames().size(), 1);
  EXPECT_TRUE(Frames()[0]->isMaximized());
}

// A parameter manager smaller than its design would hide STOP and the memo: its frame opens at
// that size and shrinks no further.
TEST_F(EnvironmentTest, ANewParameterManagerOpensAtItsDesignedOuterSizeAndNoSmaller) {
  MakeInDirectory(dir.path());
  Item("MenuItem_ParameterManager")->trigger();
  Flush();
  // kWindowSize is both the size at which a new manager opens and the smallest size the frame
  // accepts, so the resize to 500 by 300 below leaves it unchanged.
  EXPECT_EQ(Frames()[0]->size(), TForm_PrManager::kWindowSize);
  Frames()[0]->resize(500, 300);
  EXPECT_EQ(Frames()[0]->size(), TForm_PrManager::kWindowSize);
  QWidget* manager = Frames()[0]->widget();
  for (const char* name : {"BitBtn_Stop", "Memo_Progress"}) {
    auto* control = manager->findChild<QWidget*>(name);
    ASSERT_NE(control, nullptr) << name;
    // The control's top-left corner is mapped into manager coordinates, so its whole rectangle can
    // be checked against the manager's own rect.
    const QRect place(control->mapTo(manager, QPoint(0, 0)), control->size());
    EXPECT_TRUE(manager->rect().contains(place)) << name;
  }
}

TEST_F(EnvironmentTest, MonitorsAndManagersAreSavedAsOneSectionEach) {
  MakeInDirectory(dir.path());
  // The windows open in the order monitor, manager, monitor, manager, manager, monitor, so
  // Frames()[1] is the first manager and Frames()[3] the second.
  for (const char* entry :
       {"MenuItem_StateMonitor", "MenuItem_ParameterManager", "MenuItem_StateMonitor",
        "MenuItem_ParameterManager", "MenuItem_ParameterManager", "MenuItem_StateMonitor"}) {
    Item(entry)->trigger();
  }
  auto* manager = qobject_cast<TForm_PrManager*>(Frames()[1]->widget());
  manager->applyCommSettingText("X-Type,COM2,19200,7,E,1 ASCII");
  manager->setSlaveAddress(77);
  manager->setTimeoutInterval(600);
  Frames()[1]->setGeometry(5, 6, 760, 480);
  // After this close the order is monitor, manager, monitor, manager, monitor: 3 monitor sections
  // and 2 manager sections.
  Frames()[3]->close();  // one of the managers goes; the other two stay
  Flush();
  SaveAs(Path("five.ken"));
  const QByteArray saved = FileBytes(Path("five.ken"));
  EXPECT_EQ(saved.count("Form_StateMonitor\r\n"), 3);
  EXPECT_EQ(saved.count("Form_PrManager\r\n"), 2);

  OpenFile(Path("five.ken"));
  ASSERT_EQ(Frames().size(), 5);
  auto* restored = qobject_cast<TForm_PrManager*>(Frames()[1]->widget());
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->commSettingText(), "X-Type,COM2,19200,7,E,1 ASCII");
  EXPECT_EQ(restored->engine().familyCode(), Family::X);
  EXPECT_EQ(restored->slaveAddress(), 77);
  // The slave-address button shows 77 together with its hex form, 4DH.
  EXPECT_EQ(restored->findChild<QToolButton*>("ToolButton_SlaveAdr")->text(), "77 [4DH]");
  EXPECT_EQ(restored->timeoutInterval(), 600);
  EXPECT_EQ(Frames()[1]->geometry(), QRect(5, 6, 760, 480));
  // The manager restored last, at index 3, is the one the program holds as LastParameterManager.
  EXPECT_EQ(window->program().LastParameterManager, Frames()[3]->widget());
  SaveAs(Path("again.ken"));
  EXPECT_EQ(FileBytes(Path("again.ken")).toStdString(), saved.toStdString());
}

// Only the active child can be maximised in the frame; what a mix of states saves comes back as
// the same file.
TEST_F(EnvironmentTest, MixedStatesSaveTheSameBytesAgain) {
  MakeInDirectory(dir.path());
  for (int i = 0; i < 3; ++i) Item("MenuItem_StateMonitor")->trigger();
  Frames()[0]->setGeometry(10, 10, 400, 490);
  Frames()[1]->showMaximized();
  Frames()[2]->showMinimized();
  Flush();
  SaveAs(Path("mixed.ken"));
  OpenFile(Path("mixed.ken"));
  SaveAs(Path("again.ken"));
  EXPECT_EQ(FileBytes(Path("again.ken")), FileBytes(Path("mixed.ken")));
  // At least one section carries WindowState=2, so the round trip covers a state other than the 0
  // that is written for a plain window.
  EXPECT_TRUE(FileBytes(Path("mixed.ken")).contains("WindowState=2\r\n"));
}

TEST_F(EnvironmentTest, OpenAsksBeforeClosingTheOpenWindows) {
  MakeInDirectory(dir.path());
  // Two sections, each of which gives only a slave address.
  WriteFile(Path("two.ken"),
            "Form_StateMonitor\r\nSAdr=00002\r\nForm_StateMonitor\r\nSAdr=00003\r\n");

  // No window open: no question.
  int asked = 0;
  QString question, title;
  QMessageBox::StandardButton answer = QMessageBox::Cancel;
  // The box counts its calls and checks that they offer Ok and Cancel; answer decides what each
  // call returns.
  window->setQuestionBox([&](QWidget*, const QString& t, const QString& q,
                             QMessageBox::StandardButtons buttons, QMessageBox::StandardButton) {
    ++asked;
    title = t;
    question = q;
    EXPECT_EQ(buttons, QMessageBox::Ok | QMessageBox::Cancel);
    return answer;
  });
  chosen = Path("two.ken");
  EnvItem("MenuItem_Open")->trigger();
  Flush();
  // With no window open, Open goes straight to the file without asking.
  EXPECT_EQ(asked, 0);
  ASSERT_EQ(Frames().size(), 2);
  EXPECT_EQ(Monitor(0)->slaveAddress(), 2);
  EXPECT_EQ(Monitor(1)->slaveAddress(), 3);
  EXPECT_EQ(window->windowTitle(), "Tavrel-" + Path("two.ken"));

  // Cancel keeps everything; OK closes the windows first.
  EnvItem("MenuItem_Open")->trigger();
  Flush();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(title, "Question Dialog");
  EXPECT_EQ(question, "Close All Windows?");
  // Cancel leaves both monitors open.
  EXPECT_EQ(Frames().size(), 2);
  answer = QMessageBox::Ok;
  chosen.clear();  // the file dialog cancelled after the windows went
  EnvItem("MenuItem_Open")->trigger();
  Flush();
  EXPECT_TRUE(Frames().isEmpty());
  // The cancelled dialog leaves EnvFilePath at the file opened before, even though the windows
  // were closed.
  EXPECT_EQ(window->EnvFilePath(), Path("two.ken"));
  EXPECT_EQ(chooserCalls.last(), "open " + Path("two.ken"));  // starts at the last file
}

TEST_F(EnvironmentTest, AnIntegerThatIsNotOneStopsAnOpenWithAMessageAndStartUpQuietly) {
  const QByteArray bad =
      "Form_StateMonitor\r\nSAdr=00009\r\nForm_StateMonitor\r\nWidth=4OO\r\nSAdr=00007\r\n";
  WriteFile(dir.filePath("default.ken"), bad);
  MakeInDirectory(dir.path());  // no message box: a ModalScript-free start
  EXPECT_EQ(window->windowTitle(), "Tavrel-" + dir.filePath("default.ken"));
  ASSERT_EQ(Frames().size(), 2);
  EXPECT_EQ(Monitor(0)->slaveAddress(), 9);
  // The second monitor was opened before its bad line, so it keeps the slave address 1 of a new
  // monitor, as in kMonitorSection, rather than 7.
  EXPECT_EQ(Monitor(1)->slaveAddress(), 1);

  // The new folder holds no default.ken, so the start-up load opens nothing and only the Open of
  // bad.ken makes windows.
  ASSERT_TRUE(QDir(dir.path()).mkdir("empty"));
  for (int lang : {0, 1}) {
    MakeInDirectory(dir.filePath("empty"), lang);
    WriteFile(Path("bad.ken"), bad);
    Notice notice;
    ModalScript script({ReadNotice(&notice)});
    OpenFile(Path("bad.ken"));
    EXPECT_EQ(script.stepsPlayed(), 1);
    EXPECT_EQ(notice.name, "MessageBox_EnvNotInteger");
    EXPECT_EQ(notice.text,
              (lang == 0 ? QString("Line 4: \"4OO\" is not an integer. The environment file was "
                                   "read up to the line before it.")
                         : QString("第 4 行: \"4OO\" 不是整數。環境設定檔只讀到它的前一行。")) +
                  "\n" + Path("bad.ken"));
    EXPECT_EQ(Frames().size(), 2);  // the windows opened so far stay
  }
}

// Sections beyond the 64th are not opened: an open says how many were left out, the start-up load
// nothing.
TEST_F(EnvironmentTest, AFileOfManySectionsOpens64WindowsAndSaysHowManyWereLeftOut) {
  QByteArray many;
  // The file has 70 sections alternating monitor and manager: 64 are opened and 70 - 64 = 6 are
  // left out.
  for (int i = 0; i < 70; ++i) many += i % 2 == 0 ? "Form_StateMonitor\r\n" : "Form_PrManager\r\n";
  WriteFile(dir.filePath("default.ken"), many);
  MakeInDirectory(dir.path());  // no message box: a ModalScript-free start
  EXPECT_EQ(Frames().size(), 64);

  ASSERT_TRUE(QDir(dir.path()).mkdir("empty"));
  for (int lang : {0, 1}) {
    MakeInDirectory(dir.filePath("empty"), lang);
    WriteFile(Path("many.ken"), many);
    Notice notice;
    ModalScript script({ReadNotice(&notice)});
    OpenFile(Path("many.ken"));
    EXPECT_EQ(script.stepsPlayed(), 1);
    EXPECT_EQ(notice.name, "MessageBox_EnvTooManyWindows");
    EXPECT_EQ(notice.text,
              (lang == 0 ? QString("Only the first 64 windows of the environment file were "
                                   "opened; 6 more were left out.")
                         : QString("只開啟了環境設定檔的前 64 個視窗，其餘 6 個未開啟。")) +
                  "\n" + Path("many.ken"));
    EXPECT_EQ(Frames().size(), 64);
  }
}

TEST_F(EnvironmentTest, UnreadableFileSaysSoAndOpensNothing) {
  MakeInDirectory(dir.path());
  Notice notice;
  ModalScript script({ReadNotice(&notice)});
  // A folder path cannot be read as a file, which gives the read-failure notice and no windows.
  OpenFile(dir.path());  // a folder
  EXPECT_EQ(notice.name, "MessageBox_EnvReadFailure");
  EXPECT_TRUE(notice.text.startsWith("The environment file cannot be read.\n" + dir.path()));
  EXPECT_TRUE(Frames().isEmpty());
}

TEST_F(EnvironmentTest, AFifoIsNeitherReadNorReplaced) {
  const QString fifo = Path("default.ken");
  // default.ken is made a FIFO, so both the start-up load and the Open and Save calls below meet
  // it.
  ASSERT_TRUE(MakeFifo(fifo.toStdString()));
  FifoWaitGuard guard({fifo.toStdString()});
  MakeInDirectory(dir.path());  // the start-up load says nothing
  EXPECT_TRUE(Frames().isEmpty());
  const struct {
    int language;
    bool save;
    QString message;
  } cases[] = {
      {0, false,
       "The environment file cannot be read.\n" + fifo + "\nis a FIFO, not a regular file"},
      {1, false, "無法讀取環境設定檔。\n" + fifo + "\n是具名管道，不是一般檔案"},
      {0, true, "Save Environment to file failure!\n" + fifo + "\nis a FIFO, not a regular file"},
      {1, true, "儲存環境設定檔失敗!\n" + fifo + "\n是具名管道，不是一般檔案"},
  };
  for (const auto& c : cases) {
    Make(c.language);
    // Make, unlike MakeInDirectory, installs no chooser, so one that returns chosen is set here
    // for SaveAs and OpenFile.
    window->setFileChooser([&](QWidget*, bool, const QString&) { return chosen; });
    Notice notice;
    ModalScript script({ReadNotice(&notice)});
    if (c.save) {
      SaveAs(fifo);
    } else {
      OpenFile(fifo);
    }
    EXPECT_EQ(script.stepsPlayed(), 1) << c.message.toStdString();
    EXPECT_EQ(notice.text, c.message);
  }
  // As its message says, a released guard means a read waited for a writer to the FIFO; that must
  // not happen.
  EXPECT_FALSE(guard.released()) << "a read waited for a writer";
  // The path is still a FIFO after the saves, so no save replaced it with a regular file.
  EXPECT_EQ(TypeAt(fifo.toStdString()), S_IFIFO);
}

TEST_F(EnvironmentTest, SaveBeforeAnyOpenWritesDefaultKenInTheWorkingDirectory) {
  MakeInDirectory(dir.path());
  Item("MenuItem_StateMonitor")->trigger();
  // Once the start-up load has run, EnvFilePath names default.ken in the working directory even
  // though no file was there.
  EXPECT_EQ(window->EnvFilePath(), dir.filePath("default.ken"));
  EnvItem("MenuItem_Save")->trigger();
  // Save with a known path writes directly and never asks the chooser.
  EXPECT_TRUE(chooserCalls.isEmpty());
  EXPECT_TRUE(FileBytes(dir.filePath("default.ken")).startsWith("Form_StateMonitor\r\n"));
  // The saved path also becomes the starting point of the next open dialog.
  EXPECT_EQ(window->OpenDialogFileName(), dir.filePath("default.ken"));

  // Before the start-up load there is no file yet: Save is Save As, starting at no name.
  Make();
  window->setFileChooser([this](QWidget*, bool saving, const QString& start) {
    chooserCalls << QString("%1 %2").arg(saving ? "save" : "open", start);
    return QString();
  });
  EnvItem("MenuItem_Save")->trigger();
  EXPECT_EQ(chooserCalls.last(), "save ");
  EXPECT_TRUE(window->EnvFilePath().isEmpty());
}

TEST_F(EnvironmentTest, AFailedSaveSaysSoAndKeepsTheProgramAtItsExit) {
  MakeInDirectory(dir.path());
  Item("MenuItem_StateMonitor")->trigger();
  // The folder does not exist, so writing to this path fails.
  const QString missing = Path("no/such/folder.ken");
  {
    Notice notice;
    ModalScript script({ReadNotice(&notice)});
    SaveAs(missing);
    EXPECT_EQ(notice.name, "MessageBox_EnvSaveFailure");
    EXPECT_TRUE(notice.text.startsWith("Save Environment to file failure!\n" + missing));
  }
  window->setQuestionBox([](QWidget*, const QString&, const QString&, QMessageBox::StandardButtons,
                            QMessageBox::StandardButton) { return QMessageBox::Yes; });
  Notice notice;
  ModalScript script({ReadNotice(&notice)});
  // Closing asks whether to save and the box answers Yes. The save to the missing folder fails, so
  // the window stays open with its monitor.
  EXPECT_FALSE(window->close());
  EXPECT_EQ(notice.name, "MessageBox_EnvSaveFailure");
  EXPECT_EQ(Frames().size(), 1);

  // Once it can be written, Yes saves and ends.
  chosen = Path("fine.ken");
  EnvItem("MenuItem_SaveAs")->trigger();
  // With a writable path set by Save As, the same Yes saves to fine.ken and close succeeds.
  EXPECT_TRUE(window->close());
  EXPECT_TRUE(FileBytes(Path("fine.ken")).startsWith("Form_StateMonitor\r\n"));
}

TEST_F(EnvironmentTest, UnknownFamilyOrPortStillRebuildsTheSettingText) {
  MakeInDirectory(dir.path());
  WriteFile(Path("odd.ken"),
            "Form_StateMonitor\r\nCommunication Setting=Z-Type,COM7,9600,8,E,1 ASCII\r\n");
  OpenFile(Path("odd.ken"));
  ASSERT_EQ(Frames().size(), 1);
  const QString shown = Monitor(0)->findChild<QToolButton*>("ToolButton_ComSet")->text();
  EXPECT_EQ(shown.toStdString(), Monitor(0)->commSettingText());
  // The kept values start as K-Type, COM1 and 9600, like a new monitor's setting in
  // kMonitorSection.
  EXPECT_TRUE(shown.startsWith("K-Type,COM1,9600,")) << shown.toStdString();
}

TEST_F(EnvironmentTest, RestoredWindowsStayInsideTheFrame) {
  MakeInDirectory(dir.path());
  WriteFile(Path("far.ken"),
            "Form_StateMonitor\r\nWidth=-50\r\nHeight=3\r\nTop=99999\r\nLeft=-99999\r\n");
  OpenFile(Path("far.ken"));
  ASSERT_EQ(Frames().size(), 1);
  const QRect frame = Frames()[0]->geometry();
  const QSize area = window->mdiArea()->viewport()->size();
  EXPECT_GE(frame.width(), Frames()[0]->minimumSizeHint().width());
  EXPECT_GE(frame.height(), Frames()[0]->minimumSizeHint().height());
  EXPECT_EQ(frame.left(), 0);
  EXPECT_GE(frame.top(), 0);
  // The top must lie more than 10 pixels above the bottom of the viewport, so part of the frame
  // stays visible.
  EXPECT_LT(frame.top() + 10, area.height());
}

// A window restored low in a small workspace keeps its place (the file round-trips) and the
// workspace scrolls to all of it.
TEST_F(EnvironmentTest, ARestoredWindowBelowTheWorkspaceCanBeScrolledTo) {
  MakeInDirectory(dir.path());
  // A 640 by 420 main window makes the workspace smaller than a 600 by 500 manager placed at (200,
  // 250), so the frame reaches past its right and bottom edges.
  window->resize(640, 420);
  WriteFile(Path("low.ken"),
            "Form_PrManager\r\nWidth=600\r\nHeight=500\r\nTop=250\r\nLeft=200\r\n");
  OpenFile(Path("low.ken"));
  ASSERT_EQ(Frames().size(), 1);
  // Pending events are processed so that the frame's place and the workspace's scroll range are
  // settled before the checks.
  QCoreApplication::processEvents();
  // Unlike the far-off values of the previous test, (200, 250) is kept exactly as saved.
  EXPECT_EQ(Frames()[0]->pos(), QPoint(200, 250));
  EXPECT_TRUE(Reachable(Frames()[0])) << Frames()[0]->geometry();
}

}  // namespace
