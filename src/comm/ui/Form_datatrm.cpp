/*
 * Implements the traffic monitor window as a view over a TrafficWatch engine that runs on the
 * window's serial port. The engine reports pane changes through paneChanged, which only marks a
 * direction dirty and starts a single-shot timer. refreshMemos then brings each dirty memo up to
 * date through UpdateMemo, which edits it incrementally and keeps, per pane, the first line number
 * last shown. Toolbar buttons and menu actions are wired to the same handlers, so start and stop,
 * port setting, line width and saving behave alike from either. While the window listens on its
 * own port, the controls that change the port or the Tx pane are locked.
 */
#include "comm/ui/Form_datatrm.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <string>
#include <tuple>
#include <vector>

#include "comm/comm_setting.h"
#include "comm/qt/qt_mapped_port.h"
#include "comm/traffic_monitor_texts.h"
#include "comm/ui/Form_comset.h"
#include "core/program.h"
#include "core/text_file.h"
#include "tools/ui/Form_inputbox.h"
#include "ui/apply_texts.h"

namespace {

// Panes are redrawn at most this often, so a busy line costs no more than a few redraws a second.
constexpr int kRefreshMilliseconds = 50;

// Builds the whole text for the cases where the memo cannot be edited in place; lines are read as
// Latin-1, so each byte becomes exactly one character.
QString PaneText(const TrafficPane& pane) {
  QStringList lines;
  for (const auto& line : pane.lines()) lines << QString::fromLatin1(line);
  return lines.join('\n');
}

// Brings the memo up to date with the pane by editing only what changed: lines gone from the top,
// the last line grown, new lines below. Like a terminal, a view scrolled back (or a selection)
// keeps its lines while traffic flows; a view at the bottom follows the newest line.
void UpdateMemo(QPlainTextEdit* memo, const TrafficPane& pane, std::uint64_t& shownFirstLine) {
  QScrollBar* bar = memo->verticalScrollBar();
  // Read before any edit: a view at the scroll maximum counts as following, and the old top lets a
  // scrolled-back view be kept in place.
  const bool following = bar->value() >= bar->maximum();
  const int oldTop = bar->value();
  QTextDocument* document = memo->document();
  const auto& lines = pane.lines();
  // This is how many lines the pane has dropped from its top since the last update; for example, a
  // firstLineNumber of 120 after 100 gives 20.
  const std::uint64_t gone = pane.firstLineNumber() - shownFirstLine;
  const auto shown = static_cast<std::uint64_t>(document->blockCount());
  shownFirstLine = pane.firstLineNumber();
  // The text is rebuilt when every shown line is gone, or when more shown lines survive than the
  // pane now holds: 50 shown with 20 gone against a 25-line pane gives 30 > 25. A pane numbered
  // lower than before wraps gone to a huge unsigned value and also rebuilds.
  if (gone >= shown || shown - gone > lines.size()) {
    memo->setPlainText(PaneText(pane));
  } else {
    QTextCursor cursor(document);
    // A single edit block makes the removals and insertions one document change.
    cursor.beginEditBlock();
    if (gone > 0) {
      // The cursor starts at the document's start, so selecting gone blocks and removing them
      // deletes the dropped lines along with their line breaks.
      cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, static_cast<int>(gone));
      cursor.removeSelectedText();
    }
    // After removal, the memo's last block matches pane line lastShown, which may have grown
    // since. Only its missing tail is appended: a 10-character block (length 11, counting the
    // separator) against a 16-character line appends 6 characters.
    const auto lastShown = static_cast<std::size_t>(document->blockCount() - 1);
    const auto shownLength = static_cast<std::size_t>(document->lastBlock().length() - 1);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QString::fromLatin1(lines[lastShown].substr(shownLength)));
    // Every pane line past the last one shown becomes a new block.
    for (std::size_t i = lastShown + 1; i < lines.size(); ++i) {
      cursor.insertBlock();
      cursor.insertText(QString::fromLatin1(lines[i]));
    }
    cursor.endEditBlock();
    // A scrolled-back view moves up by the removed line count, so the text at the top stays the
    // same.
    if (!following) bar->setValue(oldTop - static_cast<int>(gone));
  }
  // This runs after the edits so that the new maximum is used.
  if (following) bar->setValue(bar->maximum());
}

}  // namespace

// An empty port is replaced by a QtMappedPort in the program's language; ask_ uses the input-box
// asker until setNumberAsker replaces it.
TForm_DataTRM::TForm_DataTRM(Program& program, std::unique_ptr<SerialPort> port, QWidget* parent)
    : QWidget(parent),
      program_(program),
      port_(port ? std::move(port) : std::make_unique<QtMappedPort>(program.LanguageIndex)),
      ask_(InputBoxAsker(program.LanguageIndex)) {
  setObjectName("Form_DataTRM");
  // Closing deletes the window, which runs the destructor and so tears down the engine.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(sizeHint());
  // The default chooser is a save dialog that adds .txt when no suffix is typed; on cancel it
  // returns an empty string, which saveLines takes as no save.
  chooseFile_ = [this](QWidget* parentWidget) {
    QFileDialog dialog(parentWidget);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("txt");
    dialog.setNameFilter(PickText(TrafficMonitorTexts::kSaveFilter, program_.LanguageIndex));
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
  };

  // port_ is built before engine_, so the engine's port exists for the engine's whole life.
  engine_ = std::make_unique<TrafficWatch>(program_, *port_, static_cast<TrafficWatchView&>(*this));

  // Single-shot and started only when idle, so all changes within one interval share a single
  // refresh.
  refreshTimer_ = new QTimer(this);
  refreshTimer_->setSingleShot(true);
  refreshTimer_->setInterval(kRefreshMilliseconds);
  connect(refreshTimer_, &QTimer::timeout, this, &TForm_DataTRM::refreshMemos);

  // The controls must exist before their texts are applied and before refreshMemos touches the
  // memos.
  buildControls();
  ApplyControlTexts(this, TrafficMonitorTexts::kControls, program_.LanguageIndex);
  ToolButton_ComSet->setText(
      QString::fromStdString(FormatCommSetting(port_->settings(), CommMode, FamilyCode)));
  // Both panes are marked dirty so the first refresh draws whatever the engine already holds.
  rxDirty_ = txDirty_ = true;
  refreshMemos();
}

// The engine goes first: it leaves the program's list and closes the port it was given.
TForm_DataTRM::~TForm_DataTRM() { engine_.reset(); }

// Creates the two menus, the toolbar and both panes, and connects each button and its menu twin to
// the same handler; Stop starts disabled, as showStarted(false) would leave it.
void TForm_DataTRM::buildControls() {
  MenuItem_Setting = new QMenu(this);
  MenuItem_Setting->setObjectName("MenuItem_Setting");
  MenuItem_ComSet = MenuItem_Setting->addAction(QString());
  MenuItem_ComSet->setObjectName("MenuItem_ComSet");
  MenuItem_RxWords = MenuItem_Setting->addAction(QString());
  MenuItem_RxWords->setObjectName("MenuItem_RxWords");
  MenuItem_TxWords = MenuItem_Setting->addAction(QString());
  MenuItem_TxWords->setObjectName("MenuItem_TxWords");
  MenuItem_Control = new QMenu(this);
  MenuItem_Control->setObjectName("MenuItem_Control");
  MenuItem_Start = MenuItem_Control->addAction(QString());
  MenuItem_Start->setObjectName("MenuItem_Start");
  MenuItem_Stop = MenuItem_Control->addAction(QString());
  MenuItem_Stop->setObjectName("MenuItem_Stop");
  MenuItem_Stop->setEnabled(false);
  MenuItem_Control->addSeparator();
  MenuItem_SaveLog = MenuItem_Control->addAction(QString());
  MenuItem_SaveLog->setObjectName("MenuItem_SaveLog");

  auto* toolBar = new QToolBar(this);
  toolBar->setObjectName("ToolBar1");
  toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // Each tool button is parented to the toolbar and placed on it.
  auto makeToolButton = [toolBar](const char* name) {
    auto* button = new QToolButton(toolBar);
    button->setObjectName(name);
    toolBar->addWidget(button);
    return button;
  };
  ToolButton_Start = makeToolButton("ToolButton_Start");
  ToolButton_Stop = makeToolButton("ToolButton_Stop");
  ToolButton_Stop->setEnabled(false);
  toolBar->addSeparator();
  ToolButton_ComSet = makeToolButton("ToolButton_ComSet");
  toolBar->addSeparator();
  CheckBox_ComOpen = new QCheckBox(toolBar);
  CheckBox_ComOpen->setObjectName("CheckBox_ComOpen");
  toolBar->addWidget(CheckBox_ComOpen);
  toolBar->addSeparator();
  ToolButton_SaveLog = makeToolButton("ToolButton_SaveLog");

  auto* panes = new QHBoxLayout;
  panes->addWidget(buildPane("Label_ComRx", "Memo_ComRx", "BitBtn_RClear", "BitBtn_RSave",
                             Label_ComRx, Memo_ComRx, BitBtn_RClear, BitBtn_RSave));
  panes->addWidget(buildPane("Label_ComTx", "Memo_ComTx", "BitBtn_TClear", "BitBtn_TSave",
                             Label_ComTx, Memo_ComTx, BitBtn_TClear, BitBtn_TSave));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(toolBar);
  layout->addLayout(panes, 1);

  connect(ToolButton_Start, &QToolButton::clicked, this, &TForm_DataTRM::StartClick);
  connect(MenuItem_Start, &QAction::triggered, this, &TForm_DataTRM::StartClick);
  connect(ToolButton_Stop, &QToolButton::clicked, this, &TForm_DataTRM::StopClick);
  connect(MenuItem_Stop, &QAction::triggered, this, &TForm_DataTRM::StopClick);
  connect(ToolButton_ComSet, &QToolButton::clicked, this, &TForm_DataTRM::ComSetClick);
  connect(MenuItem_ComSet, &QAction::triggered, this, &TForm_DataTRM::ComSetClick);
  connect(MenuItem_RxWords, &QAction::triggered, this, &TForm_DataTRM::RxWordsClick);
  connect(MenuItem_TxWords, &QAction::triggered, this, &TForm_DataTRM::TxWordsClick);
  connect(CheckBox_ComOpen, &QCheckBox::clicked, this, &TForm_DataTRM::CheckBox_ComOpenClick);
  connect(BitBtn_RClear, &QPushButton::clicked, this,
          [this] { clearPane(TrafficDirection::Received); });
  connect(BitBtn_TClear, &QPushButton::clicked, this,
          [this] { clearPane(TrafficDirection::Transmitted); });
  connect(BitBtn_RSave, &QPushButton::clicked, this,
          [this] { savePane(TrafficDirection::Received); });
  connect(BitBtn_TSave, &QPushButton::clicked, this,
          [this] { savePane(TrafficDirection::Transmitted); });
  connect(ToolButton_SaveLog, &QToolButton::clicked, this, &TForm_DataTRM::SaveLogClick);
  connect(MenuItem_SaveLog, &QAction::triggered, this, &TForm_DataTRM::SaveLogClick);
}

// Builds one pane (label, read-only memo, clear and save buttons) and hands the widgets back
// through the reference arguments, so the same code serves both Rx and Tx.
QWidget* TForm_DataTRM::buildPane(const char* label, const char* memo, const char* clear,
                                  const char* save, QLabel*& labelOut, QPlainTextEdit*& memoOut,
                                  QPushButton*& clearOut, QPushButton*& saveOut) {
  auto* pane = new QWidget(this);
  labelOut = new QLabel(pane);
  labelOut->setObjectName(label);
  memoOut = new QPlainTextEdit(pane);
  memoOut->setObjectName(memo);
  memoOut->setReadOnly(true);
  memoOut->document()->setUndoRedoEnabled(false);  // the panes are edited as traffic flows
  // Each pane line stays one row; long lines scroll sideways instead of wrapping.
  memoOut->setLineWrapMode(QPlainTextEdit::NoWrap);
  memoOut->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memoOut->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // A fixed-pitch face keeps the characters in columns; the TypeWriter hint picks one even when no
  // font has this name.
  QFont fixed("monospace");
  fixed.setStyleHint(QFont::TypeWriter);
  memoOut->setFont(fixed);
  clearOut = new QPushButton(pane);
  clearOut->setObjectName(clear);
  saveOut = new QPushButton(pane);
  saveOut->setObjectName(save);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(clearOut);
  buttons->addWidget(saveOut);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(pane);
  layout->addWidget(labelOut);
  layout->addWidget(memoOut, 1);
  layout->addLayout(buttons);
  return pane;
}

QList<ChildMenu> TForm_DataTRM::childMenus() const {
  return {{MenuItem_Setting, 6}, {MenuItem_Control, 6}};
}

// The memos follow a moment later, so a burst of characters is drawn once.
void TForm_DataTRM::paneChanged(TrafficDirection direction) {
  (direction == TrafficDirection::Received ? rxDirty_ : txDirty_) = true;
  // Starting the timer only when idle keeps the first change's deadline, so a steady stream still
  // redraws every interval instead of being put off indefinitely.
  if (!refreshTimer_->isActive()) refreshTimer_->start();
}

// Updates only the dirty panes and clears their flags; refreshNow and clearPane call it directly
// to redraw at once.
void TForm_DataTRM::refreshMemos() {
  for (auto [pane, memo, dirty, shownFirstLine] :
       {std::tuple{&rxPane(), Memo_ComRx, &rxDirty_, &rxShownFirstLine_},
        std::tuple{&txPane(), Memo_ComTx, &txDirty_, &txShownFirstLine_}}) {
    if (!*dirty) continue;
    UpdateMemo(memo, *pane, *shownFirstLine);
    *dirty = false;
  }
}

void TForm_DataTRM::StartClick() {
  engine_->start();
  showStarted(true);
}

void TForm_DataTRM::StopClick() {
  engine_->stop();
  showStarted(false);
}

// Start and Stop are enabled opposite each other, in both the toolbar and the menu.
void TForm_DataTRM::showStarted(bool started) {
  ToolButton_Start->setEnabled(!started);
  MenuItem_Start->setEnabled(!started);
  ToolButton_Stop->setEnabled(started);
  MenuItem_Stop->setEnabled(started);
}

// The button's text is the current setting and serves as the dialog's preselection; the text is
// rewritten afterwards from the port's settings, whether or not OK was pressed.
void TForm_DataTRM::ComSetClick() {
  ApplyCommSetting(port_->settings(), CommMode, FamilyCode, ToolButton_ComSet->text().toStdString(),
                   program_.LanguageIndex, this);
  ToolButton_ComSet->setText(
      QString::fromStdString(FormatCommSetting(port_->settings(), CommMode, FamilyCode)));
}

// Asks for a width between the pane's minimum and maximum, starting from its current value; a
// cancelled prompt yields no value and leaves the pane as it is.
void TForm_DataTRM::askCharsPerLine(TrafficDirection direction) {
  TrafficPane& pane = engine_->pane(direction);
  const std::optional<std::int32_t> value =
      ask_({" ",
            {TrafficPane::kMinCharsPerLine, TrafficPane::kMaxCharsPerLine, 0},
            pane.CharsPerLine()});
  if (value) pane.setCharsPerLine(*value);
}

void TForm_DataTRM::RxWordsClick() { askCharsPerLine(TrafficDirection::Received); }
void TForm_DataTRM::TxWordsClick() { askCharsPerLine(TrafficDirection::Transmitted); }

// Redraws right after clearing instead of waiting for the timer.
void TForm_DataTRM::clearPane(TrafficDirection direction) {
  engine_->clearPane(direction);
  refreshMemos();
}

// Copies the pane's lines into a vector, the form saveLines takes.
void TForm_DataTRM::savePane(TrafficDirection direction) {
  const TrafficPane& pane = engine_->pane(direction);
  saveLines(std::vector<std::string>(pane.lines().begin(), pane.lines().end()));
}

void TForm_DataTRM::SaveLogClick() { saveLines(engine_->log().lines()); }

// An empty path from the chooser means cancel. WriteTextFileAtomically returns a FileError that
// tests false on success; on failure a warning shows the message, the path and the error text.
void TForm_DataTRM::saveLines(const std::vector<std::string>& lines) {
  const QString path = chooseFile_(this);
  if (path.isEmpty()) return;
  const FileError error = WriteTextFileAtomically(path.toStdString(), lines);
  if (!error) return;
  const int lang = program_.LanguageIndex;
  QMessageBox box(QMessageBox::Warning, windowTitle(),
                  PickText(TrafficMonitorTexts::kSaveFailed, lang) + "\n" + path + "\n" +
                      QString::fromStdString(FileErrorText(error, lang)),
                  QMessageBox::Ok, this);
  box.setObjectName("MessageBox_SaveFailed");
  box.exec();
}

// If opening the window's own port fails, the box is unticked again and nothing is locked. While
// listening, the setting button, its menu item and the Tx pane's controls are disabled until the
// box is unticked.
void TForm_DataTRM::CheckBox_ComOpenClick() {
  QWidget* const lockedWhileListening[] = {ToolButton_ComSet, BitBtn_TClear, BitBtn_TSave,
                                           Memo_ComTx, Label_ComTx};
  if (CheckBox_ComOpen->isChecked()) {
    if (!engine_->startListening()) {
      CheckBox_ComOpen->setChecked(false);
      return;
    }
    for (QWidget* control : lockedWhileListening) control->setEnabled(false);
    MenuItem_ComSet->setEnabled(false);
  } else {
    engine_->stopListening();
    for (QWidget* control : lockedWhileListening) control->setEnabled(true);
    MenuItem_ComSet->setEnabled(true);
  }
}
