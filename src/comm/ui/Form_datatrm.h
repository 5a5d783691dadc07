#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comm/serial_port.h"
#include "comm/traffic_pane.h"
#include "comm/traffic_watch.h"
#include "core/family.h"
#include "core/hex_text.h"
#include "core/traffic.h"
#include "tools/edit_setting.h"
#include "ui/mdi_child.h"

class Program;
class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolButton;

// The traffic monitor's window on its engine (TrafficWatch): shows character by character what the
// program's other windows send (Tx) and receive (Rx) on one COM port, or, as a data receiver,
// whatever arrives on that line through its own port. Up to four are open at once. Its log keeps
// both directions in one list with their times, saved apart from the panes.
class TForm_DataTRM : public QWidget, public MdiChild, private TrafficWatchView {
  Q_OBJECT

 public:
  // Asks for a file name to save a pane or the log to; an empty name cancels.
  using SaveFileChooser = std::function<QString(QWidget* parent)>;

  // Without a port the window makes the program's own serial port.
  explicit TForm_DataTRM(Program& program, std::unique_ptr<SerialPort> port = nullptr,
                         QWidget* parent = nullptr);
  ~TForm_DataTRM() override;

  QList<ChildMenu> childMenus() const override;
  // The frame opens a child at its size hint.
  QSize sizeHint() const override { return {756, 469}; }

  const TrafficWatch& engine() const { return *engine_; }
  bool isStarted() const { return engine_->isStarted(); }
  bool isOwnPortOpen() const { return engine_->isOwnPortOpen(); }
  // 1-based place in the program's TrafficMonitorList.
  int MonitorIndex() const { return engine_->MonitorIndex(); }
  const TrafficPane& rxPane() const { return engine_->pane(TrafficDirection::Received); }
  const TrafficPane& txPane() const { return engine_->pane(TrafficDirection::Transmitted); }
  // Redraws the panes at once instead of a moment later.
  void refreshNow() { refreshMemos(); }

  // For tests: how numbers and file names are asked.
  void setNumberAsker(NumberAsker ask) { ask_ = std::move(ask); }
  void setSaveFileChooser(SaveFileChooser choose) { chooseFile_ = std::move(choose); }

  // User operations.
  void StartClick();
  void StopClick();
  void ComSetClick();
  void RxWordsClick();
  void TxWordsClick();
  void CheckBox_ComOpenClick();
  // Saves what went both ways, in order and with its times (TrafficLog's lines).
  void SaveLogClick();

 private:
  void buildControls();
  QWidget* buildPane(const char* label, const char* memo, const char* clear, const char* save,
                     QLabel*& labelOut, QPlainTextEdit*& memoOut, QPushButton*& clearOut,
                     QPushButton*& saveOut);
  void askCharsPerLine(TrafficDirection direction);
  void clearPane(TrafficDirection direction);
  void savePane(TrafficDirection direction);
  // Asks for a file and writes the lines to it at once whole, or says why it could not.
  void saveLines(const std::vector<std::string>& lines);
  void paneChanged(TrafficDirection direction) override;
  void showStarted(bool started);
  void refreshMemos();

  Program& program_;
  std::unique_ptr<SerialPort> port_;
  std::unique_ptr<TrafficWatch> engine_;
  NumberAsker ask_;
  SaveFileChooser chooseFile_;
  ModbusMode CommMode = ModbusMode::Ascii;
  Family FamilyCode = Family::K;
  bool rxDirty_ = false;
  bool txDirty_ = false;
  // The pane's firstLineNumber when its memo was last updated.
  std::uint64_t rxShownFirstLine_ = 0;
  std::uint64_t txShownFirstLine_ = 0;

  QTimer* refreshTimer_;
  QMenu* MenuItem_Setting;
  QMenu* MenuItem_Control;
  QAction* MenuItem_ComSet;
  QAction* MenuItem_RxWords;
  QAction* MenuItem_TxWords;
  QAction* MenuItem_Start;
  QAction* MenuItem_Stop;
  QAction* MenuItem_SaveLog;
  QToolButton* ToolButton_Start;
  QToolButton* ToolButton_Stop;
  QToolButton* ToolButton_ComSet;
  QToolButton* ToolButton_SaveLog;
  QCheckBox* CheckBox_ComOpen;
  QLabel* Label_ComRx;
  QLabel* Label_ComTx;
  QPlainTextEdit* Memo_ComRx;
  QPlainTextEdit* Memo_ComTx;
  QPushButton* BitBtn_RClear;
  QPushButton* BitBtn_RSave;
  QPushButton* BitBtn_TClear;
  QPushButton* BitBtn_TSave;
};
