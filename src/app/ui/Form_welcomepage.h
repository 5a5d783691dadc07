#pragma once

#include <QDialog>

class QRadioButton;

// The page shown before any other window, on which the user chooses the program's language once.
// Its texts are the same in both languages. It opens with the language chosen last selected.
class TForm_WelcomePage : public QDialog {
  Q_OBJECT

 public:
  explicit TForm_WelcomePage(int preselected = 0, QWidget* parent = nullptr);

  // The language chosen with OK: 0 English, 1 Traditional Chinese.
  int LanguageIndex() const { return languageIndex_; }

  // Only OK leaves the page: Escape and the window manager's close would otherwise start the
  // program in English whatever was chosen.
  void reject() override {}

 private:
  void Button_OKClick();

  QRadioButton* english_;
  QRadioButton* chinese_;
  int languageIndex_ = 0;
};
