#pragma once

#include <QDialog>
#include <vector>

#include "comm/port_map.h"
#include "comm/serial_adapters.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
class QTreeWidget;

// The serial ports window: the adapters the system has (busy ones marked, the list refreshed as
// adapters are plugged in or out, the network addresses the ports lead to after them) and the
// device or network address each of COM1 and COM2 leads to, picked from them or typed. OK saves
// the choice in the user's store (a network address only in a valid form); the windows' ports
// follow it from their next exchange on.
class TForm_SerialPorts : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kRefreshMilliseconds = 1000;

  TForm_SerialPorts(int languageIndex, PortMapStore& store, SerialAdapterEnumerator& enumerator,
                    QWidget* parent = nullptr, VariableReader variables = ProcessVariable);

  // Reads the adapters again and shows what changed; the timer calls it.
  void refresh();
  // Saves both choices; false (with the message shown) when the store could not be written.
  bool save();

  QTreeWidget* TreeWidget_Adapters;
  QComboBox* ComboBox_COM1;
  QComboBox* ComboBox_COM2;
  QLabel* Label_COM1State;
  QLabel* Label_COM2State;
  QPushButton* BitBtn_OK;
  QPushButton* BitBtn_Cancel;
  QTimer* Timer_Refresh;

 private:
  QComboBox* comboOf(int comNumber) const;
  // The mapping the program would use after OK: the variable's while it is set, else the choice.
  PortMapping chosenMapping(int comNumber) const;
  std::string chosenDevice(int comNumber) const;
  void showAdapters();
  void showStates();
  void showNetworkMappings(const std::vector<PortMapping>& mappings);

  int languageIndex_;
  PortMapStore& store_;
  SerialAdapterEnumerator& enumerator_;
  VariableReader variables_;
  std::vector<SerialAdapter> adapters_;
};
