#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "comm/fast_exchange_store.h"
#include "comm/qt/paced_timer.h"
#include "comm/serial_port.h"
#include "core/environment_window.h"
#include "core/family.h"
#include "params/load_ranges.h"
#include "params/parameter_manager.h"
#include "params/parameter_manager_view.h"
#include "tools/edit_setting.h"
#include "ui/closing_question.h"
#include "ui/mdi_child.h"
#include "ui/question_box.h"

class Program;
class RecentFilesStore;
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
// Its engine (ParameterManager) does the exchanges, the list and the file; the window builds the
// controls, adapts them to the drive family, keeps the Setting menu, forwards the timer, the port
// and the user's actions, and shows what the engine reports. The menus File, Load, Write and
// Setting join the main window's menu bar while it is active. Its settings go into the environment
// file and come back from it.
class TForm_PrManager : public QWidget,
                        public MdiChild,
                        public ClosingQuestion,
                        public ParameterManagerSettings,
                        private ParameterManagerView {
  Q_OBJECT

 public:
  // Without a port the window talks over the program's serial layer.
  explicit TForm_PrManager(Program& program, std::unique_ptr<SerialPort> port = nullptr,
                           QWidget* parent = nullptr);
  ~TForm_PrManager() override;

  using QWidget::setEnabled;  // beside the view's setEnabled(PrControl, bool)

  // A new window's outer size, frame and title bar included, as the environment file stores it;
  // also the least that shows STOP and the memo whole.
  static constexpr QSize kWindowSize{751, 473};

  QList<ChildMenu> childMenus() const override;
  // ClosingQuestion: "Save the data loaded to file?" while the list holds what was not saved.
  bool askBeforeClosing() override;
  void closingCancelled() override { closeAgreed_ = false; }
  // The frame opens a child at its size hint.
  QSize sizeHint() const override { return {751, 473}; }

  ParameterManager& engine() { return *engine_; }
  // The family of the lines in the list (its first line's), or nothing for an empty list.
  std::optional<Family> listFamily() const;

  // Asks for the numbers of the settings, the fields and the content edit; the input box unless a
  // test replaces it.
  void setNumberAsker(NumberAsker ask) { ask_ = std::move(ask); }
  // The open and save dialogs (parent, proposed path) -> the chosen path, empty when cancelled.
  using FileChooser = std::function<QString(QWidget* parent, const QString& proposed)>;
  void setOpenFileChooser(FileChooser choose) { chooseOpen_ = std::move(choose); }
  void setSaveFileChooser(FileChooser choose) { chooseSave_ = std::move(choose); }
  void setReportFileChooser(FileChooser choose) { chooseReport_ = std::move(choose); }
  // The one-line text input of the arbitrary command (parent, prompt) -> the text, or nothing
  // when cancelled.
  using TextAsker = std::function<std::optional<QString>(QWidget* parent, const QString& prompt)>;
  void setTextAsker(TextAsker ask) { askText_ = std::move(ask); }
  // The save question and the file messages; a test answers in the user's place.
  void setQuestionBox(QuestionBox ask) { question_ = std::move(ask); }

  // Adapts the controls to the current family: group boxes, address loads, the byte box, the
  // Write Address field and which maximum the Setting menu edits.
  void ApplyFamilyLayout();

  // A setting text such as X-Type,COM2,19200,7,E,1 ASCII applied without the dialog, as the
  // environment file does; the tool bar text and the family layout follow. Nothing changes
  // while an operation runs.
  void SetCommSetting(const std::string& settingText);

  // ParameterManagerSettings: what the environment file stores and sets.
  std::string commSettingText() const override;
  void applyCommSettingText(const std::string& text) override { SetCommSetting(text); }
  std::int32_t slaveAddress() const override;
  void setSlaveAddress(std::int32_t address) override;
  bool settingLocked() const override { return engine_->operationRunning(); }
  std::int32_t timeoutInterval() const override { return engine_->TimeoutInterval; }
  void setTimeoutInterval(std::int32_t ticks) override { engine_->TimeoutInterval = ticks; }

  // Handlers of the controls and menu items.
  void CheckBox_AGClick();
  void CheckBox_G0Click(int group);
  void MenuItem_SlaveAdrClick();
  void MenuItem_ComSetClick();
  void MenuItem_TimeoutClick();
  void MenuItem_FastClick(bool on);
  void MenuItem_MaxGPrNo0Click(int group);
  void MenuItem_MaxPrNoClick();
  void MenuItem_OpenClick();
  void MenuItem_SaveClick();
  void MenuItem_SaveAsClick();
  void MenuItem_CloseClick();
  void MenuItem_LoadPrClick();
  void MenuItem_LoadDFClick();
  void MenuItem_LoadARBIClick();
  void MenuItem_UpdateAllClick();
  void MenuItem_UpdateCheckClick();
  void MenuItem_WritePrClick();
  void MenuItem_WriteCPrClick();
  void MenuItem_WriteArbComClick();
  void MenuItem_WriteDiffClick();
  void MenuItem_CompareDriveClick();
  void MenuItem_CompareFileClick();
  void MenuItem_CompareDefaultsClick();
  void MenuItem_ShowDifferencesClick(bool on);
  void MenuItem_EndCompareClick();
  void MenuItem_ExportReportClick();
  void MenuItem_FindClick();
  void MenuItem_FindNextClick();
  // A recent file, or a file dropped on this window or on the main window: opened as Open does,
  // after the question about unsaved changes. True when the file is in the list.
  bool OpenFile(const QString& path);
  // Where the recent files are remembered (the user's store unless a test gives one).
  void useRecentFilesStore(RecentFilesStore& store);
  void Edit_NoClick();
  void Edit_WriteDataClick();
  void Edit_PrConClick();
  void Button_DelClick();
  void Button_SendCmdClick();
  void BitBtn_StopClick();
  void Timer1Timer();

  // Where the choice of fast exchange is remembered (the user's store unless a test gives one);
  // the window takes the store's choice at once.
  void useFastExchangeStore(FastExchangeStore& store);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // ParameterManagerView
  void addLine(const std::string& text) override;
  void setLine(std::size_t index, const std::string& text) override;
  void deleteLine(std::size_t index) override;
  void setLines(const std::vector<std::string>& texts) override;
  void selectLine(std::optional<std::size_t> index) override;
  void markEdited(std::size_t index, bool edited) override;
  void showDetails(const EntryDetails& details) override;
  void showContent(const std::string& text) override;
  void setEnabled(PrControl control, bool enabled) override;
  void showCaption(const std::string& caption) override;
  std::optional<std::string> chooseFileToOpen() override;
  std::optional<std::string> chooseFileToSave(const std::string& proposed) override;
  SaveAnswer askSave(const std::string& question) override;
  bool confirm(const std::string& question) override;
  void showMessageBox(const std::string& text) override;
  void clearProgress() override;
  void addProgressLine(const std::string& text) override;
  void appendToProgressLine(const std::string& text) override;
  void setProgressMaximum(int maximum) override;
  void setProgressPosition(int position) override;
  void showProgressFigures(const std::string& text) override;
  void showOperationEnd(const std::string& text) override;
  void showComparison(const Comparison* comparison) override;

  // The toolkit's save dialog with a filter and a default suffix. `filter` is one of the
  // program's constant texts.
  static FileChooser SaveDialog(const Text& filter, const char* suffix, int language);
  void BuildMenus();
  void BuildCompareMenu();
  // The recent files, Find and the dropping of files.
  void BuildFileExtras();
  void FillRecentFiles();
  void RememberFile();
  // The list's lines as they are, without the marks of a comparison.
  void ClearComparisonMarks();
  void ApplyDifferencesFilter();
  void BuildToolBar();
  void BuildSelectionPanel(QWidget* parent);
  void BuildList(QWidget* parent);
  void BuildDetailPanel(QWidget* parent);
  void BuildWriteAddressPanel(QWidget* parent);
  void BuildProgressPanel(QWidget* parent);
  void SetLanguageTexts();
  void ShowSlaveAddress();
  void ShowCommSetting();
  void SetWriteAddressShape();
  std::optional<std::int32_t> Ask(const std::string& prompt, const SettingRange& range,
                                  std::int32_t initial);
  Family family() const { return engine_->familyCode(); }

  Program& program_;
  std::unique_ptr<SerialPort> port_;
  std::unique_ptr<ParameterManager> engine_;
  // Where this window's writes record the temporary values they give.
  WriteJournal journal_{WriteJournal::DefaultPath()};
  NumberAsker ask_;
  FileChooser chooseOpen_;
  FileChooser chooseSave_;
  FileChooser chooseReport_;
  TextAsker askText_;
  QuestionBox question_ = AskQuestion;
  bool fillingList_ = false;  // the window changes the list itself: no user events
  bool closed_ = false;
  bool closeAgreed_ = false;  // the save question was answered for the close that follows

  QMenu* MenuItem_File;
  QAction* MenuItem_Open;
  QAction* MenuItem_Save;
  QAction* MenuItem_SaveAs;
  QAction* MenuItem_Close;
  QMenu* MenuItem_Recent;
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
  QAction* MenuItem_WriteDiff;
  QMenu* MenuItem_Compare;
  QAction* MenuItem_CompareDrive;
  QAction* MenuItem_CompareFile;
  QAction* MenuItem_CompareDefaults;
  QAction* MenuItem_ShowDifferences;
  QAction* MenuItem_EndCompare;
  QAction* MenuItem_ExportReport;
  QAction* MenuItem_Find;
  QAction* MenuItem_FindNext;
  std::string findText_;
  RecentFilesStore* recentStore_ = nullptr;
  QMenu* MenuItem_Setting;
  QAction* MenuItem_SlaveAdr;
  QAction* MenuItem_ComSet;
  QAction* MenuItem_Timeout;
  QAction* MenuItem_Fast;
  QMenu* MenuItem_MaxGPrNo;
  std::array<QAction*, kGroupCount> MenuItem_MaxGPrNoItems{};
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
  std::array<QCheckBox*, kGroupCount> CheckBox_G{};
  QLabel* Label_AAdr;
  QLineEdit* MaskEdit_StartAdr;
  QLabel* Label_ANum;
  QLineEdit* Edit_No;
  QCheckBox* CheckBox_Byte;

  QListWidget* CheckListBox_PrList;
  QLabel* Label_CompareCounts;  // above the list while a comparison is shown
  bool comparisonShown_ = false;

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
  QLabel* Label_ProgressFigures;
  QPlainTextEdit* Memo_Progress;
  QPushButton* BitBtn_Stop;

  QTimer* Timer1;
  // Fires Timer1 every tick, or in fast exchange when the engine has something to do.
  std::unique_ptr<PacedTimer> pacer_;
  FastExchangeStore* fastStore_ = nullptr;
};
