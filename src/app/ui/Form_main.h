#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "app/ui/toolkit_translation.h"
#include "autodetect/ui/Form_autodetect.h"
#include "comm/port_map.h"
#include "comm/serial_adapters.h"
#include "line/ui/Form_driveline.h"
#include "tools/ui/Form_calculator.h"
#include "ui/question_box.h"

class ChildSettings;
class Program;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class TForm_About;
class UserSettings;

// The program's main window: a frame for the child windows with the program's menus, a tool bar
// and a status bar that shows the hint of whatever is under the mouse. While a child window that
// brings menus of its own (MdiChild) is active, its menus are merged into the menu bar.
class TForm_main : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm_main(Program& program, QWidget* parent = nullptr);
  ~TForm_main() override;

  Program& program() const { return program_; }
  QMdiArea* mdiArea() const { return mdiArea_; }

  // Puts a child window into the frame and shows it. Closing the child frees it.
  QMdiSubWindow* openChild(QWidget* child);

  // A new working window in the frame, as its menu entry opens it; the environment file opens
  // them the same way. Null where the window cannot be opened.
  QMdiSubWindow* OpenStatusMonitor();
  QMdiSubWindow* OpenParameterManager();

  // The geometry and state the user left the window in, before it is shown and before the start-up
  // load places children in it; at the first start a size that shows the children whole (within
  // the screen), maximised.
  void restoreArrangement(const UserSettings& settings);
  // Keeps the window's geometry and state for the next start.
  void keepArrangement(UserSettings& settings) const;

  // Replaces the message box that asks the user, for tests.
  void setQuestionBox(QuestionBox ask) { ask_ = std::move(ask); }

  // Chooses an environment file to open or to save as, starting at startName; empty when
  // cancelled. The toolkit's file dialogs unless a test replaces them.
  using FileChooser =
      std::function<QString(QWidget* parent, bool saving, const QString& startName)>;
  void setFileChooser(FileChooser choose) { chooseFile_ = std::move(choose); }

  // The port map's store and the adapters that the serial ports window shows: the user's and the
  // system's unless a test replaces them.
  void setSerialPorts(PortMapStore& store, SerialAdapterEnumerator& adapters) {
    portStore_ = &store;
    adapters_ = &adapters;
  }

  // The open calculator, or none.
  TForm_Calculator* calculatorWindow() const { return CalculatorWindow; }
  // The open auto-detection window, or none.
  TForm_AutoDetect* autoDetectWindow() const { return AutoDetectWindow; }
  // The status monitor or parameter manager that was the active child last, while it is open:
  // where the auto-detection's "Use this setting" goes.
  ChildSettings* lastWorkingWindow() const;
  // Where "Use this setting" may go: every open status monitor and parameter manager, in the
  // order they were opened, and a new one of each.
  std::vector<TForm_AutoDetect::SettingTargetWindow> SettingTargets();

  // The full path of the current environment file; empty until the start-up load has run.
  const QString& EnvFilePath() const { return envFilePath_; }
  // Where the open and save-as dialogs start.
  const QString& OpenDialogFileName() const { return openDialogFileName_; }

  // The menu commands.
  void MenuItem_OpenClick();
  void MenuItem_SaveClick();
  void MenuItem_SaveAsClick();
  void MenuItem_ExitClick();
  void MenuItem_CalculatorClick();
  void MenuItem_AutodetectClick();
  void MenuItem_DriveLineClick();
  void MenuItem_SerialPortsClick();
  void MenuItem_StateMonitorClick();
  void MenuItem_ParameterManagerClick();
  void MenuItem_DataTRMonitorClick();
  void MenuItem_CascadeClick();
  void MenuItem_TileClick();
  void MenuItem_AllMinClick();
  void MenuItem_CloseAllClick();
  void MenuItem_ArrangeIconsClick();
  void MenuItem_AboutClick();
  void MenuItem_ManualClick();

  // The open manual window, or none.
  QWidget* manualWindow() const { return ManualWindow; }

  // Lists the open child windows at the end of the menu, the View menu or the Window menu. Runs
  // each time one of them opens.
  void UpdateWindowList(QMenu* menu);

 signals:
  // The user has confirmed the end of the program and every other window has been asked to close.
  void programEnded();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // A .kda file dropped on the main window opens in a new parameter manager (main_drop.cpp).
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  QMenu* AddMainMenu(const char* name, int groupIndex, std::initializer_list<const char*> items);
  QAction* Item(const char* name) const;
  void ConnectItem(const char* name, void (TForm_main::*command)());
  void BuildToolBar();
  void SetLanguageTexts();
  void Timer1Timer();
  void MergeChildMenus();
  // Every other window, the frame's children first; then, asked first, whether all may close: a
  // Cancel at any window's question closes none. CloseAll answers false on a Cancel.
  QList<QPointer<QWidget>> OtherWindows() const;
  bool CloseAll();

  // The environment file (main_environment.cpp).
  enum class SaveResult { Saved, Cancelled, Failed };
  SaveResult SaveEnvironment();
  SaveResult SaveEnvironmentAs();
  // Reads EnvFilePath and opens its windows; quietly at start-up, with a message otherwise.
  void LoadEnvironment(bool quiet);
  void ShowEnvironmentCaption();
  void ShowNotice(const char* name, const QString& text);

  Program& program_;
  // Before the About box and every message box, which take the toolkit's texts when made.
  ToolkitTranslation toolkitTexts_;
  QMdiArea* mdiArea_;
  QMenu* windowMenu_ = nullptr;
  QTimer* timer1_;
  TForm_About* aboutBox_;
  std::vector<std::pair<QMenu*, int>> mainMenus_;  // each with its group index, in menu bar order
  QList<QAction*> windowListEntries_;
  QPointer<TForm_Calculator> CalculatorWindow;
  QPointer<TForm_AutoDetect> AutoDetectWindow;
  QPointer<QWidget> ManualWindow;
  QPointer<TForm_DriveLine> DriveLineWindow;
  QPointer<QWidget> lastWorkingWindow_;
  PortMapStore* portStore_;
  SerialAdapterEnumerator* adapters_;
  QString envFilePath_;
  QString openDialogFileName_;
  FileChooser chooseFile_;
  QuestionBox ask_ = AskQuestion;
  bool ending_ = false;
};
