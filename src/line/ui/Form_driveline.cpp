/*
 * Runs the drive line window. The user picks a line setting and an address list, and a LineScan on
 * one port probes each address and adds a table row for each drive that answers. A
 * ParamsLineSession on a second port then backs up or compares every found drive against its file
 * in a chosen folder. Each engine has its own QTimer and PacedTimer, which either tick every
 * kTickIntervalMs or, in fast exchange, advance the engine to its next deadline. Only one job runs
 * at a time: working() gates every control, and the engines are released before their ports.
 */
#include "line/ui/Form_driveline.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "autodetect/detect_duration.h"
#include "comm/comm_setting.h"
#include "comm/families.h"
#include "comm/ui/Form_comset.h"
#include "core/filled_text.h"
#include "core/program.h"
#include "core/tick.h"
#include "line/address_list.h"
#include "line/drive_files.h"
#include "line/line_texts.h"
#include "monitor/status_record.h"
#include "ui/apply_texts.h"

namespace {

// Column 0 is the address, the lamp columns follow, then the file, date and compare columns, so
// kColumns is kLampCount + 4.
constexpr int kLampColumn = 1;  // the lamps in the window's order, after the address
constexpr int kFileColumn = kLampColumn + kLampCount;
constexpr int kDateColumn = kFileColumn + 1;
constexpr int kCompareColumn = kDateColumn + 1;
constexpr int kColumns = kCompareColumn + 1;

QString Q(const std::string& text) { return QString::fromStdString(text); }

QLabel* MakeLabel(QWidget* parent, const char* name, int x, int y) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->move(x, y + 4);
  return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, int x, int y, int width) {
  auto* button = new QPushButton(parent);
  button->setObjectName(name);
  button->setGeometry(x, y, width, 26);
  return button;
}

// Unavailable falls through to light grey, which is also the colour of every lamp of a drive that
// refused the request.
QColor LampColour(LampMode mode) {
  switch (mode) {
    case LampMode::Red:
      return QColor(220, 30, 30);
    case LampMode::Blinking:
      return QColor(240, 150, 150);
    case LampMode::White:
      return QColor(Qt::white);
    case LampMode::Unavailable:
      break;
  }
  return QColor(Qt::lightGray);
}

}  // namespace

// Either port may be null. The scan engine is built on the scan port before any control exists,
// and the drive session is made only when a job starts.
TForm_DriveLine::TForm_DriveLine(Program& program, std::unique_ptr<SerialPort> scanPort,
                                 std::unique_ptr<SerialPort> drivesPort, QWidget* parent)
    : QWidget(parent),
      program_(program),
      scanPort_(std::move(scanPort)),
      drivesPort_(std::move(drivesPort)) {
  setObjectName("Form_DriveLine");
  // A missing port is replaced by a QtMappedPort, whose device useDevice can set later.
  if (!scanPort_) scanPort_ = std::make_unique<QtMappedPort>();
  if (!drivesPort_) drivesPort_ = std::make_unique<QtMappedPort>();
  // The cast picks this window's LineScanView base, whose callbacks fill the progress bar, table
  // and label.
  scan_ = std::make_unique<LineScan>(program_, *scanPort_, static_cast<LineScanView&>(*this));
  // The folder picker is replaceable. A cancelled dialog gives an empty QString and so no folder.
  chooseFolder_ = [this]() -> std::optional<std::string> {
    const QString folder =
        QFileDialog::getExistingDirectory(this, Q(text(LineTexts::kFolderPrompt)), Q(folder_));
    if (folder.isEmpty()) return std::nullopt;
    return folder.toStdString();
  };
  setMinimumSize(640, 430);
  resize(640, 430);
  BuildControls();
  // This comes after BuildControls, so every control named in the texts already exists.
  ApplyControlTexts(this, DriveLineControlTexts(), program_.LanguageIndex);

  Timer_Scan = new QTimer(this);
  Timer_Scan->setObjectName("Timer_Scan");
  Timer_Scan->setInterval(kTickIntervalMs);
  connect(Timer_Scan, &QTimer::timeout, this, &TForm_DriveLine::Timer_ScanTimer);
  // The pacer reads the scan's next deadline through this lambda whenever it asks.
  scanPacer_ = std::make_unique<PacedTimer>(*Timer_Scan, *scanPort_,
                                            [this] { return scan_->nextDeadline(); });
  Timer_Backup = new QTimer(this);
  Timer_Backup->setObjectName("Timer_Backup");
  Timer_Backup->setInterval(kTickIntervalMs);
  connect(Timer_Backup, &QTimer::timeout, this, &TForm_DriveLine::Timer_BackupTimer);
  // While no backup or compare session exists, there is no deadline.
  drivesPacer_ = std::make_unique<PacedTimer>(*Timer_Backup, *drivesPort_, [this] {
    return drives_ ? drives_->nextDeadline() : std::nullopt;
  });

  // The window starts at a default line setting, with the buttons set for an idle window that has
  // found nothing.
  setCommSetting("K-Type,COM1,9600,7,N,2 ASCII");
  enableControls();
}

TForm_DriveLine::~TForm_DriveLine() {
  // The engines let go of their ports before the ports go.
  drives_.reset();
  scan_.reset();
  // The pacers were built on the ports and read the engines through lambdas on this. Resetting
  // them here makes none of them outlive what it points at, whatever the order in which the
  // members are declared.
  scanPacer_.reset();
  drivesPacer_.reset();
}

std::string TForm_DriveLine::text(const Text& t) const { return Pick(t, program_.LanguageIndex); }

void TForm_DriveLine::BuildControls() {
  MakeLabel(this, "Label_Setting", 8, 8);
  ToolButton_ComSet = new QToolButton(this);
  ToolButton_ComSet->setObjectName("ToolButton_ComSet");
  ToolButton_ComSet->setGeometry(100, 8, 250, 26);
  connect(ToolButton_ComSet, &QToolButton::clicked, this, &TForm_DriveLine::ToolButton_ComSetClick);
  MakeLabel(this, "Label_Addresses", 362, 8);
  // The address list starts as the whole slave range 1-247.
  Edit_Addresses = new QLineEdit("1-247", this);
  Edit_Addresses->setObjectName("Edit_Addresses");
  Edit_Addresses->setGeometry(450, 8, 182, 26);

  CheckBox_Fast = new QCheckBox(this);
  CheckBox_Fast->setObjectName("CheckBox_Fast");
  CheckBox_Fast->setGeometry(8, 40, 150, 26);
  // Fast exchange is on by default.
  CheckBox_Fast->setChecked(true);
  Button_Scan = MakeButton(this, "Button_Scan", 160, 40, 90);
  Button_Stop = MakeButton(this, "Button_Stop", 256, 40, 90);
  ProgressBar_Scan = new QProgressBar(this);
  ProgressBar_Scan->setObjectName("ProgressBar_Scan");
  ProgressBar_Scan->setGeometry(352, 40, 280, 26);
  Label_Progress = new QLabel(this);
  Label_Progress->setObjectName("Label_Progress");
  Label_Progress->setGeometry(8, 70, 624, 22);
  connect(Button_Scan, &QPushButton::clicked, this, &TForm_DriveLine::Button_ScanClick);
  connect(Button_Stop, &QPushButton::clicked, this, &TForm_DriveLine::Button_StopClick);

  // Rows come only from driveFound. Column 0 keeps the bare address in Qt::UserRole, because its
  // text may carry a late or refused mark. showBackupFiles, drivesEnded and openForSelected read
  // the address back from there.
  Table_Drives = new QTableWidget(0, kColumns, this);
  Table_Drives->setObjectName("Table_Drives");
  Table_Drives->setGeometry(8, 96, 624, 230);
  Table_Drives->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Single selection, so openForSelected always works on one row.
  Table_Drives->setSelectionMode(QAbstractItemView::SingleSelection);
  Table_Drives->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Table_Drives->verticalHeader()->hide();
  Table_Drives->setWordWrap(false);
  QStringList headers{Q(text(LineTexts::kAddressColumn))};
  for (int i = 0; i < kLampCount; ++i) headers << LampColumnName(static_cast<Lamp>(i));
  headers << Q(text(LineTexts::kBackupColumn)) << Q(text(LineTexts::kDateColumn))
          << Q(text(LineTexts::kCompareColumn));
  Table_Drives->setHorizontalHeaderLabels(headers);
  Table_Drives->setColumnWidth(0, 60);
  for (int i = 0; i < kLampCount; ++i) Table_Drives->setColumnWidth(kLampColumn + i, 33);
  Table_Drives->setColumnWidth(kFileColumn, 84);
  Table_Drives->setColumnWidth(kDateColumn, 124);
  // The compare column stretches to fill the rest of the table.
  Table_Drives->horizontalHeader()->setStretchLastSection(true);
  connect(Table_Drives, &QTableWidget::itemSelectionChanged, this,
          &TForm_DriveLine::enableControls);

  MakeLabel(this, "Label_Folder", 8, 334);
  Edit_Folder = new QLineEdit(this);
  Edit_Folder->setObjectName("Edit_Folder");
  // Read-only: the folder changes only through the picker.
  Edit_Folder->setReadOnly(true);
  Edit_Folder->setGeometry(100, 334, 430, 26);
  Button_Folder = MakeButton(this, "Button_Folder", 536, 334, 96);
  Button_BackupAll = MakeButton(this, "Button_BackupAll", 8, 366, 150);
  Button_CompareAll = MakeButton(this, "Button_CompareAll", 164, 366, 190);
  Button_OpenMonitor = MakeButton(this, "Button_OpenMonitor", 8, 398, 200);
  Button_OpenManager = MakeButton(this, "Button_OpenManager", 214, 398, 200);
  connect(Button_Folder, &QPushButton::clicked, this, &TForm_DriveLine::Button_FolderClick);
  connect(Button_BackupAll, &QPushButton::clicked, this, &TForm_DriveLine::Button_BackupAllClick);
  connect(Button_CompareAll, &QPushButton::clicked, this, &TForm_DriveLine::Button_CompareAllClick);
  connect(Button_OpenMonitor, &QPushButton::clicked, this,
          &TForm_DriveLine::Button_OpenMonitorClick);
  connect(Button_OpenManager, &QPushButton::clicked, this,
          &TForm_DriveLine::Button_OpenManagerClick);
}

// Both ports get the same device, so backups and compares talk to the line that was scanned. A
// port that is no QtMappedPort is left as it is.
void TForm_DriveLine::useDevice(const QString& device) {
  device_ = device.toStdString();
  for (SerialPort* port : {scanPort_.get(), drivesPort_.get()}) {
    if (auto* mapped = dynamic_cast<QtMappedPort*>(port)) mapped->setDevice(device);
  }
}

// Ignored while a job runs. The text is parsed into the scan port's settings, mode and family with
// an error callback that does nothing, then copied to the drives port so that both ports use the
// same setting.
void TForm_DriveLine::setCommSetting(const std::string& settingText) {
  if (working()) return;
  ApplyCommSettingText(settingText, scanPort_->settings(), mode_, family_,
                       [](const std::string&) {});
  drivesPort_->settings() = scanPort_->settings();
  ToolButton_ComSet->setText(Q(commSettingText()));
}

std::string TForm_DriveLine::commSettingText() const {
  return FormatCommSetting(scanPort_->settings(), mode_, family_);
}

// The dialog edits the scan port's settings, and the drives port is then made the same, as in
// setCommSetting.
void TForm_DriveLine::ToolButton_ComSetClick() {
  if (working()) return;
  ApplyCommSetting(scanPort_->settings(), mode_, family_, commSettingText(), program_.LanguageIndex,
                   this);
  drivesPort_->settings() = scanPort_->settings();
  ToolButton_ComSet->setText(Q(commSettingText()));
}

// Busy while the scan runs or while a session exists. drives_ is reset in drivesEnded and
// closeEvent.
bool TForm_DriveLine::working() const { return scan_->running() || drives_ != nullptr; }

// Every control except Stop needs an idle window. Backup and compare also need a found drive, and
// the open buttons need a selected row.
void TForm_DriveLine::enableControls() {
  const bool idle = !working();
  const bool found = !scan_->found().empty();
  const bool selected = !Table_Drives->selectedItems().isEmpty();
  ToolButton_ComSet->setEnabled(idle);
  Edit_Addresses->setEnabled(idle);
  CheckBox_Fast->setEnabled(idle);
  Button_Scan->setEnabled(idle);
  Button_Stop->setEnabled(!idle);
  Button_Folder->setEnabled(idle);
  Button_BackupAll->setEnabled(idle && found);
  Button_CompareAll->setEnabled(idle && found);
  Button_OpenMonitor->setEnabled(idle && selected);
  Button_OpenManager->setEnabled(idle && selected);
}

void TForm_DriveLine::Button_ScanClick() {
  if (working()) return;
  // The family's highest address is capped at 247, so a family that allows 255 is still scanned
  // only up to 247.
  const std::int32_t highest =
      std::min<std::int32_t>(static_cast<std::int32_t>(DescriptionOf(family_).highestAddress), 247);
  const AddressList list =
      ReadAddressList(Edit_Addresses->text().toStdString(), highest, program_.LanguageIndex);
  // A bad list leaves the table and the last scan's results untouched and shows the reason.
  if (!list.valid()) {
    Label_Progress->setText(Q(list.error));
    return;
  }
  // The table is cleared only once the list is good. The scan clears its own found drives in
  // start.
  Table_Drives->setRowCount(0);
  scan_->setLine(family_, mode_);
  // Default FastExchangeSettings are used. The pacer is told the same mode, so the timer advances
  // to deadlines instead of ticking.
  scan_->setFastExchange(CheckBox_Fast->isChecked() ? std::optional(FastExchangeSettings{})
                                                    : std::nullopt);
  scanPacer_->setFast(CheckBox_Fast->isChecked());
  // The scan starts before the timer, so the first timeout finds it running. start has already
  // shown progress 0 of total.
  scan_->start(list.addresses);
  Timer_Scan->start();
  enableControls();
}

void TForm_DriveLine::Button_StopClick() {
  if (scan_->running()) scan_->stop();
  if (drives_) drives_->interrupt();
}

// In fast mode the scan advances to the pacer's clock and the timer is rearmed; otherwise the scan
// takes one tick. After each step the timer stops once the scan has ended, whether finished, port
// busy or stopped by the user.
void TForm_DriveLine::Timer_ScanTimer() {
  if (scanPacer_->fast()) {
    scan_->advance(scanPacer_->nowMs());
    scanPacer_->rearm();
  } else {
    scan_->tick();
  }
  if (!scan_->running()) Timer_Scan->stop();
}

void TForm_DriveLine::showScanProgress(int done, int total, std::int64_t remainingMs) {
  // The maximum is at least 1, because a range of 0 to 0 makes a QProgressBar show its busy
  // indicator.
  ProgressBar_Scan->setMaximum(std::max(total, 1));
  ProgressBar_Scan->setValue(done);
  Label_Progress->setText(Q(PickFilled(LineTexts::kTimeLeft, program_.LanguageIndex,
                                       {std::to_string(done), std::to_string(total),
                                        DurationText(remainingMs, program_.LanguageIndex)})));
}

// Appends one row for the drive. A late answer is marked with its delay, so address 7 with lateMs
// 350 reads "7 (late, 350 ms)"; only a drive that was not late gets the refused mark. A refused
// drive shows grey lamps and its refusal as a tooltip.
void TForm_DriveLine::driveFound(const FoundDrive& drive) {
  const int row = Table_Drives->rowCount();
  Table_Drives->insertRow(row);
  std::string address = std::to_string(drive.address);
  if (drive.lateMs) {
    address = PickFilled(LineTexts::kLateMark, program_.LanguageIndex,
                         {address, std::to_string(*drive.lateMs)});
  } else if (drive.refused()) {
    address = PickFilled(LineTexts::kRefused, program_.LanguageIndex, {address});
  }
  auto* addressItem = new QTableWidgetItem(Q(address));
  // The bare address, for matching rows to drives later.
  addressItem->setData(Qt::UserRole, drive.address);
  if (drive.refused()) addressItem->setToolTip(Q(drive.status.error));
  Table_Drives->setItem(row, 0, addressItem);
  for (int i = 0; i < kLampCount; ++i) {
    auto* lamp = new QTableWidgetItem;
    lamp->setBackground(
        LampColour(drive.refused() ? LampMode::Unavailable : drive.status.lamps[i]));
    Table_Drives->setItem(row, kLampColumn + i, lamp);
  }
  // Refills the file and date of every row, the new one included, from the current folder.
  showBackupFiles();
}

void TForm_DriveLine::scanEnded(ScanEnd end) {
  // Only a stop by the user uses the stopped text. Finished and PortBusy both report the scanned
  // count with scan_->done().
  const Text& said = end == ScanEnd::User ? LineTexts::kScanStopped : LineTexts::kScanEnd;
  Label_Progress->setText(
      Q(PickFilled(said, program_.LanguageIndex,
                   {std::to_string(scan_->done()), std::to_string(scan_->total()),
                    std::to_string(scan_->found().size())})));
  enableControls();
}

void TForm_DriveLine::setFolder(const std::string& folder) {
  folder_ = folder;
  Edit_Folder->setText(Q(folder));
  showBackupFiles();
}

void TForm_DriveLine::Button_FolderClick() {
  // Nothing happens while a job runs or when no picker is set, and a cancelled pick keeps the old
  // folder.
  if (working() || !chooseFolder_) return;
  if (const std::optional<std::string> folder = chooseFolder_()) setFolder(*folder);
}

// Each drive's file in the folder and when it was written.
void TForm_DriveLine::showBackupFiles() {
  // A file counts only when it is a regular file. Without a folder or a file, the row shows the
  // no-backup text and an empty date.
  for (int row = 0; row < Table_Drives->rowCount(); ++row) {
    const std::int32_t address = Table_Drives->item(row, 0)->data(Qt::UserRole).toInt();
    QString name = Q(text(LineTexts::kNoBackup)), date;
    if (!folder_.empty()) {
      // With folder "/b", the family's letter W and address 7, this is "/b/W-007.kda".
      const QFileInfo file(Q(DriveFilePath(folder_, family_, address)));
      if (file.isFile()) {
        name = file.fileName();
        date = file.lastModified().toString("yyyy-MM-dd HH:mm");
      }
    }
    Table_Drives->setItem(row, kFileColumn, new QTableWidgetItem(name));
    Table_Drives->setItem(row, kDateColumn, new QTableWidgetItem(date));
  }
}

void TForm_DriveLine::Button_BackupAllClick() { startDrives(ParamsOptions::Action::Load); }

void TForm_DriveLine::Button_CompareAllClick() { startDrives(ParamsOptions::Action::Diff); }

// The found drives one after another, each with its file in the folder: a load into it, or a
// compare with it. Neither writes to a drive.
void TForm_DriveLine::startDrives(ParamsOptions::Action action) {
  // Needs an idle window and at least one found drive. Without a folder it only says so.
  if (working() || scan_->found().empty()) return;
  if (folder_.empty()) {
    Label_Progress->setText(Q(text(LineTexts::kNoFolder)));
    return;
  }
  ParamsOptions options;
  options.action = action;
  options.withDrive = action == ParamsOptions::Action::Diff;
  // The session gets the scanned line: the same setting text, port settings, family, mode and
  // device.
  options.line.settingText = commSettingText();
  options.line.port = scanPort_->settings();
  options.line.familyCode = family_;
  options.line.commMode = mode_;
  options.line.device = device_;
  options.line.languageIndex = program_.LanguageIndex;
  options.fast = CheckBox_Fast->isChecked();
  // The addresses are sorted. Timer_BackupTimer sorts them the same way to name the drive at index
  // done.
  for (const FoundDrive& drive : scan_->found()) options.drives.push_back(drive.address);
  std::sort(options.drives.begin(), options.drives.end());
  options.driveFolder = folder_;
  drivesAction_ = action;
  // Output of an earlier run is dropped by emptying both streams' buffers.
  drivesOut_.str("");
  drivesErr_.str("");
  // Every compare cell is blanked before a new run.
  for (int row = 0; row < Table_Drives->rowCount(); ++row)
    Table_Drives->setItem(row, kCompareColumn, new QTableWidgetItem);
  // The progress bar now counts drives rather than addresses.
  ProgressBar_Scan->setMaximum(static_cast<int>(options.drives.size()));
  ProgressBar_Scan->setValue(0);
  drives_ = std::make_unique<ParamsLineSession>(options, *drivesPort_, drivesOut_, drivesErr_);
  drivesPacer_->setFast(options.fast);
  Timer_Backup->start();
  enableControls();
  // A session that is already finished when made is wound up at once, rather than at the first
  // timeout.
  if (drives_->finished()) drivesEnded();
}

void TForm_DriveLine::Timer_BackupTimer() {
  // A timeout can still come after closeEvent dropped the session, which does not stop this timer.
  if (!drives_) return;
  if (drivesPacer_->fast()) {
    drives_->advance(drivesPacer_->nowMs());
    drivesPacer_->rearm();
  } else {
    drives_->tick();
  }
  // Progress counts results. With drives 3, 9 and 12 and one result, the label names address 9 as
  // drive 2 of 3.
  const std::size_t done = drives_->results().size();
  ProgressBar_Scan->setValue(static_cast<int>(done));
  const std::size_t total = scan_->found().size();
  // Once every drive has a result, there is no next address to name, and addresses[done] would be
  // past the end.
  if (done < total) {
    std::vector<std::int32_t> addresses;
    for (const FoundDrive& drive : scan_->found()) addresses.push_back(drive.address);
    std::sort(addresses.begin(), addresses.end());
    Label_Progress->setText(Q(PickFilled(
        LineTexts::kWorkingOn, program_.LanguageIndex,
        {std::to_string(addresses[done]), std::to_string(done + 1), std::to_string(total)})));
  }
  if (drives_->finished()) drivesEnded();
}

// Stops the timer and counts status 0 as good and any other status as the other kind. For a
// compare, each row's compare cell gets a word, and then the summary replaces the progress text.
void TForm_DriveLine::drivesEnded() {
  Timer_Backup->stop();
  int good = 0, other = 0;
  for (const ParamsLineSession::DriveResult& result : drives_->results()) {
    if (result.status == 0) {
      ++good;
    } else {
      ++other;
    }
    if (drivesAction_ != ParamsOptions::Action::Diff) continue;
    // Status 2 with result "no file" shows the no-backup text. Otherwise a positive difference
    // count wins, so 3 differences read "3 differ"; then status 0 reads "same", and anything else
    // "failed".
    std::string said = result.status == 2 && result.result == "no file" ? text(LineTexts::kNoBackup)
                       : result.differences > 0
                           ? PickFilled(LineTexts::kDiffer, program_.LanguageIndex,
                                        {std::to_string(result.differences)})
                       : result.status == 0 ? text(LineTexts::kSame)
                                            : text(LineTexts::kFailed);
    for (int row = 0; row < Table_Drives->rowCount(); ++row) {
      // Rows are matched by the bare address stored in column 0, not by their position.
      if (Table_Drives->item(row, 0)->data(Qt::UserRole).toInt() == result.address)
        Table_Drives->setItem(row, kCompareColumn, new QTableWidgetItem(Q(said)));
    }
  }
  const int count = good + other;
  Label_Progress->setText(
      Q(drivesAction_ == ParamsOptions::Action::Load
            ? PickFilled(LineTexts::kBackedUp, program_.LanguageIndex,
                         {std::to_string(good), std::to_string(other)})
            : PickFilled(LineTexts::kCompared, program_.LanguageIndex,
                         {std::to_string(count), std::to_string(good), std::to_string(other)})));
  // Dropping the session after its results are read makes working() false before the buttons are
  // enabled again.
  drives_.reset();
  showBackupFiles();
  enableControls();
}

// Hands the open_ callback the window kind, the current setting text and the selected row's
// address. Without a selection or a callback, nothing happens.
void TForm_DriveLine::openForSelected(DriveWindow which) {
  const QList<QTableWidgetItem*> selected = Table_Drives->selectedItems();
  if (selected.isEmpty() || !open_) return;
  const int row = selected.front()->row();
  open_(which, commSettingText(), Table_Drives->item(row, 0)->data(Qt::UserRole).toInt());
}

void TForm_DriveLine::Button_OpenMonitorClick() { openForSelected(DriveWindow::StatusMonitor); }

void TForm_DriveLine::Button_OpenManagerClick() { openForSelected(DriveWindow::ParameterManager); }

void TForm_DriveLine::closeEvent(QCloseEvent* event) {
  // A scan or a backup in hand stops with the window.
  if (scan_->running()) scan_->stop();
  // The session is dropped without drivesEnded, so its results are never shown, and the backup
  // timer's next timeout finds no session.
  drives_.reset();
  event->accept();
}
