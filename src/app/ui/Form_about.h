#pragma once

#include <QDialog>

// The About box: made once, hidden, by the main window and shown modally from its Help menu.
class TForm_About : public QDialog {
  Q_OBJECT

 public:
  TForm_About(int languageIndex, QWidget* parent = nullptr);
};
