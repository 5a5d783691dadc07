// Parameter manager windows against drivesim over pseudo-terminals, through the window's own
// serial layer: a parameter set cloned from one drive into another by way of a .kda file, the
// order in which the second drive receives its writes, updates, the direct address write and
// the arbitrary command, and a status monitor polling beside a running load.
//
// The window's timer runs at 10 ms instead of 100 ms: the same scheduler, ten times faster, so
// that a few dozen parameters are read and written in seconds.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "comm/qt/qt_serial_port.h"
#include "core/program.h"
#include "e2e/support/drivesim_process.h"
#include "monitor/ui/Form_statemonitor.h"
#include "params/ui/Form_prmanager.h"
#include "support/qt_print.h"
#include "support/window_controls.h"

namespace {

// One write request as the drive received it: register (or parameter byte) and value.
struct ReceivedWrite {
  std::string target;
  int value;
  bool operator==(const ReceivedWrite&) const = default;
};

void PrintTo(const ReceivedWrite& w, std::ostream* out) { *out << w.target << "=" << w.value; }

// Everything the drive received, in order, as one text.
std::string ReceivedText(const DrivesimProcess& sim) {
  std::string received;
  std::string line;
  std::istringstream log(sim.logText());
  while (std::getline(log, line)) {
    const auto at = line.find(" RX ");
    if (at == std::string::npos) continue;
    std::istringstream bytes(line.substr(at + 4));
    std::string hex;
    while (bytes >> hex) received += static_cast<char>(std::stoi(hex, nullptr, 16));
  }
  return received;
}

// The write requests (function 06 in Modbus ASCII, command 17 in the STX/ETX framing) that the
// drive received, in order.
std::vector<ReceivedWrite> ReceivedWrites(const DrivesimProcess& sim) {
  std::vector<ReceivedWrite> writes;
  const std::string text = ReceivedText(sim);
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == ':' && text.compare(at + 3, 2, "06") == 0 && at + 13 <= text.size()) {
      writes.push_back({text.substr(at + 5, 4), std::stoi(text.substr(at + 9, 4), nullptr, 16)});
    } else if (text[at] == '\x02' && text.compare(at + 3, 2, "17") == 0 && at + 11 <= text.size()) {
      // X: the parameter byte and four hex digits; Q would have group and index.
      writes.push_back({text.substr(at + 5, 2), std::stoi(text.substr(at + 7, 4), nullptr, 16)});
    }
  }
  return writes;
}

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A parameter manager whose dialogs and input boxes answer from the test, on a fast timer.
class PrManagerE2e : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.isValid()); }
  void TearDown() override {
    qunsetenv("TAVREL_COM1");
    qunsetenv("TAVREL_COM2");
  }

  std::unique_ptr<TForm_PrManager> OpenManager(const std::string& setting) {
    auto window = std::make_unique<TForm_PrManager>(program);
    // Out of answers, the box is confirmed as it opens.
    window->setNumberAsker([this](const NumberQuestion& question) {
      if (answers.empty()) return std::optional(question.initial);
      const std::int32_t next = answers.front();
      answers.erase(answers.begin());
      return std::optional(next);
    });
    window->setOpenFileChooser([this](QWidget*, const QString&) { return filePath; });
    window->setSaveFileChooser([this](QWidget*, const QString&) { return filePath; });
    // A write is confirmed; the save question is answered No.
    window->setQuestionBox([](QWidget*, const QString&, const QString& question,
                              QMessageBox::StandardButtons, QMessageBox::StandardButton) {
      return question.startsWith("Write ") ? QMessageBox::Yes : QMessageBox::No;
    });
    window->SetCommSetting(setting);
    Find<QTimer>(*window, "Timer1")->setInterval(10);
    window->engine().TimeoutInterval = 100;  // a second at this pace
    return window;
  }

  // Ticks or unticks the group boxes so that exactly `groups` are ticked, and lowers their
  // maxima through the Setting menu.
  void ChooseGroups(TForm_PrManager& window, const std::map<int, int>& groupMaxima) {
    for (int group = 0; group < 12; ++group) {
      auto* box = Find<QCheckBox>(window, QString("CheckBox_G%1").arg(group));
      if (box->isEnabled() && box->isChecked() != (groupMaxima.count(group) == 1)) box->click();
    }
    for (const auto& [group, maximum] : groupMaxima) {
      answers = {maximum};
      Choose(window, QString("MenuItem_MaxGPrNo%1").arg(group));
    }
  }

  // Chooses a menu entry, which must be enabled.
  static void Choose(QWidget& window, const QString& name) {
    ASSERT_TRUE(Enabled(window, name)) << name.toStdString();
    Trigger(window, name);
  }

  // Starts an operation from its menu item and waits until it has ended.
  static bool Run(QWidget& window, const QString& item, int milliseconds = 30000) {
    Choose(window, item);
    auto* stop = Find<QPushButton>(window, "BitBtn_Stop");
    return QTest::qWaitFor([stop] { return !stop->isEnabled(); }, milliseconds);
  }

  static QStringList Lines(QWidget& window) { return ::Lines(window, "CheckListBox_PrList"); }
  static QString Memo(QWidget& window) { return TextOf(window, "Memo_Progress"); }

  // The clone: loads from drive A on COM1, saves the list, closes and reopens it, writes it to
  // drive B on COM2 and loads B back. Returns the lists read from A and from B; the memo of the
  // write is kept in writeMemo.
  std::pair<QStringList, QStringList> Clone(TForm_PrManager& window, const std::string& settingB) {
    EXPECT_TRUE(Run(window, "MenuItem_LoadPr"));
    const QStringList fromA = Lines(window);
    filePath = folder.filePath("clone.kda");
    Choose(window, "MenuItem_SaveAs");
    const QByteArray saved = FileBytes(filePath);
    // A second load of the same drive replaces each line in place: the same list, the same file.
    EXPECT_TRUE(Run(window, "MenuItem_LoadPr"));
    EXPECT_EQ(Lines(window), fromA);
    Choose(window, "MenuItem_Save");
    EXPECT_EQ(FileBytes(filePath), saved);
    Choose(window, "MenuItem_Close");
    Choose(window, "MenuItem_Open");
    EXPECT_EQ(Lines(window), fromA);
    window.SetCommSetting(settingB);
    EXPECT_TRUE(Run(window, "MenuItem_WritePr"));
    writeMemo = Memo(window);
    EXPECT_FALSE(writeMemo.contains("Time out")) << writeMemo.toStdString();
    Choose(window, "MenuItem_Close");
    EXPECT_TRUE(Run(window, "MenuItem_LoadPr"));
    return {fromA, Lines(window)};
  }

  // Drives A (with the parameter file) on COM1 and B (as new) on COM2.
  void StartDrives(const char* family) {
    driveA = std::make_unique<DrivesimProcess>(
        std::vector<std::string>{"--family", family, "--params", driveFile});
    driveB = std::make_unique<DrivesimProcess>(std::vector<std::string>{"--family", family});
    ASSERT_TRUE(driveA->started());
    ASSERT_TRUE(driveB->started());
    qputenv("TAVREL_COM1", QByteArray::fromStdString(driveA->link()));
    qputenv("TAVREL_COM2", QByteArray::fromStdString(driveB->link()));
  }

  void WriteParameterFile(const QStringList& lines) {
    QFile file(folder.filePath("drive-a.kda"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write((lines.join("\r\n") + "\r\n").toLatin1());
    driveFile = file.fileName().toStdString();
  }

  Program program;
  QTemporaryDir folder;
  QString filePath;
  std::string driveFile;
  std::vector<std::int32_t> answers;
  std::unique_ptr<DrivesimProcess> driveA;
  std::unique_ptr<DrivesimProcess> driveB;
  QString writeMemo;
};

TEST_F(PrManagerE2e, FamilyKCloneCarriesTheSetButReadOnlyAndPasswordsAndWritesRestrictedLast) {
  // Drive A holds values of its own in groups 0, 1 and 4; 00-00 is the read-only identity code.
  QStringList fileLines;
  auto kLine = [](int group, int index, int value, int maximum, int minimum) {
    return QString::asprintf("K: Pr.%02d-%02d [%02X-%02XH], C%05d, D00000, M%05d, m%05d, A00000",
                             group, index, group, index, value, maximum, minimum);
  };
  for (int index = 1; index <= 8; ++index) fileLines << kLine(0, index, 100 + index, 9999, 0);
  fileLines << kLine(1, 0, 5500, 40000, 5000);
  for (int index = 1; index <= 3; ++index) fileLines << kLine(1, index, 1100 + index, 9999, 0);
  for (int index = 0; index <= 5; ++index) fileLines << kLine(4, index, 1400 + index, 9999, 0);
  WriteParameterFile(fileLines);
  StartDrives("K");
  auto window = OpenManager("K-Type,COM1,9600,7,N,2 ASCII");
  ChooseGroups(*window, {{0, 8}, {1, 3}, {4, 5}});

  const auto [fromA, fromB] = Clone(*window, "K-Type,COM2,9600,7,N,2 ASCII");
  ASSERT_EQ(fromA.size(), 19);
  EXPECT_EQ(fromA[0], "K: Pr.00-00 [00-00H], C00011, D00004, M65535, m00000, A00008");
  EXPECT_EQ(fromA[9], "K: Pr.01-00 [01-00H], C05500, D06000, M40000, m05000, A00000");
  EXPECT_TRUE(writeMemo.contains("Pr. 00-00 Read-only, not write to AC Driver"));
  EXPECT_TRUE(writeMemo.contains("Pr. 00-07: Special for password, not write to AC Driver"));
  EXPECT_TRUE(writeMemo.contains(
      "Handle the parameters which with restrict in writing---------------------"));
  ASSERT_EQ(fromB.size(), fromA.size());
  for (int row = 0; row < fromA.size(); ++row) {
    const bool password =
        fromA[row].startsWith("K: Pr.00-07") || fromA[row].startsWith("K: Pr.00-08");
    if (password) {
      EXPECT_NE(fromB[row], fromA[row]);
    } else {
      EXPECT_EQ(fromB[row], fromA[row]);
    }
  }

  // The order drive B received its writes in: the list in its order, 04-04 and 04-05 first with
  // 0; then, after the list, the restricted ones again with their own values, last recorded first.
  const std::vector<ReceivedWrite> expected = {
      {"0001", 101},  {"0002", 102},  {"0003", 103},  {"0004", 104},  {"0005", 105},
      {"0006", 106},  {"0100", 5500}, {"0101", 1101}, {"0102", 1102}, {"0103", 1103},
      {"0400", 1400}, {"0401", 1401}, {"0402", 1402}, {"0403", 1403}, {"0404", 0},
      {"0405", 0},    {"0405", 1405}, {"0404", 1404}, {"0103", 1103}, {"0102", 1102},
      {"0101", 1101},
  };
  EXPECT_EQ(ReceivedWrites(*driveB), expected);
}

TEST_F(PrManagerE2e, FamilyWCloneInRtu) {
  QStringList fileLines;
  auto wLine = [](int group, int index, int value) {
    return QString::asprintf("W: Pr.%02d-%02d [%02X-%02XH], C%05d", group, index, group, index,
                             value);
  };
  fileLines << wLine(1, 0, 5500) << wLine(1, 1, 1101) << wLine(1, 2, 1102);
  for (int index = 0; index <= 9; ++index) fileLines << wLine(4, index, 1400 + index);
  WriteParameterFile(fileLines);
  driveA = std::make_unique<DrivesimProcess>(
      std::vector<std::string>{"--family", "W", "--mode", "rtu", "--params", driveFile});
  driveB = std::make_unique<DrivesimProcess>(std::vector<std::string>{"--family", "W"});
  ASSERT_TRUE(driveA->started());
  ASSERT_TRUE(driveB->started());
  qputenv("TAVREL_COM1", QByteArray::fromStdString(driveA->link()));
  qputenv("TAVREL_COM2", QByteArray::fromStdString(driveB->link()));
  auto window = OpenManager("W-Type,COM1,9600,8,N,2 RTU");
  ChooseGroups(*window, {{1, 2}, {4, 9}});

  const auto [fromA, fromB] = Clone(*window, "W-Type,COM2,9600,7,N,2 ASCII");
  EXPECT_EQ(fromA, fileLines);
  EXPECT_EQ(fromB, fromA);
  std::vector<ReceivedWrite> expected = {{"0100", 5500}, {"0101", 1101}, {"0102", 1102}};
  for (int index = 0; index <= 9; ++index) {
    expected.push_back(
        {QString::asprintf("04%02X", index).toStdString(), index >= 4 ? 0 : 1400 + index});
  }
  for (int index = 9; index >= 4; --index) {
    expected.push_back({QString::asprintf("04%02X", index).toStdString(), 1400 + index});
  }
  expected.push_back({"0102", 1102});
  expected.push_back({"0101", 1101});
  EXPECT_EQ(ReceivedWrites(*driveB), expected);
}

TEST_F(PrManagerE2e, FamilyXCloneWritesTheFixedFirstWith20) {
  // Pr.000 and 001 are the control sources (0 to 4), Pr.002 the maximum frequency.
  QStringList fileLines;
  auto value = [](int number) {
    return number == 0 ? 1 : number == 1 ? 2 : number == 2 ? 5500 : 1000 + number;
  };
  for (int number = 0; number <= 42; ++number) {
    fileLines << QString::asprintf("X: Pr.%03d [%02XH], C%05d", number, number, value(number));
  }
  WriteParameterFile(fileLines);
  StartDrives("X");
  auto window = OpenManager("X-Type,COM1,9600,7,N,2 ASCII");
  answers = {42};
  Choose(*window, "MenuItem_MaxPrNo");

  const auto [fromA, fromB] = Clone(*window, "X-Type,COM2,9600,7,N,2 ASCII");
  EXPECT_EQ(fromA, fileLines);
  EXPECT_EQ(fromB, fromA);
  std::vector<ReceivedWrite> expected;
  for (int number = 0; number <= 42; ++number) {
    expected.push_back(
        {QString::asprintf("%02X", number).toStdString(), number >= 38 ? 20 : value(number)});
  }
  for (int number : {42, 41, 40, 39, 38, 37, 36, 9, 8, 7, 6, 5, 4}) {
    expected.push_back({QString::asprintf("%02X", number).toStdString(), value(number)});
  }
  EXPECT_EQ(ReceivedWrites(*driveB), expected);
}

TEST_F(PrManagerE2e, DirectWriteThenUpdateOfTheTickedLinesAndAnArbitraryCommand) {
  DrivesimProcess drive({"--family", "K"});
  ASSERT_TRUE(drive.started());
  qputenv("TAVREL_COM1", QByteArray::fromStdString(drive.link()));
  auto window = OpenManager("K-Type,COM1,9600,7,N,2 ASCII");
  ChooseGroups(*window, {{1, 3}});
  ASSERT_TRUE(Run(*window, "MenuItem_LoadPr"));
  ASSERT_EQ(Lines(*window).size(), 4);
  const QStringList before = Lines(*window);

  // 4321 into 0102h through the Write Address panel.
  auto* address = Find<QLineEdit>(*window, "MaskEdit_WriteAdr");
  address->setText("0102");
  answers = {4321};
  window->Edit_WriteDataClick();
  Click(*window, "Button_SendCmd");
  ASSERT_TRUE(QTest::qWaitFor([&] { return Memo(*window).endsWith("0102H......Succeed"); }, 3000));
  EXPECT_TRUE(Memo(*window).endsWith("\nWrite data  4321 [10E1H]  to address  0102H......Succeed"));

  // Lines 01-01 and 01-02 ticked: only they are read again, and keep their ticks.
  auto* list = Find<QListWidget>(*window, "CheckListBox_PrList");
  list->item(1)->setCheckState(Qt::Checked);
  list->item(2)->setCheckState(Qt::Checked);
  ASSERT_TRUE(Run(*window, "MenuItem_UpdateCheck"));
  const QStringList after = Lines(*window);
  EXPECT_EQ(after[0], before[0]);
  EXPECT_EQ(after[1], before[1]);
  EXPECT_EQ(after[2], "K: Pr.01-02 [01-02H], C04321, D22000, M09999, m00000, A00000");
  EXPECT_EQ(after[3], before[3]);
  EXPECT_EQ(list->item(2)->checkState(), Qt::Checked);
  EXPECT_EQ(list->item(3)->checkState(), Qt::Unchecked);
  EXPECT_EQ(Memo(*window).count("Succeed"), 2);

  // The arbitrary command, framed for the family: a read of 0100h.
  window->setTextAsker([](QWidget*, const QString& prompt) -> std::optional<QString> {
    EXPECT_EQ(prompt, "Please input arbitrary command message:");
    return QString("010301000001");
  });
  Choose(*window, "MenuItem_WriteArbCom");
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return Memo(*window).endsWith(
            "Send &Arbitrary Command Message to AC driver :010301000001FA<0D><0A>......Succeed");
      },
      3000))
      << Memo(*window).toStdString();
  EXPECT_NE(drive.logText().find("TX 3A 30 31 30 33 30 32 31 37 37 30"), std::string::npos)
      << "the drive answered 6000 (1770h)";
}

// The program's serial port that counts its exchanges.
class CountingPort : public QtSerialPort {
 public:
  explicit CountingPort(int& opened) : opened_(opened) {}
  bool open() override {
    if (!QtSerialPort::open()) return false;
    ++opened_;
    return true;
  }

 private:
  int& opened_;
};

TEST_F(PrManagerE2e, StatusMonitorKeepsPollingBesideALoad) {
  DrivesimProcess drive({"--family", "K"});
  ASSERT_TRUE(drive.started());
  qputenv("TAVREL_COM1", QByteArray::fromStdString(drive.link()));
  int monitorExchanges = 0;
  int managerExchanges = 0;
  TForm_StateMonitor monitor(program, std::make_unique<CountingPort>(monitorExchanges));
  monitor.engine().MonitorInterval = 1;
  monitor.ToolButton_StartMonitorClick();
  auto window =
      std::make_unique<TForm_PrManager>(program, std::make_unique<CountingPort>(managerExchanges));
  window->setNumberAsker([this](const NumberQuestion&) { return std::optional(answers.front()); });
  window->engine().TimeoutInterval = 10;
  ChooseGroups(*window, {{0, 8}});  // 9 parameters at the window's own pace of 100 ms ticks

  ASSERT_TRUE(Run(*window, "MenuItem_LoadPr", 20000));
  EXPECT_EQ(Lines(*window).size(), 9);
  EXPECT_EQ(Memo(*window).count("Succeed"), 9) << Memo(*window).toStdString();
  EXPECT_GE(managerExchanges, 9);
  // The load took at least 9 turns of 600 ms; the monitor polled all along.
  EXPECT_GE(monitorExchanges, 6);
  EXPECT_EQ(TextOf(monitor, "Label_Fcom"), "60.00");
  monitor.close();
}

}  // namespace
