#pragma once

#include <QDialog>
#include <cstdint>
#include <optional>
#include <string>

#include "tools/edit_setting.h"
#include "tools/input_rules.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The input box: the one way every window asks for a number. Shown modally by AskNumber; OK keeps
// it open with an error text until the input is a number within the range.
class TForm_InputBox : public QDialog {
  Q_OBJECT

 public:
  TForm_InputBox(const NumberQuestion& question, int languageIndex, QWidget* owner = nullptr);

  // The accepted value, or nothing after Cancel.
  std::optional<std::int32_t> inputResult() const { return rules_.result(); }

 public slots:
  // Cancel, Escape and the window manager's close all end here.
  void reject() override;

 private:
  void Button_OKClick();

  InputBoxRules rules_;
  int languageIndex_;
  QLabel* Label_Prompt;
  QLineEdit* MaskEdit_Input;
  QLabel* Label_Comment;
  QPushButton* Button_OK;
  QPushButton* Button_Cancel;
  QGroupBox* RadioGroup_Base;
  QButtonGroup* baseItems_;
};

// Opens an input box modally over the active window and returns the accepted value (always within
// the range) or nothing when the user cancelled. With decimals the numbers are scaled integers:
// maximum 90000 with 1 decimal is shown as 9000.0.
std::optional<std::int32_t> AskNumber(const NumberQuestion& question, int languageIndex);

// The windows' way of asking: the input box in the given language.
NumberAsker InputBoxAsker(int languageIndex);
