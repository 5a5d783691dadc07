/*
 * Builds the modal input box around an InputBoxRules object, which holds the range and the
 * outcome. OK, from the button or from Enter in the field, passes the field text, the checked base
 * and the locale's decimal point to confirm. Success accepts the dialog; failure shows the format
 * or range text and keeps the box open. Every cancel path goes through reject, which clears the
 * result. AskNumber runs the box with exec and reads the result afterwards, guarding against the
 * box having been destroyed in the meantime.
 */
#include "tools/ui/Form_inputbox.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "tools/input_box_texts.h"

namespace {

// These values are both the button-group ids and the indices into baseNames.
enum BaseItem { kDecimalItem = 0, kHexItem = 1 };

QString FromStd(const std::string& text) { return QString::fromStdString(text); }

// The point the user's locale writes, accepted besides '.'.
char LocaleSeparator() {
  const QString point = QLocale().decimalPoint();
  // A point of several characters or a non-ASCII one cannot be passed as one char, so then only
  // '.' is accepted.
  return point.size() == 1 && point[0].unicode() < 128 ? static_cast<char>(point[0].unicode())
                                                       : '.';
}

}  // namespace

TForm_InputBox::TForm_InputBox(const NumberQuestion& question, int languageIndex, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      rules_(question.range),
      languageIndex_(languageIndex) {
  setObjectName("Form_InputBox");
  setWindowTitle(Pick(InputBoxTexts::kCaption, languageIndex));
  resize(385, 191);

  MaskEdit_Input =
      new QLineEdit(FromStd(ScaledNumberText(question.initial, question.range.decimals)), this);
  MaskEdit_Input->setObjectName("MaskEdit_Input");
  connect(MaskEdit_Input, &QLineEdit::returnPressed, this, &TForm_InputBox::Button_OKClick);

  Label_Prompt = new QLabel(FromStd(rules_.promptText(question.prompt)), this);
  Label_Prompt->setObjectName("Label_Prompt");
  Label_Prompt->setBuddy(MaskEdit_Input);
  Label_Prompt->setWordWrap(true);

  Label_Comment = new QLabel(this);
  Label_Comment->setObjectName("Label_Comment");

  RadioGroup_Base = new QGroupBox(this);
  RadioGroup_Base->setObjectName("RadioGroup_Base");
  // Greyed out when there are decimals; confirm then ignores the checked base anyway.
  RadioGroup_Base->setEnabled(rules_.baseChoiceEnabled());
  baseItems_ = new QButtonGroup(this);
  auto* baseLayout = new QVBoxLayout(RadioGroup_Base);
  const char* baseNames[] = {InputBoxTexts::kDecimalBase, InputBoxTexts::kHexBase};
  for (int item : {kDecimalItem, kHexItem}) {
    auto* button = new QRadioButton(baseNames[item], RadioGroup_Base);
    button->setObjectName(QString("RadioGroup_Base_Item%1").arg(item));
    baseItems_->addButton(button, item);
    baseLayout->addWidget(button);
  }
  // Dec is checked from the start, so checkedId is never -1 at OK.
  baseItems_->button(kDecimalItem)->setChecked(true);

  // Enter in the field is OK; the buttons take no Enter of their own, so it is never handled twice.
  Button_OK = new QPushButton(Pick(InputBoxTexts::kOk, languageIndex), this);
  Button_OK->setObjectName("Button_OK");
  Button_OK->setAutoDefault(false);
  connect(Button_OK, &QPushButton::clicked, this, &TForm_InputBox::Button_OKClick);
  Button_Cancel = new QPushButton(Pick(InputBoxTexts::kCancel, languageIndex), this);
  Button_Cancel->setObjectName("Button_Cancel");
  Button_Cancel->setAutoDefault(false);
  connect(Button_Cancel, &QPushButton::clicked, this, &TForm_InputBox::reject);

  auto* fields = new QVBoxLayout;
  fields->addWidget(Label_Prompt);
  fields->addWidget(MaskEdit_Input);
  fields->addWidget(Label_Comment);
  fields->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button_OK);
  buttons->addWidget(Button_Cancel);
  auto* layout = new QGridLayout(this);
  layout->addLayout(fields, 0, 0);
  layout->addWidget(RadioGroup_Base, 0, 1, Qt::AlignTop);
  layout->addLayout(buttons, 1, 0, 1, 2);
  layout->setColumnStretch(0, 1);

  MaskEdit_Input->setFocus();
}

void TForm_InputBox::Button_OKClick() {
  // Cleared first, so an earlier error does not linger over a new attempt.
  Label_Comment->clear();
  const bool hex = baseItems_->checkedId() == kHexItem;
  if (rules_.confirm(MaskEdit_Input->text().toStdString(), hex, LocaleSeparator())) {
    accept();
    return;
  }
  // Only Format or Range can be set here, since confirm returns false only with one of them.
  const Text& error = rules_.error() == InputError::Format ? InputBoxTexts::kFormatError
                                                           : InputBoxTexts::kRangeError;
  Label_Comment->setText(Pick(error, languageIndex_));
}

void TForm_InputBox::reject() {
  // The result is cleared before QDialog::reject ends exec, so AskNumber reads nothing.
  rules_.cancel();
  QDialog::reject();
}

std::optional<std::int32_t> AskNumber(const NumberQuestion& question, int languageIndex) {
  // The window under the box may close while the box is open (its own timer can end it); the box
  // then goes with it and counts as cancelled.
  QPointer<TForm_InputBox> box =
      new TForm_InputBox(question, languageIndex, QApplication::activeWindow());
  // While exec runs, the owner's destruction can delete the box; the QPointer then reads null.
  box->exec();
  if (box == nullptr) return std::nullopt;
  const std::optional<std::int32_t> result = box->inputResult();
  // Deleted here so the box does not live on as a child of the owner.
  delete box;
  return result;
}

NumberAsker InputBoxAsker(int languageIndex) {
  // The language is captured by value, so the asker does not depend on the caller's variable.
  return [languageIndex](const NumberQuestion& question) {
    return AskNumber(question, languageIndex);
  };
}
