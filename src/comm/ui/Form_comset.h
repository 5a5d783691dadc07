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

  enum class Result { Open, Ok, Cancel };
  // Cancel after Cancel or closing by the window manager or Escape.
  Result ResultCode = Result::Open;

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

// Shows the dialog with the setting text's entries chosen and, after OK, configures the port and
// sets the window's mode and family. Cancel changes nothing. True when the setting was applied.
// (A setting text is applied without the dialog by ApplyCommSettingText.)
bool ApplyCommSetting(PortSettings& port, ModbusMode& CommMode, Family& FamilyCode,
                      std::string_view settingText, int languageIndex, QWidget* parent);
