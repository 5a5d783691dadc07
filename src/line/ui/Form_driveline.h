#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "cli/params_line_session.h"
#include "comm/qt/paced_timer.h"
#include "comm/qt/qt_mapped_port.h"
#include "line/line_scan.h"

class Program;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;
class QToolButton;

// The "Drives on the line" window: scans the addresses of one line for drives (the status lamps
// of each from its one status read), keeps a folder of their backups (W-007.kda), backs them all
// up and compares them all with their backups, and opens a status monitor or a parameter manager
// for the drive selected. Nothing is written to a drive from here. The scan is a LineScan; the
// backups and compares run the command line's ParamsLineSession, a drive after the other, on a
// port of their own.
class TForm_DriveLine : public QWidget, private LineScanView {
  Q_OBJECT

 public:
  // Without ports the window talks over the program's serial layer (a port for the scan, one for
  // the backups).
  explicit TForm_DriveLine(Program& program, std::unique_ptr<SerialPort> scanPort = nullptr,
                           std::unique_ptr<SerialPort> drivesPort = nullptr,
                           QWidget* parent = nullptr);
  ~TForm_DriveLine() override;

  QSize sizeHint() const override { return {640, 430}; }

  // A status monitor or a parameter manager for a drive, with its setting and address: the main
  // window opens it.
  enum class DriveWindow { StatusMonitor, ParameterManager };
  using WindowOpener =
      std::function<void(DriveWindow which, const std::string& setting, std::int32_t address)>;
  void setWindowOpener(WindowOpener open) { open_ = std::move(open); }
  // The folder of the backups; the folder dialog unless a test replaces it.
  using FolderChooser = std::function<std::optional<std::string>()>;
  void setFolderChooser(FolderChooser choose) { chooseFolder_ = std::move(choose); }
  // A device instead of the setting's COM port (tests, and a line given by name).
  void useDevice(const QString& device);

  void setCommSetting(const std::string& settingText);
  std::string commSettingText() const;
  void setFolder(const std::string& folder);
  const LineScan& scan() const { return *scan_; }
  bool working() const;

  // Control handlers.
  void ToolButton_ComSetClick();
  void Button_ScanClick();
  void Button_StopClick();
  void Button_FolderClick();
  void Button_BackupAllClick();
  void Button_CompareAllClick();
  void Button_OpenMonitorClick();
  void Button_OpenManagerClick();
  void Timer_ScanTimer();
  void Timer_BackupTimer();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // LineScanView
  void showScanProgress(int done, int total, std::int64_t remainingMs) override;
  void driveFound(const FoundDrive& drive) override;
  void scanEnded(ScanEnd end) override;

  void BuildControls();
  void startDrives(ParamsOptions::Action action);
  void drivesEnded();
  void showBackupFiles();
  void enableControls();
  void openForSelected(DriveWindow which);
  std::string text(const Text& t) const;

  Program& program_;
  std::unique_ptr<SerialPort> scanPort_;
  std::unique_ptr<SerialPort> drivesPort_;  // the backups' sessions have an exchange of their own
  ModbusMode mode_ = ModbusMode::Rtu;
  Family family_ = Family::W;
  std::unique_ptr<LineScan> scan_;
  std::unique_ptr<ParamsLineSession> drives_;
  ParamsOptions::Action drivesAction_ = ParamsOptions::Action::Load;
  std::ostringstream drivesOut_, drivesErr_;
  std::string folder_;
  std::string device_;
  WindowOpener open_;
  FolderChooser chooseFolder_;

  QToolButton* ToolButton_ComSet = nullptr;
  QLineEdit* Edit_Addresses = nullptr;
  QCheckBox* CheckBox_Fast = nullptr;
  QPushButton* Button_Scan = nullptr;
  QPushButton* Button_Stop = nullptr;
  QProgressBar* ProgressBar_Scan = nullptr;
  QLabel* Label_Progress = nullptr;
  QTableWidget* Table_Drives = nullptr;
  QLineEdit* Edit_Folder = nullptr;
  QPushButton* Button_Folder = nullptr;
  QPushButton* Button_BackupAll = nullptr;
  QPushButton* Button_CompareAll = nullptr;
  QPushButton* Button_OpenMonitor = nullptr;
  QPushButton* Button_OpenManager = nullptr;
  QTimer* Timer_Scan = nullptr;
  QTimer* Timer_Backup = nullptr;
  std::unique_ptr<PacedTimer> scanPacer_;
  std::unique_ptr<PacedTimer> drivesPacer_;
};
