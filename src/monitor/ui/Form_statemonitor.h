#pragma once

#include <QList>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <array>
#include <memory>

#include "core/environment_window.h"
#include "core/text.h"
#include "monitor/status_log.h"
#include "monitor/status_monitor.h"
#include "monitor/status_view.h"
#include "monitor/status_view_fanout.h"
#include "monitor/ui/Form_trend.h"
#include "tools/edit_setting.h"
#include "ui/mdi_child.h"

class LampShape;
class Program;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QTimer;
class QToolButton;

// The status monitor window: watches one drive at the monitor interval, shows its values and
// lamps, and queues the commands of its family's panel. Its engine does the polling; the window
// builds the controls, forwards the timer, the port and the user's actions, and shows what the
// engine reports. Its settings go into the environment file and come back from it.
class TForm_StateMonitor : public QWidget,
                           public MdiChild,
                           public StatusMonitorSettings,
                           private StatusView {
  Q_OBJECT

 public:
  // Without a port the window talks over the program's serial layer.
  explicit TForm_StateMonitor(Program& program, std::unique_ptr<SerialPort> port = nullptr,
                              QWidget* parent = nullptr);
  ~TForm_StateMonitor() override;

  // A new window's outer size, frame and title bar included, as the environment file stores it.
  static constexpr QSize kWindowSize{380, 470};

  QList<ChildMenu> childMenus() const override;

  StatusMonitor& engine() { return *engine_; }
  // The window's trend, once it has been opened (null before).
  TForm_Trend* trend() const { return trend_; }
  // What the window has recorded for its trend since it was made: every status answer of the
  // last 30 minutes, whether the trend is open or not.
  TrendStore& trendStore() { return trendStore_; }
  TrendRecorder& trendRecorder() { return *trendRecorder_; }

  // Asks for the numbers of the settings; the input box unless a test replaces it.
  void setNumberAsker(NumberAsker ask) { ask_ = std::move(ask); }

  // The caption, command panel, labels and lamps of the family; after every change of the
  // communication setting, the slave address or the interval.
  void ApplyFamilyLayout();

  // A setting text such as G-Type,COM1,4800,8,O,1 RTU applied without the dialog, as the
  // environment file does; the tool bar text and the family layout follow.
  void SetCommSetting(const std::string& settingText);

  // StatusMonitorSettings: what the environment file stores and sets.
  std::string commSettingText() const override;
  void applyCommSettingText(const std::string& text) override { SetCommSetting(text); }
  std::int32_t slaveAddress() const override;
  void setSlaveAddress(std::int32_t address) override;
  bool settingLocked() const override { return engine_->isMonitoring(); }
  std::int32_t timeoutInterval() const override { return engine_->TimeoutInterval; }
  void setTimeoutInterval(std::int32_t ticks) override { engine_->TimeoutInterval = ticks; }
  std::int32_t monitorInterval() const override { return engine_->MonitorInterval; }
  void setMonitorInterval(std::int32_t ticks) override;
  std::uint32_t frequencyCommand() const override { return engine_->frequency().FrequencyCommand; }
  std::uint32_t scrollMax() const override { return engine_->frequency().ScrollMax; }
  void setFrequency(std::uint32_t command, std::uint32_t maximum) override {
    engine_->resetFrequency(maximum, command);
  }

  // Tool bar, menu and control handlers.
  void ToolButton_StartMonitorClick();
  void ToolButton_StopMonitorClick();
  void ToolButton_MonitorTimeClick();
  void ToolButton_AdrClick();
  void ToolButton_ComSetClick();
  void MenuItem_TimeoutClick();
  void MenuItem_ScrollMaxClick();
  void MaskEdit_FcomClick();
  // Opens the trend, or brings it back with its history.
  void ToolButton_TrendClick();
  // Record to file: asks for a file and writes a CSV row for every status answer into it, until
  // chosen again (the entry is ticked meanwhile) or the window closes.
  void MenuItem_RecordClick();
  const StatusLog& statusLog() const { return log_; }
  // The file the record goes to (parent) -> its path, empty when cancelled; the toolkit's save
  // dialog unless a test replaces it.
  using RecordFileChooser = std::function<QString(QWidget* parent)>;
  void setRecordFileChooser(RecordFileChooser choose) { chooseRecordFile_ = std::move(choose); }
  void Timer1Timer();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // StatusView
  void showTx(const std::string& framed, TxColour colour) override;
  void showRx(const std::string& answer, TxColour colour) override;
  void showError(const std::string& text) override;
  void setValue(StatusValue which, const std::string& text) override;
  void setLamp(Lamp which, LampState state) override;
  void showFrequencyCommand(std::uint32_t frequency) override;
  void showScrollMax(std::uint32_t maximum) override;
  void showMonitoring(bool on) override;

  void BuildToolBar();
  void BuildMenus();
  void BuildPanels();
  void SetLanguageTexts();
  void SetIndicatorEnables();
  QPushButton* CommandButton(QWidget* panel, const char* name, int top,
                             void (TForm_StateMonitor::*press)());
  std::optional<std::int32_t> Ask(const Text& prompt, const SettingRange& range,
                                  std::int32_t initial);

  Program& program_;
  std::unique_ptr<SerialPort> port_;
  // What the engine shows goes to the window and to the trend's recorder after it.
  StatusViewFanOut views_;
  std::unique_ptr<StatusMonitor> engine_;
  TrendStore trendStore_;
  std::unique_ptr<TrendRecorder> trendRecorder_;
  QPointer<TForm_Trend> trend_;
  NumberAsker ask_;
  StatusLog log_;
  RecordFileChooser chooseRecordFile_;
  bool closed_ = false;

  QToolButton* ToolButton_StartMonitor;
  QToolButton* ToolButton_StopMonitor;
  QToolButton* ToolButton_MonitorTime;
  QToolButton* ToolButton_Adr;
  QToolButton* ToolButton_ComSet;
  QToolButton* ToolButton_Trend;
  QMenu* MenuItem_Setting;
  QMenu* MenuItem_Control;
  QAction* MenuItem_MonitorTime;
  QAction* MenuItem_SlaveAdr;
  QAction* MenuItem_ComSet;
  QAction* MenuItem_Timeout;
  QAction* MenuItem_ScrollMax;
  QAction* MenuItem_Start;
  QAction* MenuItem_Stop;
  QAction* MenuItem_FreqCom;
  QAction* MenuItem_PU;
  QAction* MenuItem_Trend;
  QAction* MenuItem_Record;
  QWidget* Panel_SCmd;
  QWidget* Panel_ACmd;
  QWidget* Panel_MCmd;
  QCheckBox* CheckBox_Broadcast;
  QLineEdit* MaskEdit_Fcom;
  QScrollBar* ScrollBar_Fcom;
  QLabel* Label_ScrollMax;
  QLineEdit* Edit_Tx;
  QLineEdit* Edit_Rx;
  QLineEdit* Edit_Err;
  QTimer* Timer1;
  std::array<QLabel*, kStatusValueCount> valueLabels_{};
  std::array<QLabel*, kStatusValueCount> captionLabels_{};
  std::array<LampShape*, kLampCount> lamps_{};
  std::array<QLabel*, kLampCount> lampLabels_{};
};
