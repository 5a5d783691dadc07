#pragma once

#include <QDialog>
#include <cstdint>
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
  TForm_InputBox(std::int32_t maximum, std::int32_t minimum, const std::string& prompt,
                 int languageIndex, int decimals, std::int32_t initial, QWidget* owner = nullptr);

  // The accepted value, or -1 after Cancel.
  std::int32_t inputResult() const { return rules_.result(); }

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
// minimum..maximum) or -1 when the user cancelled. With decimals the numbers are scaled integers:
// maximum 90000 with 1 decimal is shown as 9000.0.
std::int32_t AskNumber(std::int32_t maximum, std::int32_t minimum, const std::string& prompt,
                       int languageIndex, int decimals, std::int32_t initial);

// EditSetting's way of asking in mode 'S': the input box in the given language.
NumberAsker InputBoxAsker(int languageIndex);
