// The "Drives on the line" window against three drives of drivesim on a pseudo-terminal, found
// by its controls' names: a scan fills the table, Back up all writes each drive's file, Compare
// all finds them the same, and a drive is opened in a status monitor with its address.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/program.h"
#include "e2e/support/drivesim_process.h"
#include "line/ui/Form_driveline.h"
#include "support/window_controls.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct DriveLineWindow : ::testing::Test {
  void SetUp() override {
    char name[] = "/tmp/tavrel-driveline-XXXXXX";
    folder = ::mkdtemp(name);
    window = std::make_unique<TForm_DriveLine>(program);
    window->useDevice(QString::fromStdString(sim.link()));
    window->setCommSetting("W-Type,COM1,9600,8,N,2 RTU");
    window->setFolder(folder);
    window->setWindowOpener([this](TForm_DriveLine::DriveWindow which, const std::string& setting,
                                   std::int32_t address) {
      opened.push_back({which, setting, address});
    });
    Find<QLineEdit>(*window, "Edit_Addresses")->setText("1-9");
    window->show();
  }
  void TearDown() override {
    window.reset();
    std::filesystem::remove_all(folder);
  }
  QTableWidget& table() { return *Find<QTableWidget>(*window, "Table_Drives"); }
  std::string cell(int row, int column) { return table().item(row, column)->text().toStdString(); }
  bool idleWithin(int ms) {
    return QTest::qWaitFor([this] { return !window->working(); }, ms);
  }

  struct Opened {
    TForm_DriveLine::DriveWindow which;
    std::string setting;
    std::int32_t address;
  };
  Program program;
  DrivesimProcess sim{{"--family", "W", "--mode", "rtu", "--address", "1,3,7"}};
  std::string folder;
  std::unique_ptr<TForm_DriveLine> window;
  std::vector<Opened> opened;
};

TEST_F(DriveLineWindow, ScansBacksUpComparesAndOpensADrive) {
  ASSERT_TRUE(sim.started());
  EXPECT_FALSE(Enabled(*window, "Button_BackupAll"));  // nothing found yet
  // The scan at the 100 ms pacing: a loaded test machine may take longer than fast exchange's
  // reply allowance (50 ms) to pass an answer on, and a drive would be missed.
  Find<QCheckBox>(*window, "CheckBox_Fast")->setChecked(false);
  Click(*window, "Button_Scan");
  EXPECT_TRUE(Enabled(*window, "Button_Stop"));
  ASSERT_TRUE(idleWithin(20000));
  ASSERT_EQ(table().rowCount(), 3);
  EXPECT_EQ(cell(0, 0), "1");
  EXPECT_EQ(cell(1, 0), "3");
  EXPECT_EQ(cell(2, 0), "7");
  EXPECT_EQ(cell(2, 8), "(none)");  // no backup in the folder yet
  // The STOP lamp of a stopped drive is lit.
  EXPECT_EQ(table().item(0, 2)->background().color(), QColor(220, 30, 30));

  Find<QCheckBox>(*window, "CheckBox_Fast")->setChecked(true);
  Click(*window, "Button_BackupAll");
  ASSERT_TRUE(idleWithin(120000));
  struct Row {
    const char* name;
    int row;
    const char* file;
    const char* line;
  } rows[] = {
      {"first drive", 0, "W-001.kda", "W: Pr.01-02 [01-02H], C01002\r\n"},
      {"second drive", 1, "W-003.kda", "W: Pr.01-02 [01-02H], C03002\r\n"},
      {"third drive", 2, "W-007.kda", "W: Pr.01-02 [01-02H], C07002\r\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(cell(row.row, 8), row.file);
    EXPECT_FALSE(cell(row.row, 9).empty());  // its date
    EXPECT_NE(ReadFile(folder + "/" + row.file).find(row.line), std::string::npos);
  }

  Click(*window, "Button_CompareAll");
  ASSERT_TRUE(idleWithin(120000));
  for (int row = 0; row < 3; ++row) EXPECT_EQ(cell(row, 10), "same") << row;

  table().selectRow(1);
  Click(*window, "Button_OpenMonitor");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].which, TForm_DriveLine::DriveWindow::StatusMonitor);
  EXPECT_EQ(opened[0].setting, "W-Type,COM1,9600,8,N,2 RTU");
  EXPECT_EQ(opened[0].address, 3);
}

}  // namespace
