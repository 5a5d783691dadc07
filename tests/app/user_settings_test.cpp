#include "app/ui/user_settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/ui/Form_main.h"
#include "core/program.h"
#include "monitor/ui/Form_statemonitor.h"
#include "support/qt_print.h"

namespace {

class UserSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }

  // A main window restored from the store and shown, as the program starts it; its start-up load
  // runs in the folder of the store.
  std::unique_ptr<TForm_main> Start() {
    const QString before = QDir::currentPath();
    EXPECT_TRUE(QDir::setCurrent(dir.path()));
    auto window = std::make_unique<TForm_main>(program);
    window->restoreArrangement(settings);
    window->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->EnvFilePath().isEmpty(); }, 2000));
    QDir::setCurrent(before);
    return window;
  }

  QTemporaryDir dir;
  UserSettings settings{dir.filePath("program.ini")};
  Program program;
};

TEST_F(UserSettingsTest, TheLanguageChosenLastIsKept) {
  struct Case {
    const char* name;
    QVariant stored;  // invalid: nothing stored
    int languageIndex;
  };
  const Case cases[] = {
      {"nothing chosen yet", QVariant(), 0}, {"Chinese", 1, 1},         {"English", 0, 0},
      {"a value no page saves", 7, 0},       {"not a number", "zh", 0},
  };
  for (const Case& c : cases) {
    QSettings store(dir.filePath("program.ini"), QSettings::IniFormat);
    store.clear();
    if (c.stored.isValid()) store.setValue("welcome/language", c.stored);
    store.sync();
    EXPECT_EQ(settings.languageIndex(), c.languageIndex) << c.name;
  }
  settings.saveLanguageIndex(1);
  EXPECT_EQ(UserSettings(dir.filePath("program.ini")).languageIndex(), 1);
}

// At the first start the window is maximised, and left normal it is at least its design size and
// shows a new status monitor whole.
TEST_F(UserSettingsTest, AtTheFirstStartTheMainWindowIsMaximisedOverRoomForItsChildren) {
  std::unique_ptr<TForm_main> window = Start();
  EXPECT_TRUE(window->isMaximized());
  window->showNormal();
  const QSize normal = window->size();
  EXPECT_GE(normal.width(), 721);
  EXPECT_GE(normal.height(), 474);
  EXPECT_TRUE(window->screen()->availableGeometry().contains(window->geometry()));
  const QSize area = window->mdiArea()->viewport()->size();
  EXPECT_GE(area.width(), TForm_StateMonitor::kWindowSize.width())
      << area.width() << "x" << area.height();
  EXPECT_GE(area.height(), TForm_StateMonitor::kWindowSize.height())
      << area.width() << "x" << area.height();
}

TEST_F(UserSettingsTest, TheMainWindowComesBackAsItWasLeft) {
  {
    std::unique_ptr<TForm_main> window = Start();
    window->showNormal();
    window->setGeometry(30, 40, 700, 500);
    window->keepArrangement(settings);
  }
  {
    std::unique_ptr<TForm_main> window = Start();
    EXPECT_FALSE(window->isMaximized());
    EXPECT_EQ(window->geometry(), QRect(30, 40, 700, 500));
    window->showMaximized();
    window->keepArrangement(settings);
  }
  std::unique_ptr<TForm_main> window = Start();
  EXPECT_TRUE(window->isMaximized());
  EXPECT_EQ(window->normalGeometry(), QRect(30, 40, 700, 500));
}

// The start-up load places its windows in the window as restored, so a monitor saved far to the
// right comes back there instead of being pushed into the design size's frame.
TEST_F(UserSettingsTest, TheStartUpLoadPlacesChildrenInTheRestoredWindow) {
  {
    std::unique_ptr<TForm_main> window = Start();
    window->showNormal();
    window->setGeometry(0, 0, 790, 580);
    window->keepArrangement(settings);
  }
  QFile file(dir.filePath("default.ken"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(
      "Form_StateMonitor\r\nWindowState=0\r\nWidth=380\r\nHeight=470\r\nTop=20\r\n"
      "Left=690\r\n");
  file.close();
  std::unique_ptr<TForm_main> window = Start();
  const QList<QMdiSubWindow*> frames = window->mdiArea()->subWindowList();
  ASSERT_EQ(frames.size(), 1);
  EXPECT_EQ(frames[0]->geometry(), QRect(690, 20, 380, 470));
}

}  // namespace
