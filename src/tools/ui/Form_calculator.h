#pragma once

#include <QWidget>

#include "tools/calculator.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;

// The calculator: the CRC-16 and LRC of a message typed in hex, and the conversion of a number
// between octal, decimal and hexadecimal. A child window of the main window, at most one open.
class TForm_Calculator : public QWidget {
  Q_OBJECT

 public:
  explicit TForm_Calculator(int languageIndex, QWidget* parent = nullptr);

  // The frame of the main window sizes a new child by its size hint.
  QSize sizeHint() const override { return {426, 319}; }

 signals:
  // The window is closing (and will free itself): the opener removes its menu tick.
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildCheckSumPanel(int languageIndex);
  void buildTransferPanel(int languageIndex);
  void MaskEdit_CheckSumInputEnter();
  void Edit_TransferInputChange();
  void ComboBox_TransferOutputChange();
  // The base picked in a list; a list that lost its fixed items says so and gives none.
  bool pickedBase(const QComboBox* list, const char* changedText, NumberBase& base) const;

  ConvertedTexts converted_{"0", "0", "0"};
  int keptCaret_ = 0;

  QFrame* Panel_CheckSum;
  QLabel* Label7;
  QLabel* Label_CRCInput;
  QLabel* Label3;
  QLineEdit* MaskEdit_CheckSumInput;
  QLabel* Label_CRCResult;
  QLabel* Label_CRCResult1;
  QLabel* Label_LRCResult;
  QLabel* Label_LRCResult1;

  QFrame* Panel_Transfer;
  QLabel* Label6;
  QLabel* Label1;
  QLineEdit* Edit_TransferInput;
  QLabel* Label4;
  QComboBox* ComboBox_TransferInput;
  QLabel* Label2;
  QLineEdit* Edit_TransferOutput;
  QLabel* Label5;
  QComboBox* ComboBox_TransferOutput;
};
