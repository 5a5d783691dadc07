#pragma once

#include <QDialog>
#include <optional>
#include <string_view>
#include <vector>

#include "comm/comm_setting.h"
#include "comm/port_map.h"
#include "comm/serial_adapters.h"

class QComboBox;
class QLabel;
class QPushButton;

// The communication format dialog: family, port, baud rate and protocol entry, all picked from
// lists. Picking a family refills the baud and protocol lists with its own and its defaults; the
// port stays. Under the port list it shows the device that the port leads to and what that
// device is now (or that it is not present), read when the dialog is shown.
class TForm_ComSet : public QDialog {
  Q_OBJECT

 public:
  // The ports as the user's port map has them.
  explicit TForm_ComSet(int languageIndex, QWidget* parent = nullptr);
  TForm_ComSet(int languageIndex, const PortMapStore& store, SerialAdapterEnumerator& adapters,
               QWidget* parent = nullptr, VariableReader variables = ProcessVariable);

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
  QLabel* Label_Device;

 public slots:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showDevice();

  void ComboBox_SetTypeChange(int familyIndex);
  void showSelection(const CommSelection& selection);

  bool showing_ = false;  // the lists are being filled, not picked by the user
  int languageIndex_;
  const PortMapStore& store_;
  SerialAdapterEnumerator& adapters_;
  VariableReader variables_;
  std::optional<std::vector<SerialAdapter>> listed_;  // read once, when first shown
};

// Shows the dialog with the setting text's entries chosen and, after OK, configures the port and
// sets the window's mode and family. Cancel changes nothing. True when the setting was applied.
// (A setting text is applied without the dialog by ApplyCommSettingText.)
bool ApplyCommSetting(PortSettings& port, ModbusMode& CommMode, Family& FamilyCode,
                      std::string_view settingText, int languageIndex, QWidget* parent);
