#pragma once

#include <QList>
#include <QWidget>
#include <array>
#include <memory>
#include <string>

#include "app/mdi_child.h"
#include "app/text.h"
#include "comm/serial_port.h"
#include "params/ui/prmanager_settings.h"
#include "tools/edit_setting.h"

class Program;
class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolBar;
class QToolButton;

// The parameter manager window: reads a drive's parameters into a list, keeps the list in a file
// and writes it back into a drive. Several may be open, each with its own port, settings and list.
// The window builds the controls, adapts them to the drive family and keeps the Setting menu; the
// menus File, Load, Write and Setting join the main window's menu bar while it is active.
class TForm_PrManager : public QWidget, public MdiChild {
  Q_OBJECT

 public:
  // Without a port the window talks over the program's serial layer.
  explicit TForm_PrManager(Program& program, std::unique_ptr<SerialPort> port = nullptr,
                           QWidget* parent = nullptr);
  ~TForm_PrManager() override;

  QList<ChildMenu> childMenus() const override;
  // The frame opens a child at its size hint.
  QSize sizeHint() const override { return {751, 473}; }

  // Asks for the numbers of the settings; the input box unless a test replaces it.
  void setNumberAsker(NumberAsker ask) { ask_ = std::move(ask); }

  const PrManagerSettings& settings() const { return settings_; }
  SerialPort& port() { return *port_; }

  // Adapts controls and maxima to the current family. The full form also switches the controls;
  // the short form only copies the family's maxima into use.
  enum class Layout { Full, Short };
  void ApplyFamilyLayout(Layout form);

  // A setting text such as X-Type,COM2,19200,7,E,1 ASCII applied without the dialog, as the
  // environment file does; the tool bar text and the family layout follow.
  void SetCommSetting(const std::string& settingText);

  // The menu and tool bar switches around an operation.
  void DisableForOperation();
  void EnableAfterOperation();

  // Handlers of the controls and menu items.
  void CheckBox_AGClick();
  void CheckBox_G0Click(int group);
  void MenuItem_SlaveAdrClick();
  void MenuItem_ComSetClick();
  void MenuItem_TimeoutClick();
  void MenuItem_MaxGPrNo0Click(int group);
  void MenuItem_MaxPrNoClick();
  void Edit_NoClick();
  void Edit_WriteDataClick();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void BuildToolBar();
  void BuildSelectionPanel(QWidget* parent);
  void BuildDetailPanel(QWidget* parent);
  void BuildWriteAddressPanel(QWidget* parent);
  void BuildProgressPanel(QWidget* parent);
  void SetLanguageTexts();
  void ShowSlaveAddress();
  void ShowCommSetting();
  void ShowWriteData();
  void SetWriteAddressShape();
  std::int32_t Ask(const std::string& prompt, std::int32_t maximum, std::int32_t minimum,
                   int decimals, std::int32_t initial);

  Program& program_;
  std::unique_ptr<SerialPort> port_;
  PrManagerSettings settings_;
  NumberAsker ask_;
  bool closed_ = false;

  QMenu* MenuItem_File;
  QAction* MenuItem_Open;
  QAction* MenuItem_Save;
  QAction* MenuItem_SaveAs;
  QAction* MenuItem_Close;
  QMenu* MenuItem_Load;
  QAction* MenuItem_LoadPr;
  QAction* MenuItem_LoadDF;
  QAction* MenuItem_LoadARBI;
  QAction* MenuItem_UpdateAll;
  QAction* MenuItem_UpdateCheck;
  QMenu* MenuItem_Write;
  QAction* MenuItem_WritePr;
  QAction* MenuItem_WriteCPr;
  QAction* MenuItem_WriteArbCom;
  QMenu* MenuItem_Setting;
  QAction* MenuItem_SlaveAdr;
  QAction* MenuItem_ComSet;
  QAction* MenuItem_Timeout;
  QMenu* MenuItem_MaxGPrNo;
  std::array<QAction*, PrManagerSettings::kGroupCount> MenuItem_MaxGPrNoItems{};
  QAction* MenuItem_MaxPrNo;

  QToolBar* ToolBar1;
  QToolButton* ToolButton_Open;
  QToolButton* ToolButton_Save;
  QToolButton* ToolButton_SlaveAdr;
  QToolButton* ToolButton_ComSet;

  QFrame* Panel1;
  QWidget* Panel2;
  QLabel* Label1;
  QCheckBox* CheckBox_AG;
  std::array<QCheckBox*, PrManagerSettings::kGroupCount> CheckBox_G{};
  QLabel* Label_AAdr;
  QLineEdit* MaskEdit_StartAdr;
  QLabel* Label_ANum;
  QLineEdit* Edit_No;
  QCheckBox* CheckBox_Byte;

  QListWidget* CheckListBox_PrList;

  QWidget* Panel_Label;
  QLabel* Label_PrNo1;
  QLineEdit* Edit_PrCon;
  QLabel* Label_PrDef1;
  QLabel* Label_PrMax1;
  QLabel* Label_PrMin1;
  QPushButton* Button_Del;

  QWidget* Panel4;
  QLineEdit* MaskEdit_WriteAdr;
  QLineEdit* Edit_WriteData;
  QPushButton* Button_SendCmd;

  QWidget* Panel_Progress;
  QProgressBar* ProgressBar;
  QPlainTextEdit* Memo_Progress;
  QPushButton* BitBtn_Stop;

  QTimer* Timer1;
};
