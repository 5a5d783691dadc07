#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "autodetect/auto_detect.h"
#include "autodetect/auto_detect_view.h"
#include "autodetect/setting_targets.h"
#include "comm/fast_exchange_store.h"
#include "comm/qt/paced_timer.h"
#include "tools/edit_setting.h"

class ChildSettings;
class Program;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

// The auto-detection window: the user ticks which of baud rate, protocol entry and slave address
// are to be searched, and the window probes every combination on the chosen port, listing those
// that answered. Its engine does the probing; the window builds the controls, forwards the timer,
// the port and the user's actions, and shows what the engine reports. At most one is open.
class TForm_AutoDetect : public QWidget, private AutoDetectView {
  Q_OBJECT

 public:
  // Without a port the window talks over the program's serial layer.
  explicit TForm_AutoDetect(Program& program, std::unique_ptr<SerialPort> port = nullptr,
                            QWidget* parent = nullptr);
  ~TForm_AutoDetect() override;

  // The frame of the main window sizes a new child by its size hint.
  QSize sizeHint() const override { return {433, 446}; }

  AutoDetect& engine() { return *engine_; }

  // Asks for the slave address; the input box unless a test replaces it.
  void setNumberAsker(NumberAsker ask) { ask_ = std::move(ask); }

  // Where "Use this setting" may give a result: the main window's open status monitors and
  // parameter managers and a new one of each, asked at each click; `window` opens a new one.
  struct SettingTargetWindow {
    SettingTarget target;
    std::function<ChildSettings*()> window;
  };
  using SettingTargets = std::function<std::vector<SettingTargetWindow>()>;
  void setSettingTargets(SettingTargets targets) { settingTargets_ = std::move(targets); }
  // Asks which entry the setting goes to, `current` chosen first; -1 when cancelled. A list box
  // unless a test answers.
  using TargetChooser = std::function<int(QWidget* parent, const QString& prompt,
                                          const QStringList& entries, int current)>;
  void setTargetChooser(TargetChooser choose) { chooseTarget_ = std::move(choose); }
  // The result block of Memo_Result that "Use this setting" applies; -1 when none is.
  int selectedResult() const { return selectedResult_; }
  void selectResult(int index);

  // Control handlers.
  void ComboBox_SetTypeClick();
  void ComboBox_comportClick();
  void CheckBox_BaudClick();
  void CheckBox_ProClick();
  void CheckBox_AdrClick();
  void CheckBox_FastClick();
  void CheckBox_FirstClick();
  void Edit_SlaveAdrClick();
  void BitBtn_StartClick();
  void BitBtn_StopClick();
  void BitBtn_UseClick();
  // A click in Memo_Result selects the result block under it.
  void Memo_ResultClick();
  void Timer1Timer();

  // Where the choice of fast exchange is remembered (the user's store unless a test gives one);
  // the window takes the store's choice at once.
  void useFastExchangeStore(FastExchangeStore& store);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // AutoDetectView
  void showCounts(int required, int rest) override;
  void showTimes(const std::string& required, const std::string& rest) override;
  void showProgress(int position, int maximum, int percent) override;
  void showRunning(bool running) override;
  void showAddress(std::int32_t address) override;
  void clearMemos() override;
  void addProgressLine(const std::string& line) override;
  void deleteProgressLine(int index) override;
  void addResultLine(const std::string& line) override;

  void BuildControls();
  void SetLanguageTexts();
  // Each list (and the address field) is editable while its box is unticked and nothing runs.
  void EnableSettingLists();

  Program& program_;
  std::unique_ptr<SerialPort> port_;
  std::unique_ptr<AutoDetect> engine_;
  NumberAsker ask_;
  SettingTargets settingTargets_;
  TargetChooser chooseTarget_;
  int selectedResult_ = -1;
  bool fillingResults_ = false;  // the memo's cursor moves as lines are added, not by a click

  QComboBox* ComboBox_SetType = nullptr;
  QComboBox* ComboBox_comport = nullptr;
  QLabel* Label1 = nullptr;
  QWidget* Panel_Set = nullptr;
  QCheckBox* CheckBox_Baud = nullptr;
  QComboBox* ComboBox_Baud = nullptr;
  QCheckBox* CheckBox_Pro = nullptr;
  QComboBox* ComboBox_Pro = nullptr;
  QCheckBox* CheckBox_Adr = nullptr;
  QCheckBox* CheckBox_Fast = nullptr;
  QCheckBox* CheckBox_First = nullptr;
  QLineEdit* Edit_SlaveAdr = nullptr;
  QPushButton* BitBtn_Start = nullptr;
  QPushButton* BitBtn_Stop = nullptr;
  QPushButton* BitBtn_Use = nullptr;
  QLabel* Label_MaxTimeNeed = nullptr;
  QLabel* Label_MaxTimeNeed1 = nullptr;
  QLabel* Label_MaxTimeRest = nullptr;
  QLabel* Label_MaxTimeRest1 = nullptr;
  QLabel* Label_TimeNeed = nullptr;  // the expected durations beside the counts
  QLabel* Label_TimeRest = nullptr;
  QProgressBar* ProgressBar = nullptr;
  QLabel* Label_Percent = nullptr;
  QPlainTextEdit* Memo_Progress = nullptr;
  QPlainTextEdit* Memo_Result = nullptr;
  QTimer* Timer1 = nullptr;
  // Fires Timer1 every tick, or in fast exchange when the engine has something to do.
  std::unique_ptr<PacedTimer> pacer_;
  FastExchangeStore* fastStore_ = nullptr;
};
