// The main window's environment file commands: open, save, save as and the start-up load of
// default.ken. The file's format and its reading rules are in environment_file.h.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTimer>
#include <memory>
#include <vector>

#include "app/app_texts.h"
#include "app/environment_file.h"
#include "app/ui/Form_main.h"
#include "app/ui/mdi_placement.h"
#include "core/program.h"
#include "core/text_file.h"
#include "ui/apply_texts.h"

namespace {

// QFile::encodeName gives the bytes of the path in the file system's local encoding, which the
// std::string file functions take.
std::string FileName(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The reader's windows: opened by the main window as their menu entries do, each with its frame.
class MainWindowChildren : public EnvironmentWindows {
 public:
  explicit MainWindowChildren(TForm_main& main) : main_(main) {}

  OpenedChild<StatusMonitorSettings> openStatusMonitor() override {
    return Opened<StatusMonitorSettings>(main_.OpenStatusMonitor());
  }
  OpenedChild<ParameterManagerSettings> openParameterManager() override {
    return Opened<ParameterManagerSettings>(main_.OpenParameterManager());
  }

 private:
  // Gives an empty OpenedChild when there is no frame or its widget is not of the asked settings
  // type. Each placement is owned here, so the pointer handed to the reader stays valid while this
  // object lives, which in LoadEnvironment covers the whole ApplyEnvironment call.
  template <class Settings>
  OpenedChild<Settings> Opened(QMdiSubWindow* frame) {
    auto* settings = frame != nullptr ? dynamic_cast<Settings*>(frame->widget()) : nullptr;
    if (settings == nullptr) return {};
    placements_.push_back(std::make_unique<MdiPlacement>(frame));
    return {placements_.back().get(), settings};
  }

  TForm_main& main_;
  // Held through unique_ptr so that placements already handed out keep their addresses when the
  // vector grows.
  std::vector<std::unique_ptr<MdiPlacement>> placements_;
};

QString DefaultFileChooser(QWidget* parent, bool saving, const QString& startName, int language) {
  QFileDialog dialog(parent);
  dialog.setObjectName(saving ? "SaveDialog" : "OpenDialog");
  dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilter(PickText(kMainWindowTexts.fileFilter, language));
  if (saving) dialog.setDefaultSuffix("ken");  // added to a name typed without an extension
  if (!startName.isEmpty()) dialog.selectFile(startName);
  // The dialog's result is the first selected file, or an empty string when it is cancelled or
  // nothing is selected; value(0) also yields empty on an empty list.
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

}  // namespace

// With children open, the user must confirm with Ok and CloseAll must succeed before any file
// dialog appears. A Cancel at either step leaves the windows and the paths untouched.
void TForm_main::MenuItem_OpenClick() {
  const int lang = program_.LanguageIndex;
  if (!mdiArea_->subWindowList().isEmpty()) {
    const QMessageBox::StandardButton answer =
        ask_(this, PickText(kMainWindowTexts.questionTitle, lang),
             PickText(kMainWindowTexts.closeAllQuestion, lang),
             QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton);
    if (answer != QMessageBox::Ok || !CloseAll()) return;
  }
  // A chooser set by a test takes the place of the toolkit dialog.
  const QString chosen = chooseFile_ ? chooseFile_(this, false, openDialogFileName_)
                                     : DefaultFileChooser(this, false, openDialogFileName_, lang);
  if (chosen.isEmpty()) return;
  // The chosen file becomes both where the next dialog starts and the file that a later Save
  // writes to.
  openDialogFileName_ = chosen;
  envFilePath_ = chosen;
  LoadEnvironment(false);
}

void TForm_main::MenuItem_SaveClick() { SaveEnvironment(); }

void TForm_main::MenuItem_SaveAsClick() { SaveEnvironmentAs(); }

// The start-up load: the file is default.ken in the current directory, loaded quietly, so a
// missing file shows nothing.
void TForm_main::Timer1Timer() {
  // Whether or not the file exists, a later save writes there without asking.
  envFilePath_ = QDir::toNativeSeparators(QDir::current().absoluteFilePath("default.ken"));
  LoadEnvironment(true);
}

void TForm_main::ShowEnvironmentCaption() {
  setWindowTitle(PickText(kMainWindowTexts.captionPrefix, program_.LanguageIndex) + envFilePath_);
}

void TForm_main::LoadEnvironment(bool quiet) {
  // The caption is set before reading, so even a failed read shows the path that was tried.
  ShowEnvironmentCaption();
  const int lang = program_.LanguageIndex;
  std::string text;
  const FileError readError = ReadTextFile(FileName(envFilePath_), text, kEnvironmentFileLimit);
  if (readError) {
    if (!quiet) {
      ShowNotice("MessageBox_EnvReadFailure",
                 PickText(kMainWindowTexts.readFailure, lang) + "\n" + envFilePath_ + "\n" +
                     QString::fromStdString(FileErrorText(readError, lang)));
    }
    return;
  }
  // The children adapter and its placements live only for this call.
  MainWindowChildren children(*this);
  const EnvironmentReadResult result = ApplyEnvironment(SplitTextLines(text), children);
  // A quiet load at start-up reports neither a bad value nor windows left out; only windows that
  // could be opened appear.
  if (quiet) return;
  if (const std::optional<EnvironmentReadError>& error = result.error) {
    ShowNotice("MessageBox_EnvNotInteger", PickText(kMainWindowTexts.notInteger, lang)
                                                   .arg(error->lineNumber)
                                                   .arg(QString::fromStdString(error->value)) +
                                               "\n" + envFilePath_);
  }
  // Reports the window limit and how many windows the file had beyond it.
  if (result.windowsLeftOut > 0) {
    ShowNotice("MessageBox_EnvTooManyWindows", PickText(kMainWindowTexts.tooManyWindows, lang)
                                                       .arg(kEnvironmentWindowLimit)
                                                       .arg(result.windowsLeftOut) +
                                                   "\n" + envFilePath_);
  }
}

TForm_main::SaveResult TForm_main::SaveEnvironment() {
  // With no path, Save As asks for one and then calls back here with the path set. A cancelled
  // dialog ends the loop, because an empty choice returns Cancelled.
  if (envFilePath_.isEmpty()) return SaveEnvironmentAs();
  openDialogFileName_ = envFilePath_;
  std::vector<std::string> lines;
  // Windows are written in the order they were created. Frames whose widget is neither a status
  // monitor nor a parameter manager write nothing.
  for (QMdiSubWindow* frame : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
    if (frame->isHidden()) continue;  // closed, waiting to be freed
    const MdiPlacement placement(frame);
    if (auto* monitor = dynamic_cast<StatusMonitorSettings*>(frame->widget())) {
      WriteStatusMonitorSection(placement, *monitor, lines);
    } else if (auto* manager = dynamic_cast<ParameterManagerSettings*>(frame->widget())) {
      WriteParameterManagerSection(placement, *manager, lines);
    }
  }
  // The file is written with the environment file's line end.
  const FileError error =
      WriteTextFileAtomically(FileName(envFilePath_), lines, kEnvironmentLineEnd);
  // On a failed write the user is told the path and the error, and Failed is returned, so callers
  // can tell it apart from a cancel.
  if (!error) return SaveResult::Saved;
  const int lang = program_.LanguageIndex;
  ShowNotice("MessageBox_EnvSaveFailure", PickText(kMainWindowTexts.saveFailure, lang) + "\n" +
                                              envFilePath_ + "\n" +
                                              QString::fromStdString(FileErrorText(error, lang)));
  return SaveResult::Failed;
}

TForm_main::SaveResult TForm_main::SaveEnvironmentAs() {
  const QString chosen =
      chooseFile_ ? chooseFile_(this, true, openDialogFileName_)
                  : DefaultFileChooser(this, true, openDialogFileName_, program_.LanguageIndex);
  // A cancel leaves the current path and caption as they were.
  if (chosen.isEmpty()) return SaveResult::Cancelled;
  // The path changes before the write, so even if the write fails, later saves go to the new file
  // and the caption shows it.
  envFilePath_ = chosen;
  ShowEnvironmentCaption();
  return SaveEnvironment();
}

void TForm_main::ShowNotice(const char* name, const QString& text) {
  QMessageBox box(QMessageBox::Warning, QApplication::applicationName(), text, QMessageBox::Ok,
                  this);
  box.setObjectName(name);
  box.exec();
}
