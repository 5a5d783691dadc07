/*
 * Screenshots of the drive line window. A serial port answers every request at once from a
 * simulated DriveLine of three family W drives, and a temp folder holds two backups with a fixed
 * modification time. Two cases are registered: the window as it opens, and after a scan of
 * addresses 1 to 10 driven by direct timer calls instead of a real timer.
 */
#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/ui/Form_main.h"
#include "line/ui/Form_driveline.h"
#include "screenshots.h"
#include "sim/drive_line.h"
#include "support/window_controls.h"

namespace {

// Three family W drives on one RTU line at 9600 8,N,2 (addresses 1, 3 and 7; drive 3 running
// forward), answering at once.
class LineOfDrives : public SerialPort {
 public:
  // Index 1 of the drives is address 3 in the list {1, 3, 7}, the drive set running here.
  LineOfDrives() : line_(Config(), {1, 3, 7}) {
    line_.drives()[1]->model().run();
    line_.drives()[1]->model().advanceTo(10'000);
  }
  bool open() override { return open_ = true; }
  void close() override { open_ = false; }
  bool isOpen() const override { return open_; }
  bool write(const Bytes& bytes) override {
    // Every reply the simulated line produces for the request is delivered before write returns,
    // so answers are waiting before the next timer tick; a closed port still reports the write as
    // failed.
    for (const Reply& reply : line_.receive(bytes, 10'000)) deliver(reply.bytes);
    return open_;
  }
  void discardInput() override {}

 private:
  // Family and RTU framing are set first, then ApplyFamilyDefaults fills in the rest of the
  // config.
  static DriveConfig Config() {
    DriveConfig c;
    c.family = Family::W;
    c.rtu = true;
    ApplyFamilyDefaults(c);
    return c;
  }
  DriveLine line_;
  bool open_ = false;
};

// A folder with backups of drives 1 and 3, written at a fixed moment so that every run draws the
// same picture.
std::string BackupFolder() {
  // The folder name is fixed, and create_directories does nothing if it exists, so each run
  // rewrites the same two files.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tavrel-site-a";
  std::filesystem::create_directories(folder);
  for (const char* name : {"W-001.kda", "W-003.kda"}) {
    // The temporary ofstream is flushed and closed at the end of this statement, before QFile
    // reopens the file, so no later write moves the modification time set below.
    std::ofstream(folder / name) << "W: Pr.01-02 [01-02H], C01002\r\n";
    QFile file(QString::fromStdString((folder / name).string()));
    file.open(QIODevice::ReadWrite);
    file.setFileTime(QDateTime(QDate(2026, 12, 1), QTime(9, 30)),
                     QFileDevice::FileModificationTime);
  }
  return folder.string();
}

Shot Scanned(ScreenshotStage& stage) {
  auto* window = new TForm_DriveLine(stage.program(), std::make_unique<LineOfDrives>(),
                                     std::make_unique<LineOfDrives>());
  stage.mainWindow().openChild(window);
  window->setCommSetting("W-Type,COM1,9600,8,N,2 RTU");
  window->setFolder(BackupFolder());
  Find<QLineEdit>(*window, "Edit_Addresses")->setText("1-10");
  Find<QCheckBox>(*window, "CheckBox_Fast")->setChecked(false);
  window->Button_ScanClick();
  // At most 200 ticks, stopping as soon as the scan reports it is no longer running.
  for (int tick = 0; tick < 200 && window->scan().running(); ++tick) window->Timer_ScanTimer();
  return {window};
}

// The empty state names the first picture by the window's object name alone.
const ScreenshotCases kLineShots({
    {"",
     [](ScreenshotStage& stage) -> Shot {
       auto* window = new TForm_DriveLine(stage.program(), std::make_unique<LineOfDrives>(),
                                          std::make_unique<LineOfDrives>());
       stage.mainWindow().openChild(window);
       return {window};
     }},
    {"Scanned", Scanned},
});

}  // namespace
