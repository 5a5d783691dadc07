#pragma once

#include <QDialog>
#include <string_view>

#include "comm/comm_setting.h"

class QComboBox;
class QLabel;
class QPushButton;

// The communication format dialog: family, port, baud rate and protocol entry, all picked from
// lists. Picking a family refills the baud and protocol lists with its own and its defaults; the
// port stays.
class TForm_ComSet : public QDialog {
  Q_OBJECT

 public:
  explicit TForm_ComSet(int languageIndex, QWidget* parent = nullptr);

  // Selects the lists' entries that a setting text names.
  void preselect(std::string_view settingText);
  CommSelection selection() const;

  // 0 while open, 'O' after OK, 'C' after Cancel or closing.
  char ResultCode = 0;

  QComboBox* ComboBox_SetType;
  QComboBox* ComboBox_comport;
  QComboBox* ComboBox_Baud;
  QComboBox* ComboBox_Pro;
  QPushButton* BitBtn_OK;
  QPushButton* BitBtn_Cancel;
  QLabel* Label1_Type;
  QLabel* Label1_COM;
  QLabel* Label_Baud;
  QLabel* Label_Pro;

 public slots:
  void reject() override;

 private:
  void ComboBox_SetTypeChange(int familyIndex);
  void showSelection(const CommSelection& selection);

  bool showing_ = false;  // the lists are being filled, not picked by the user
};

// Reads a setting text into the dialog, shows it when showFlag is 'S', and, after OK or with
// showFlag 'N', configures the port and sets the window's mode and family. Cancel changes nothing.
// True when the setting was applied.
bool ApplyCommSetting(PortSettings& port, ModbusMode& CommMode, Family& FamilyCode,
                      std::string_view settingText, char showFlag, int languageIndex,
                      QWidget* parent);
