// The parameter manager window's ways to a file besides Open: the recent files in the File
// menu, a .kda file dropped on the window, and Find in the list.
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>

#include "core/program.h"
#include "core/program_version.h"
#include "params/line_search.h"
#include "params/parameter_report.h"
#include "params/params_texts.h"
#include "params/qt/report_pdf.h"
#include "params/ui/Form_prmanager.h"
#include "params/ui/dropped_file.h"
#include "params/ui/prmanager_texts.h"
#include "params/ui/recent_files_store.h"
#include "ui/apply_texts.h"

// MenuItem_File, MenuItem_Close and MenuItem_Compare are dereferenced here, so the File and
// Compare menus must be built before this runs; Recent and Export report go in just above Close.
void TForm_PrManager::BuildFileExtras() {
  MenuItem_Recent = new QMenu("MenuItem_Recent", this);
  MenuItem_Recent->setObjectName("MenuItem_Recent");
  MenuItem_File->insertMenu(MenuItem_Close, MenuItem_Recent);
  // Refilled each time the menu opens, so it shows the store's list as it is at that moment.
  connect(MenuItem_Recent, &QMenu::aboutToShow, this, &TForm_PrManager::FillRecentFiles);
  // Until a store is given, recentStore_ is null, so the menu is empty and disabled.
  FillRecentFiles();

  MenuItem_ExportReport = new QAction("MenuItem_ExportReport", this);
  MenuItem_ExportReport->setObjectName("MenuItem_ExportReport");
  MenuItem_File->insertAction(MenuItem_Close, MenuItem_ExportReport);
  MenuItem_ExportReport->setEnabled(false);
  connect(MenuItem_ExportReport, &QAction::triggered, this,
          &TForm_PrManager::MenuItem_ExportReportClick);
  // The default report dialog; setReportFileChooser can replace it afterwards.
  chooseReport_ = SaveDialog(ReportTexts::kFilter, "pdf", program_.LanguageIndex);

  MenuItem_Compare->addSeparator();
  MenuItem_Find = MenuItem_Compare->addAction("MenuItem_Find");
  MenuItem_Find->setObjectName("MenuItem_Find");
  MenuItem_Find->setShortcut(QKeySequence::Find);
  MenuItem_FindNext = MenuItem_Compare->addAction("MenuItem_FindNext");
  MenuItem_FindNext->setObjectName("MenuItem_FindNext");
  MenuItem_FindNext->setShortcut(Qt::Key_F3);
  for (QAction* action : {MenuItem_Find, MenuItem_FindNext}) {
    // The keys work with the menu not merged too.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(action);
  }
  connect(MenuItem_Find, &QAction::triggered, this, &TForm_PrManager::MenuItem_FindClick);
  connect(MenuItem_FindNext, &QAction::triggered, this, &TForm_PrManager::MenuItem_FindNextClick);
  // dragEnterEvent decides which drags are taken.
  setAcceptDrops(true);
}

void TForm_PrManager::useRecentFilesStore(RecentFilesStore& store) {
  recentStore_ = &store;
  // Refilled at once so the menu shows the new store's files.
  FillRecentFiles();
}

void TForm_PrManager::FillRecentFiles() {
  MenuItem_Recent->clear();
  const std::vector<std::string> files =
      recentStore_ != nullptr ? recentStore_->files() : std::vector<std::string>{};
  int number = 0;
  for (const std::string& path : files) {
    const QString file = QString::fromStdString(path);
    // Numbered from 1 with an ampersand for the keyboard: two files give "&1 a.kda" and "&2
    // b.kda", named MenuItem_Recent1 and MenuItem_Recent2; the path is captured by value for the
    // click.
    QAction* action = MenuItem_Recent->addAction(QString("&%1 %2").arg(++number).arg(file));
    action->setObjectName(QString("MenuItem_Recent%1").arg(number));
    connect(action, &QAction::triggered, this, [this, file] { OpenFile(file); });
  }
  MenuItem_Recent->setEnabled(!files.empty());
}

void TForm_PrManager::RememberFile() {
  const std::string& path = engine_->files().CurrentFilePath();
  // Only a file actually attached to the list, with a path, is remembered, and the menu is then
  // refilled.
  if (recentStore_ == nullptr || path.empty() || !engine_->files().fileAttached()) return;
  recentStore_->remember(path);
  FillRecentFiles();
}

bool TForm_PrManager::OpenFile(const QString& path) {
  // Refused while an exchange runs, so a recent file or a drop cannot replace the list under it.
  if (engine_->operationRunning()) return false;
  const bool opened = engine_->files().openPath(path.toStdString());
  if (opened) RememberFile();
  return opened;
}

void TForm_PrManager::dragEnterEvent(QDragEnterEvent* event) {
  // The drag is accepted only for a parameter file while no operation runs; otherwise the cursor
  // shows the drop refused.
  if (!DroppedParameterFile(event->mimeData()).isEmpty() && !engine_->operationRunning()) {
    event->acceptProposedAction();
  }
}

void TForm_PrManager::dropEvent(QDropEvent* event) {
  const QString path = DroppedParameterFile(event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  // OpenFile checks again for a running operation, since one may have started after the drag
  // entered.
  OpenFile(path);
}

void TForm_PrManager::MenuItem_FindClick() {
  // A cancelled or blank input keeps the previous search text and searches nothing.
  const std::optional<QString> typed =
      askText_(this, PickText(PrManagerTexts::kFindPrompt, program_.LanguageIndex));
  if (!typed || typed->trimmed().isEmpty()) return;
  findText_ = typed->trimmed().toStdString();
  MenuItem_FindNextClick();
}

void TForm_PrManager::MenuItem_FindNextClick() {
  // Without a search text yet, F3 asks for one as Find does.
  if (findText_.empty()) {
    MenuItem_FindClick();
    return;
  }
  const ParameterList& list = engine_->list().list();
  const int row = CheckListBox_PrList->currentRow();
  const std::optional<std::size_t> found =
      FindLine(list, findText_, row >= 0 ? std::optional<std::size_t>(row) : std::nullopt);
  if (!found) {
    // The search text is filled into the not-found message.
    showMessageBox(FillText(Pick(PrManagerTexts::kNotFound, program_.LanguageIndex), {findText_}));
    return;
  }
  // A line hidden by "Show only differences" is shown again to be seen.
  CheckListBox_PrList->setRowHidden(static_cast<int>(*found), false);
  // The line is chosen through the engine as a click would be, so the details follow it.
  engine_->list().clickLine(*found);
}

// The report of the list as it is shown: with the comparison's values and marks while one is.
void TForm_PrManager::MenuItem_ExportReportClick() {
  const int language = program_.LanguageIndex;
  const std::string& file = engine_->files().CurrentFilePath();
  QString proposed;
  // The proposed name is the file's name without its last suffix: drive.A.kda gives drive.A.pdf;
  // with no file nothing is proposed.
  if (!file.empty()) proposed = QFileInfo(QString::fromStdString(file)).completeBaseName() + ".pdf";
  const QString path = chooseReport_(this, proposed);
  if (path.isEmpty()) return;
  ReportHeader header;
  header.setting = commSettingText();
  // The setting text names the port second: "K-Type,COM1,9600,...".
  header.port = QString::fromStdString(header.setting).section(',', 1, 1).toStdString();
  header.slaveAddress = std::to_string(engine_->SlaveAddress);
  // An unsaved list is reported under the untitled name.
  header.file = file.empty() ? Pick(ParamsTexts::kUntitled, language) : file;
  header.dateTime = ReportDateTime();
  header.version = kProgramVersion;
  const std::optional<Comparison>& comparison = engine_->comparison();
  const ParameterReport report = MakeReport(engine_->list().list().texts(),
                                            comparison ? &*comparison : nullptr, header, language);
  // A returned error is shown as three lines: the failure text, the path and the error in words.
  if (const FileError error =
          WriteReportFile(report, path.toStdString(), language, ReportPdfBytes)) {
    showMessageBox(std::string(Pick(ReportTexts::kWriteFailed, language)) + "\n" +
                   path.toStdString() + "\n" + FileErrorText(error, language));
  }
}
