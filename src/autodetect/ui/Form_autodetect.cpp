/*
 * Builds the auto-detection window at fixed positions and couples its controls to an AutoDetect
 * engine, for which the window is also the view. The window forwards family, port, list
 * selections, ticks, start and stop to the engine. The engine reports counts, times, progress and
 * memo lines back through the show and memo methods. Timer1 drives the engine: in ordinary mode
 * each timeout calls tick(), and with fast exchange a PacedTimer re-arms it for the engine's next
 * deadline. Results fill Memo_Result in blocks of kResultBlockLines lines; clicking one selects it
 * for Use this setting, which asks for a target window and hands the result to ApplyDetectResult.
 */
#include "autodetect/ui/Form_autodetect.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

#include "autodetect/apply_detect_result.h"
#include "autodetect/autodetect_texts.h"
#include "comm/families.h"
#include "comm/qt/qt_fast_exchange_store.h"
#include "comm/qt/qt_mapped_port.h"
#include "core/environment_window.h"
#include "core/program.h"
#include "core/tick.h"
#include "tools/ui/Form_inputbox.h"
#include "ui/apply_texts.h"
#include "ui/asking_field.h"
#include "ui/bring_to_front.h"

namespace {

// No size is set here; SetLanguageTexts sizes labels to their captions once the captions are
// applied.
QLabel* MakeLabel(QWidget* parent, const char* name, int x, int y) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->move(x, y);
  return label;
}

QComboBox* MakeList(QWidget* parent, const char* name, int x, int y, int width) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->setGeometry(x, y, width, 24);
  return list;
}

// Every box starts at x 10 and width 150; callers widen or move the ones that share a row.
QCheckBox* MakeBox(QWidget* parent, const char* name, int y) {
  auto* box = new QCheckBox(parent);
  box->setObjectName(name);
  box->setGeometry(10, y, 150, 24);
  return box;
}

// Read-only and unwrapped, with the vertical scroll bar always shown, at the width of the option
// panel.
QPlainTextEdit* MakeMemo(QWidget* parent, const char* name, int y, int height) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(name);
  memo->setReadOnly(true);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo->setGeometry(8, y, 417, height);
  return memo;
}

// Replaces all entries and selects the first, the entry the engine falls back to when the family
// changes.
void SetItems(QComboBox* list, std::span<const std::string_view> entries) {
  list->clear();
  for (std::string_view entry : entries) {
    list->addItem(QString::fromUtf8(entry.data(), static_cast<int>(entry.size())));
  }
  list->setCurrentIndex(0);
}

}  // namespace

TForm_AutoDetect::TForm_AutoDetect(Program& program, std::unique_ptr<SerialPort> port,
                                   QWidget* parent)
    : QWidget(parent), program_(program), port_(std::move(port)) {
  setObjectName("Form_AutoDetect");
  // With no port given, the window makes its own. The engine holds a reference to *port_, so port_
  // must outlive engine_, which the destructor ensures.
  if (!port_) port_ = std::make_unique<QtMappedPort>(program.LanguageIndex);
  // The engine has to exist before BuildControls, because the connections made there and the calls
  // below go to engine_.
  engine_ = std::make_unique<AutoDetect>(program_, *port_, static_cast<AutoDetectView&>(*this));
  ask_ = InputBoxAsker(program_.LanguageIndex);
  // The controls stand at fixed places; the frame opens the window at this size.
  setMinimumSize(433, 446);
  resize(433, 446);

  BuildControls();
  SetLanguageTexts();

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(kTickIntervalMs);
  connect(Timer1, &QTimer::timeout, this, &TForm_AutoDetect::Timer1Timer);
  // The pacer comes after the engine because its deadline function calls engine_->nextDeadline().
  pacer_ = std::make_unique<PacedTimer>(*Timer1, engine_->port(),
                                        [this] { return engine_->nextDeadline(); });

  // The lists were filled before their signals were connected, so selecting entry 0 may emit
  // nothing. The two calls below tell the engine the family and port explicitly.
  ComboBox_SetType->setCurrentIndex(0);
  ComboBox_comport->setCurrentIndex(0);
  ComboBox_SetTypeClick();
  ComboBox_comportClick();
  // This has to follow pacer_'s creation, since it reaches CheckBox_FastClick, which calls
  // pacer_->setFast.
  useFastExchangeStore(UserFastExchangeStore());
}

TForm_AutoDetect::~TForm_AutoDetect() {
  // The engine lets go of the port (and of a probe in flight) before the port goes.
  engine_.reset();
}

void TForm_AutoDetect::BuildControls() {
  MakeLabel(this, "Label1_Type", 10, 12);
  ComboBox_SetType = MakeList(this, "ComboBox_SetType", 100, 8, 110);
  // The list order matches DetectFamilies(), which ComboBox_SetTypeClick indexes by the list's
  // current index.
  for (const DetectFamily& family : DetectFamilies()) {
    ComboBox_SetType->addItem(
        QString::fromUtf8(family.displayName.data(), static_cast<int>(family.displayName.size())));
  }
  // The buddy lets the & mnemonic in the label's caption move focus to the list.
  findChild<QLabel*>("Label1_Type")->setBuddy(ComboBox_SetType);
  MakeLabel(this, "Label1_COM", 236, 12);
  ComboBox_comport = MakeList(this, "ComboBox_comport", 326, 8, 96);
  for (std::string_view name : PortNames()) {
    ComboBox_comport->addItem(QString::fromUtf8(name.data(), static_cast<int>(name.size())));
  }
  findChild<QLabel*>("Label1_COM")->setBuddy(ComboBox_comport);

  Label1 = MakeLabel(this, "Label1", 10, 40);
  Label1->setWordWrap(true);
  Label1->setFixedWidth(413);

  // The options in four rows; the window keeps the size of its design, the memos give the room.
  Panel_Set = new QWidget(this);
  Panel_Set->setObjectName("Panel_Set");
  Panel_Set->setGeometry(8, 76, 417, 117);
  // The four option rows sit at y 2, 31, 60 and 89.
  CheckBox_Baud = MakeBox(Panel_Set, "CheckBox_Baud", 2);
  ComboBox_Baud = MakeList(Panel_Set, "ComboBox_Baud", 166, 2, 120);
  CheckBox_Pro = MakeBox(Panel_Set, "CheckBox_Pro", 31);
  ComboBox_Pro = MakeList(Panel_Set, "ComboBox_Pro", 166, 31, 160);
  ComboBox_Pro->setMaxVisibleItems(9);
  CheckBox_Adr = MakeBox(Panel_Set, "CheckBox_Adr", 60);
  Edit_SlaveAdr = new QLineEdit("1", Panel_Set);
  Edit_SlaveAdr->setObjectName("Edit_SlaveAdr");
  Edit_SlaveAdr->setGeometry(166, 60, 60, 24);
  // The field is bound to Edit_SlaveAdrClick, which sets the number through ask_ and the engine.
  MakeAskingField(Edit_SlaveAdr, [this] { Edit_SlaveAdrClick(); });
  // CheckBox_First and CheckBox_Fast share the fourth row: First is narrowed to 230 and Fast is
  // moved to x 246.
  CheckBox_First = MakeBox(Panel_Set, "CheckBox_First", 89);
  CheckBox_First->setFixedWidth(230);
  CheckBox_Fast = MakeBox(Panel_Set, "CheckBox_Fast", 89);
  CheckBox_Fast->move(246, 89);

  BitBtn_Start = new QPushButton(this);
  BitBtn_Start->setObjectName("BitBtn_Start");
  BitBtn_Start->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
  BitBtn_Start->setGeometry(8, 201, 100, 30);
  BitBtn_Stop = new QPushButton(this);
  BitBtn_Stop->setObjectName("BitBtn_Stop");
  BitBtn_Stop->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
  BitBtn_Stop->setGeometry(116, 201, 100, 30);
  // Stop stays disabled until showRunning(true).
  BitBtn_Stop->setEnabled(false);

  ProgressBar = new QProgressBar(this);
  ProgressBar->setObjectName("ProgressBar");
  ProgressBar->setGeometry(228, 207, 150, 18);
  // The maximum comes from showProgress, once the engine knows the probe count.
  ProgressBar->setMinimum(0);
  ProgressBar->setTextVisible(false);
  Label_Percent = MakeLabel(this, "Label_Percent", 386, 208);
  Label_Percent->setText("0%");
  Label_Percent->setMinimumWidth(40);

  // Each count with its expected duration beside it.
  Label_MaxTimeNeed = MakeLabel(this, "Label_MaxTimeNeed", 10, 239);
  Label_MaxTimeNeed1 = MakeLabel(this, "Label_MaxTimeNeed1", 200, 239);
  Label_TimeNeed = MakeLabel(this, "Label_TimeNeed", 250, 239);
  Label_MaxTimeRest = MakeLabel(this, "Label_MaxTimeRest", 10, 257);
  Label_MaxTimeRest1 = MakeLabel(this, "Label_MaxTimeRest1", 200, 257);
  Label_TimeRest = MakeLabel(this, "Label_TimeRest", 250, 257);
  for (QLabel* count : {Label_MaxTimeNeed1, Label_MaxTimeRest1}) count->setMinimumWidth(44);
  for (QLabel* time : {Label_TimeNeed, Label_TimeRest}) time->setMinimumWidth(160);

  Memo_Progress = MakeMemo(this, "Memo_Progress", 279, 86);
  // A long line (through a gateway, or how the run ended) wraps whole instead of being cut.
  Memo_Progress->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo_Result = MakeMemo(this, "Memo_Result", 371, 67);
  // The narrower memo leaves room on its right for BitBtn_Use at x 304.
  Memo_Result->setFixedWidth(290);
  BitBtn_Use = new QPushButton(this);
  BitBtn_Use->setObjectName("BitBtn_Use");
  BitBtn_Use->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
  BitBtn_Use->setGeometry(304, 371, 121, 30);
  // Use this setting is enabled only by selectResult once a result is selected.
  BitBtn_Use->setEnabled(false);

  connect(ComboBox_SetType, &QComboBox::currentIndexChanged, this,
          &TForm_AutoDetect::ComboBox_SetTypeClick);
  connect(ComboBox_comport, &QComboBox::currentIndexChanged, this,
          &TForm_AutoDetect::ComboBox_comportClick);
  // A list with no current entry reports -1, which the engine is not told.
  connect(ComboBox_Baud, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) engine_->selectBaud(index);
  });
  connect(ComboBox_Pro, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) engine_->selectProtocol(index);
  });
  connect(CheckBox_Baud, &QCheckBox::clicked, this, &TForm_AutoDetect::CheckBox_BaudClick);
  connect(CheckBox_Pro, &QCheckBox::clicked, this, &TForm_AutoDetect::CheckBox_ProClick);
  connect(CheckBox_Adr, &QCheckBox::clicked, this, &TForm_AutoDetect::CheckBox_AdrClick);
  connect(CheckBox_Fast, &QCheckBox::clicked, this, &TForm_AutoDetect::CheckBox_FastClick);
  connect(CheckBox_First, &QCheckBox::clicked, this, &TForm_AutoDetect::CheckBox_FirstClick);
  connect(BitBtn_Use, &QPushButton::clicked, this, &TForm_AutoDetect::BitBtn_UseClick);
  // A cursor move in the result memo selects the block it lands in. Moves caused by appending are
  // filtered out through fillingResults_.
  connect(Memo_Result, &QPlainTextEdit::cursorPositionChanged, this,
          &TForm_AutoDetect::Memo_ResultClick);
  connect(BitBtn_Start, &QPushButton::clicked, this, &TForm_AutoDetect::BitBtn_StartClick);
  connect(BitBtn_Stop, &QPushButton::clicked, this, &TForm_AutoDetect::BitBtn_StopClick);
}

void TForm_AutoDetect::SetLanguageTexts() {
  // Captions are matched to controls by object name, in the language given by LanguageIndex.
  ApplyControlTexts(this, AutoDetectControlTexts(), program_.LanguageIndex);
  for (QLabel* label : findChildren<QLabel*>()) {
    if (label != Label1) label->adjustSize();
  }
  Label1->adjustSize();
  // The counts stand right of the longer of their two captions, the durations right of them.
  const int countX =
      Label_MaxTimeNeed->x() + std::max(Label_MaxTimeNeed->width(), Label_MaxTimeRest->width()) + 6;
  for (QLabel* count : {Label_MaxTimeNeed1, Label_MaxTimeRest1}) count->move(countX, count->y());
  for (QLabel* time : {Label_TimeNeed, Label_TimeRest}) time->move(countX + 50, time->y());
}

void TForm_AutoDetect::ComboBox_SetTypeClick() {
  const int index = ComboBox_SetType->currentIndex();
  // -1 when the list has no current entry.
  if (index < 0) return;
  // The index matches DetectFamilies() because BuildControls filled the list from it in order.
  const DetectFamily& family = DetectFamilies()[static_cast<std::size_t>(index)];
  engine_->selectFamily(family.family);
  // The lists change before the engine hears of their selection, which the family reset to 0.
  const QSignalBlocker baudQuiet(ComboBox_Baud);
  const QSignalBlocker protocolQuiet(ComboBox_Pro);
  SetItems(ComboBox_Baud, family.baudList);
  SetItems(ComboBox_Pro, family.protocolList);
}

void TForm_AutoDetect::ComboBox_comportClick() {
  engine_->selectPort(ComboBox_comport->currentText().toStdString());
}

// A list or the address field is editable only while no run is going and its item is unticked. A
// ticked item is searched over its whole range, so its own entry does not matter.
void TForm_AutoDetect::EnableSettingLists() {
  const bool idle = !engine_->isRunning();
  ComboBox_Baud->setEnabled(idle && !CheckBox_Baud->isChecked());
  ComboBox_Pro->setEnabled(idle && !CheckBox_Pro->isChecked());
  Edit_SlaveAdr->setEnabled(idle && !CheckBox_Adr->isChecked());
}

void TForm_AutoDetect::CheckBox_BaudClick() {
  EnableSettingLists();
  engine_->tickBaud(CheckBox_Baud->isChecked());
}

void TForm_AutoDetect::CheckBox_ProClick() {
  EnableSettingLists();
  engine_->tickProtocol(CheckBox_Pro->isChecked());
}

void TForm_AutoDetect::CheckBox_AdrClick() {
  EnableSettingLists();
  engine_->tickAddress(CheckBox_Adr->isChecked());
}

void TForm_AutoDetect::Edit_SlaveAdrClick() {
  // The address cannot change during a run, or while every address is being searched.
  if (engine_->isRunning() || CheckBox_Adr->isChecked()) return;
  // Asks for a number between 0 and the family's highest address, starting from the engine's
  // current address; nothing changes on cancel.
  const std::optional<std::int32_t> value =
      ask_({Pick(AutoDetectTexts::kAddressPrompt, program_.LanguageIndex),
            {0, static_cast<std::int32_t>(engine_->family().highestAddress), 0},
            engine_->choice().address});
  if (!value) return;
  engine_->setAddressField(*value);
  // The field shows the engine's address after setAddressField rather than the raw answer, so it
  // always matches what the engine will probe.
  Edit_SlaveAdr->setText(QString::number(engine_->choice().address));
}

void TForm_AutoDetect::BitBtn_StartClick() { engine_->start(); }

void TForm_AutoDetect::BitBtn_StopClick() { engine_->stop(); }

void TForm_AutoDetect::CheckBox_FirstClick() {
  engine_->setStopAtFirst(CheckBox_First->isChecked());
}

// The selected result goes to the status monitor or parameter manager used last, which comes to
// the front with it; the message window says why when there is none or it is talking.
// The toolkit's list box: one entry chosen of a list that cannot be edited.
static int ChooseFromList(QWidget* parent, const QString& prompt, const QStringList& entries,
                          int current) {
  // Returns -1 on cancel, otherwise the index of the chosen text. When two entries read the same,
  // indexOf gives the first one's index.
  QInputDialog dialog(parent);
  dialog.setObjectName("InputDialog_SettingTarget");
  dialog.setWindowTitle(QApplication::applicationName());
  dialog.setLabelText(prompt);
  dialog.setComboBoxItems(entries);
  dialog.setComboBoxEditable(false);
  dialog.setTextValue(entries.value(current));
  if (dialog.exec() != QDialog::Accepted) return -1;
  return static_cast<int>(entries.indexOf(dialog.textValue()));
}

void TForm_AutoDetect::BitBtn_UseClick() {
  const std::vector<DetectResult>& results = engine_->results();
  // Does nothing when no result is selected or the index no longer fits the results.
  if (selectedResult_ < 0 || selectedResult_ >= static_cast<int>(results.size())) return;
  const DetectResult& result = results[static_cast<std::size_t>(selectedResult_)];
  // Never silently: the user says which window takes the setting, the one used last offered.
  const std::vector<SettingTargetWindow> targets =
      settingTargets_ ? settingTargets_() : std::vector<SettingTargetWindow>();
  ChildSettings* target = nullptr;
  if (!targets.empty()) {
    QStringList entries;
    int current = 0;
    for (const SettingTargetWindow& each : targets) {
      // The window marked usedLast is offered first; if several are marked, the last of them is
      // offered, and if none is, the first entry is.
      if (each.target.usedLast) current = static_cast<int>(entries.size());
      entries << QString::fromStdString(
          SettingTargetText(each.target, result.family, program_.LanguageIndex));
    }
    // chooseTarget_ can replace the dialog; ChooseFromList is used when it is unset.
    const TargetChooser& choose = chooseTarget_ ? chooseTarget_ : TargetChooser(ChooseFromList);
    const int chosen = choose(
        this, PickText(AutoDetectTexts::kTargetQuestion, program_.LanguageIndex), entries, current);
    // A cancel (-1) or an index outside the targets ends without applying anything.
    if (chosen < 0 || chosen >= static_cast<int>(targets.size())) return;
    target = targets[static_cast<std::size_t>(chosen)].window();
  }
  const ApplyOutcome outcome = ApplyDetectResult(target, result);
  if (outcome != ApplyOutcome::Applied) {
    // Any outcome other than Applied is reported as a line in the message window, and nothing
    // comes to the front.
    program_.ShowMessageLine(ApplyOutcomeText(outcome, program_.LanguageIndex));
    return;
  }
  // The target is brought forward only when it is a QWidget; otherwise a null pointer is passed.
  BringToFrontIfOpen(dynamic_cast<QWidget*>(target));
}

void TForm_AutoDetect::Memo_ResultClick() {
  // Appends move the cursor too, and must not change the selection.
  if (fillingResults_) return;
  // Every result is a block of the same number of lines; the failure text is none.
  const int line = Memo_Result->textCursor().blockNumber();
  selectResult(line / kResultBlockLines);
}

void TForm_AutoDetect::selectResult(int index) {
  const int count = static_cast<int>(engine_->results().size());
  // An index outside the results clears the selection and disables Use this setting.
  selectedResult_ = index >= 0 && index < count ? index : -1;
  BitBtn_Use->setEnabled(selectedResult_ >= 0);
  // The selected block is marked across the memo's width.
  QList<QTextEdit::ExtraSelection> marks;
  if (selectedResult_ >= 0) {
    const int lines = kResultBlockLines;
    QTextDocument* document = Memo_Result->document();
    // Every line of the selected block gets its own full-width extra selection. Extra selections
    // leave the text cursor, and the click that placed it, untouched.
    for (int line = selectedResult_ * lines; line < (selectedResult_ + 1) * lines; ++line) {
      QTextEdit::ExtraSelection mark;
      mark.cursor = QTextCursor(document->findBlockByNumber(line));
      mark.format.setBackground(palette().color(QPalette::Highlight));
      mark.format.setForeground(palette().color(QPalette::HighlightedText));
      mark.format.setProperty(QTextFormat::FullWidthSelection, true);
      marks << mark;
    }
  }
  Memo_Result->setExtraSelections(marks);
}

void TForm_AutoDetect::Timer1Timer() {
  // In fast mode the engine runs at the pacer's clock and the timer is re-armed for the next
  // deadline. Otherwise each timeout is one plain tick.
  if (engine_->fastExchange()) {
    engine_->advance(pacer_->nowMs());
    pacer_->rearm();
  } else {
    engine_->tick();
  }
}

void TForm_AutoDetect::useFastExchangeStore(FastExchangeStore& store) {
  // The store is kept by pointer and read on every CheckBox_FastClick, so it must outlive the
  // window.
  fastStore_ = &store;
  CheckBox_Fast->setChecked(store.fastChosen());
  CheckBox_FastClick();
}

// Fast exchange paces the probes by their answers: the window hands the engine its time when
// characters arrive and at the engine's deadlines instead of ticking it every 100 ms.
void TForm_AutoDetect::CheckBox_FastClick() {
  const bool on = CheckBox_Fast->isChecked();
  // Fast exchange takes its settings from the store; turning the box off passes none.
  engine_->setFastExchange(on ? std::optional(fastStore_->settings()) : std::nullopt);
  // The store is written only when the choice really changes.
  if (fastStore_->fastChosen() != on) fastStore_->setFastChosen(on);
  pacer_->setFast(on);
}

void TForm_AutoDetect::closeEvent(QCloseEvent* event) {
  // The run is stopped before the window closes, then the timer is stopped as well.
  BitBtn_StopClick();
  Timer1->stop();
  event->accept();
}

void TForm_AutoDetect::showCounts(int required, int rest) {
  Label_MaxTimeNeed1->setText(QString::number(required));
  Label_MaxTimeRest1->setText(QString::number(rest));
}

void TForm_AutoDetect::showTimes(const std::string& required, const std::string& rest) {
  Label_TimeNeed->setText(QString::fromStdString(required));
  Label_TimeRest->setText(QString::fromStdString(rest));
}

void TForm_AutoDetect::showProgress(int position, int maximum, int percent) {
  ProgressBar->setMaximum(maximum);
  ProgressBar->setValue(position);
  Label_Percent->setText(QString::number(percent) + "%");
  // The rest count follows the progress, replacing what showCounts set.
  Label_MaxTimeRest1->setText(QString::number(maximum - position));
}

void TForm_AutoDetect::showRunning(bool running) {
  BitBtn_Start->setEnabled(!running);
  BitBtn_Stop->setEnabled(running);
  // Every choice that shapes the run is locked while it runs.
  for (QWidget* control :
       std::initializer_list<QWidget*>{ComboBox_SetType, ComboBox_comport, CheckBox_Baud,
                                       CheckBox_Pro, CheckBox_Adr, CheckBox_Fast, CheckBox_First}) {
    control->setEnabled(!running);
  }
  // The lists and the address field follow both the running state and their tick boxes.
  EnableSettingLists();
  // The timer runs only during a run.
  if (running) {
    Timer1->start();
  } else {
    Timer1->stop();
  }
}

void TForm_AutoDetect::showAddress(std::int32_t address) {
  Edit_SlaveAdr->setText(QString::number(address));
}

void TForm_AutoDetect::clearMemos() {
  Memo_Progress->clear();
  // The blocker keeps clearing from reaching Memo_ResultClick. selectResult(-1) then drops the
  // selection and its marks and disables Use this setting.
  const QSignalBlocker quiet(Memo_Result);
  Memo_Result->clear();
  selectResult(-1);
}

void TForm_AutoDetect::addProgressLine(const std::string& line) {
  Memo_Progress->appendPlainText(QString::fromStdString(line));
}

void TForm_AutoDetect::deleteProgressLine(int index) {
  // Selects block `index` of the progress memo and removes it.
  QTextCursor cursor(Memo_Progress->document()->findBlockByNumber(index));
  cursor.select(QTextCursor::BlockUnderCursor);
  cursor.removeSelectedText();
}

void TForm_AutoDetect::addResultLine(const std::string& line) {
  // The flag keeps the append's cursor move from selecting a result.
  fillingResults_ = true;
  Memo_Result->appendPlainText(QString::fromStdString(line));
  fillingResults_ = false;
  // The first result is selected as soon as its block is complete.
  if (selectedResult_ < 0 && engine_->resultCount() == 1 &&
      Memo_Result->blockCount() == kResultBlockLines) {
    selectResult(0);
  }
}
