/*
 * Builds the calculator window from two framed panels and wires their fields to the calculator
 * functions. The checksum panel computes the CRC and LRC texts when Enter is pressed in the masked
 * field. In the transfer panel, the key filter records where the caret should land. Each text
 * change, end of editing or input-base pick refilters the input, restores that caret, converts the
 * number into all bases and stores the result in converted_. The output-base pick only chooses
 * which stored text to show. Closing emits closed() before the window frees itself.
 */
#include "tools/ui/Form_calculator.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

#include "tools/calculator_texts.h"
#include "ui/masked_field.h"

namespace {

// The object name lets the control be looked up by name with findChild.
QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

QFrame* Panel(const char* name, QWidget* parent) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setFrameShadow(QFrame::Raised);
  return panel;
}

QLabel* Title(const char* name, const QString& text, QWidget* parent) {
  QLabel* title = NamedLabel(name, text, parent);
  QFont font = title->font();
  font.setBold(true);
  title->setFont(font);
  return title;
}

// The items follow CalculatorTexts::kBaseNames in order, because the item index is cast straight
// to NumberBase here and back in pickedBase.
QComboBox* BaseList(const char* name, NumberBase selected, QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  for (const char* base : CalculatorTexts::kBaseNames) list->addItem(base);
  list->setCurrentIndex(static_cast<int>(selected));
  return list;
}

}  // namespace

TForm_Calculator::TForm_Calculator(int languageIndex, QWidget* parent) : QWidget(parent) {
  setObjectName("Form_Calculator");
  // The widget is freed after it closes, so closed() is the last signal the opener gets from it.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(Pick(CalculatorTexts::kCaption, languageIndex));
  // sizeHint is fixed at 426 by 319.
  resize(sizeHint());

  buildCheckSumPanel(languageIndex);
  buildTransferPanel(languageIndex);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(Panel_CheckSum);
  layout->addWidget(Panel_Transfer);
}

void TForm_Calculator::buildCheckSumPanel(int languageIndex) {
  Panel_CheckSum = Panel("Panel_CheckSum", this);
  Label7 = Title("Label7", Pick(CalculatorTexts::kCheckSumTitle, languageIndex), Panel_CheckSum);
  Label_CRCInput = NamedLabel("Label_CRCInput", Pick(CalculatorTexts::kCheckSumHelp, languageIndex),
                              Panel_CheckSum);
  Label_CRCInput->setWordWrap(true);

  // Twenty optional letters or digits, upper-cased as typed. Unfilled places read as blanks, and
  // the checksums stop at the first blank, so the caret never goes beyond what is typed.
  MaskEdit_CheckSumInput = new QLineEdit(Panel_CheckSum);
  MaskEdit_CheckSumInput->setObjectName("MaskEdit_CheckSumInput");
  MaskEdit_CheckSumInput->setInputMask(">nnnnnnnnnnnnnnnnnnnn; ");
  KeepCaretInTypedText(MaskEdit_CheckSumInput);
  // Only Enter recomputes the checksums; typing alone leaves the old results shown.
  connect(MaskEdit_CheckSumInput, &QLineEdit::returnPressed, this,
          &TForm_Calculator::MaskEdit_CheckSumInputEnter);
  Label3 =
      NamedLabel("Label3", Pick(CalculatorTexts::kCheckSumInput, languageIndex), Panel_CheckSum);
  Label3->setBuddy(MaskEdit_CheckSumInput);

  Label_CRCResult = NamedLabel("Label_CRCResult", Pick(CalculatorTexts::kCrcResult, languageIndex),
                               Panel_CheckSum);
  // kNoResult stays shown until the first Enter.
  Label_CRCResult1 = NamedLabel("Label_CRCResult1", CalculatorTexts::kNoResult, Panel_CheckSum);
  Label_LRCResult = NamedLabel("Label_LRCResult", Pick(CalculatorTexts::kLrcResult, languageIndex),
                               Panel_CheckSum);
  Label_LRCResult1 = NamedLabel("Label_LRCResult1", CalculatorTexts::kNoResult, Panel_CheckSum);

  auto* grid = new QGridLayout(Panel_CheckSum);
  grid->addWidget(Label7, 0, 0, 1, 3);
  grid->addWidget(Label_CRCInput, 1, 0, 1, 3);
  grid->addWidget(Label3, 2, 0);
  grid->addWidget(MaskEdit_CheckSumInput, 2, 1, 1, 2);
  grid->addWidget(Label_CRCResult, 3, 0);
  grid->addWidget(Label_CRCResult1, 3, 1);
  grid->addWidget(Label_LRCResult, 4, 0);
  grid->addWidget(Label_LRCResult1, 4, 1);
  // The empty third column takes the extra width, and the empty sixth row takes the extra height.
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(5, 1);
}

void TForm_Calculator::buildTransferPanel(int languageIndex) {
  Panel_Transfer = Panel("Panel_Transfer", this);
  Label6 = Title("Label6", Pick(CalculatorTexts::kTransferTitle, languageIndex), Panel_Transfer);

  Edit_TransferInput = new QLineEdit("0", Panel_Transfer);
  Edit_TransferInput->setObjectName("Edit_TransferInput");
  Edit_TransferInput->setMaxLength(6);
  // The form watches the field's key presses, in eventFilter, before the field handles them.
  Edit_TransferInput->installEventFilter(this);
  // The same refresh runs on every edit, at the end of editing and on a new input base.
  connect(Edit_TransferInput, &QLineEdit::textChanged, this,
          &TForm_Calculator::Edit_TransferInputChange);
  connect(Edit_TransferInput, &QLineEdit::editingFinished, this,
          &TForm_Calculator::Edit_TransferInputChange);
  Label1 =
      NamedLabel("Label1", Pick(CalculatorTexts::kTransferInput, languageIndex), Panel_Transfer);
  Label1->setBuddy(Edit_TransferInput);

  ComboBox_TransferInput = BaseList("ComboBox_TransferInput", NumberBase::Decimal, Panel_Transfer);
  // activated fires only for a user's choice, so the setCurrentIndex call in BaseList triggers no
  // refresh.
  connect(ComboBox_TransferInput, &QComboBox::activated, this,
          &TForm_Calculator::Edit_TransferInputChange);
  Label4 = NamedLabel("Label4", Pick(CalculatorTexts::kInputBase, languageIndex), Panel_Transfer);
  Label4->setBuddy(ComboBox_TransferInput);

  Edit_TransferOutput = new QLineEdit("0", Panel_Transfer);
  Edit_TransferOutput->setObjectName("Edit_TransferOutput");
  Edit_TransferOutput->setReadOnly(true);
  Label2 =
      NamedLabel("Label2", Pick(CalculatorTexts::kTransferOutput, languageIndex), Panel_Transfer);

  ComboBox_TransferOutput =
      BaseList("ComboBox_TransferOutput", NumberBase::Hexadecimal, Panel_Transfer);
  connect(ComboBox_TransferOutput, &QComboBox::activated, this,
          &TForm_Calculator::ComboBox_TransferOutputChange);
  Label5 = NamedLabel("Label5", Pick(CalculatorTexts::kOutputBase, languageIndex), Panel_Transfer);
  Label5->setBuddy(ComboBox_TransferOutput);

  auto* grid = new QGridLayout(Panel_Transfer);
  grid->addWidget(Label6, 0, 0, 1, 4);
  grid->addWidget(Label1, 1, 0);
  grid->addWidget(Edit_TransferInput, 1, 1);
  grid->addWidget(Label4, 1, 2);
  grid->addWidget(ComboBox_TransferInput, 1, 3);
  grid->addWidget(Label2, 2, 0);
  grid->addWidget(Edit_TransferOutput, 2, 1);
  grid->addWidget(Label5, 2, 2);
  grid->addWidget(ComboBox_TransferOutput, 2, 3);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  grid->setRowStretch(3, 1);  // the rows stay under the title when the window grows
}

void TForm_Calculator::MaskEdit_CheckSumInputEnter() {
  const ChecksumTexts sums =
      CalculateChecksums(MaskEdit_CheckSumInput->displayText().toStdString());
  Label_CRCResult1->setText(QString::fromStdString(sums.crc));
  Label_LRCResult1->setText(QString::fromStdString(sums.lrc));
}

bool TForm_Calculator::eventFilter(QObject* watched, QEvent* event) {
  // The caret's place after the filter is decided by the key, before the field takes it.
  if (watched == Edit_TransferInput && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString typed = key->text();
    // Only a one-character key text is classified; other keys pass '\0', and so does a character
    // outside Latin-1.
    const char character = typed.size() == 1 ? typed[0].toLatin1() : '\0';
    // Recorded at key press and applied in Edit_TransferInputChange after the text has been
    // refiltered.
    keptCaret_ = CaretAfterKey(Edit_TransferInput->cursorPosition(),
                               ClassifyCaretKey(character, key->key() == Qt::Key_Backspace));
  }
  // The event is never consumed here, so the field still receives the key.
  return QWidget::eventFilter(watched, event);
}

bool TForm_Calculator::pickedBase(const QComboBox* list, const char* changedText,
                                  NumberBase& base) const {
  const int index = list->currentIndex();
  // An index of -1 (an empty list) or one past the NumberBase values cannot be cast to a base.
  if (index < 0 || index >= kNumberBaseCount) {
    // The cast is there because the message box wants a non-const parent.
    QMessageBox::information(const_cast<TForm_Calculator*>(this), QString(), changedText);
    return false;
  }
  base = static_cast<NumberBase>(index);
  return true;
}

void TForm_Calculator::Edit_TransferInputChange() {
  const QString filtered =
      QString::fromStdString(FilterTransferInput(Edit_TransferInput->text().toStdString()));
  if (filtered != Edit_TransferInput->text()) {
    // Blocking signals stops setText from firing textChanged and re-entering this handler; the
    // block ends with the scope.
    const QSignalBlocker quiet(Edit_TransferInput);
    Edit_TransferInput->setText(filtered);
  }
  // The kept caret is applied even when the text is unchanged; on end of editing or a base pick it
  // is the one from the last key press.
  Edit_TransferInput->setCursorPosition(keptCaret_);

  NumberBase inputBase{};
  // With no valid input base, converted_ and the output field keep their old values.
  if (!pickedBase(ComboBox_TransferInput, CalculatorTexts::kInputBaseChanged, inputBase)) return;
  converted_ = ConvertNumber(filtered.toStdString(), inputBase);
  // The output is refreshed through the same path as an output-base pick.
  ComboBox_TransferOutputChange();
}

void TForm_Calculator::ComboBox_TransferOutputChange() {
  NumberBase outputBase{};
  if (!pickedBase(ComboBox_TransferOutput, CalculatorTexts::kOutputBaseChanged, outputBase)) {
    return;
  }
  Edit_TransferOutput->setText(QString::fromStdString(converted_.in(outputBase)));
}

void TForm_Calculator::closeEvent(QCloseEvent* event) {
  // Emitted before the base handling, while the window is still whole.
  emit closed();
  QWidget::closeEvent(event);
}
