#include "app/ui/Form_main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <string_view>

#include "app/app_texts.h"
#include "app/icon_arrangement.h"
#include "app/manual_location.h"
#include "app/menu_merge.h"
#include "app/ui/Form_about.h"
#include "app/ui/Form_manual.h"
#include "app/ui/user_settings.h"
#include "comm/qt/qt_port_map_store.h"
#include "comm/ui/Form_datatrm.h"
#include "comm/ui/Form_serialports.h"
#include "core/environment_window.h"
#include "core/program.h"
#include "monitor/ui/Form_statemonitor.h"
#include "params/ui/Form_prmanager.h"
#include "ui/apply_texts.h"
#include "ui/bring_to_front.h"
#include "ui/closing_question.h"
#include "ui/mdi_child.h"

TForm_main::TForm_main(Program& program, QWidget* parent)
    : QMainWindow(parent),
      program_(program),
      toolkitTexts_(program.LanguageIndex),
      mdiArea_(new QMdiArea(this)),
      portStore_(&UserPortMapStore()),
      adapters_(&SystemSerialAdapters()) {
  setObjectName("Form_main");
  resize(721, 474);
  mdiArea_->setObjectName("MdiArea");
  // Children that lie beyond the visible workspace (restored from a file, or tiled at a size they
  // cannot shrink below) are scrolled to instead of growing the main window past the screen.
  mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdiArea_);
  setAcceptDrops(true);
  menuBar()->setObjectName("MainMenu_FormMain");
  statusBar()->setObjectName("StatusBar");

  AddMainMenu("MenuItem_Env", 1,
              {"MenuItem_Open", "MenuItem_Save", "MenuItem_SaveAs", "N1", "MenuItem_Exit"});
  AddMainMenu(
      "MenuItem_Tools", 7,
      {"MenuItem_Calculator", "MenuItem_Autodetect", "MenuItem_DriveLine", "MenuItem_SerialPorts"});
  windowMenu_ =
      AddMainMenu("MenuItem_View", 10,
                  {"MenuItem_StateMonitor", "MenuItem_ParameterManager", "MenuItem_DataTRMonitor"});
  AddMainMenu("MenuItem_Window", 13,
              {"MenuItem_Cascade", "MenuItem_Tile", "MenuItem_AllMin", "MenuItem_CloseAll",
               "MenuItem_ArrangeIcons"});
  AddMainMenu("MenuItem_Help", 13, {"MenuItem_Manual", "MenuItem_About"});
  Item("MenuItem_Manual")->setShortcut(QKeySequence(Qt::Key_F1));
  Item("MenuItem_Open")->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
  Item("MenuItem_Save")->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  Item("MenuItem_Calculator")->setCheckable(true);

  ConnectItem("MenuItem_Open", &TForm_main::MenuItem_OpenClick);
  ConnectItem("MenuItem_Save", &TForm_main::MenuItem_SaveClick);
  ConnectItem("MenuItem_SaveAs", &TForm_main::MenuItem_SaveAsClick);
  ConnectItem("MenuItem_Exit", &TForm_main::MenuItem_ExitClick);
  ConnectItem("MenuItem_Calculator", &TForm_main::MenuItem_CalculatorClick);
  ConnectItem("MenuItem_Autodetect", &TForm_main::MenuItem_AutodetectClick);
  ConnectItem("MenuItem_DriveLine", &TForm_main::MenuItem_DriveLineClick);
  ConnectItem("MenuItem_SerialPorts", &TForm_main::MenuItem_SerialPortsClick);
  ConnectItem("MenuItem_StateMonitor", &TForm_main::MenuItem_StateMonitorClick);
  ConnectItem("MenuItem_ParameterManager", &TForm_main::MenuItem_ParameterManagerClick);
  ConnectItem("MenuItem_DataTRMonitor", &TForm_main::MenuItem_DataTRMonitorClick);
  ConnectItem("MenuItem_Cascade", &TForm_main::MenuItem_CascadeClick);
  ConnectItem("MenuItem_Tile", &TForm_main::MenuItem_TileClick);
  ConnectItem("MenuItem_AllMin", &TForm_main::MenuItem_AllMinClick);
  ConnectItem("MenuItem_CloseAll", &TForm_main::MenuItem_CloseAllClick);
  ConnectItem("MenuItem_ArrangeIcons", &TForm_main::MenuItem_ArrangeIconsClick);
  ConnectItem("MenuItem_Manual", &TForm_main::MenuItem_ManualClick);
  ConnectItem("MenuItem_About", &TForm_main::MenuItem_AboutClick);
  // The open windows are listed in the View menu and, as in every such frame, in the Window menu.
  for (QMenu* menu : {windowMenu_, findChild<QMenu*>("MenuItem_Window")}) {
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateWindowList(menu); });
  }

  BuildToolBar();
  SetLanguageTexts();
  connect(mdiArea_, &QMdiArea::subWindowActivated, this, &TForm_main::MergeChildMenus);

  aboutBox_ = new TForm_About(program_.LanguageIndex, this);

  // Loads the start-up environment once the message loop runs.
  timer1_ = new QTimer(this);
  timer1_->setObjectName("Timer1");
  timer1_->setSingleShot(true);
  timer1_->setInterval(100);
  connect(timer1_, &QTimer::timeout, this, &TForm_main::Timer1Timer);
  timer1_->start();
}

TForm_main::~TForm_main() {
  // The frame's children go after this part of the window: no merging while they do.
  disconnect(mdiArea_, nullptr, this, nullptr);
}

void TForm_main::restoreArrangement(const UserSettings& settings) {
  if (restoreGeometry(settings.mainWindowGeometry())) {
    restoreState(settings.mainWindowState());
    return;
  }
  // Room for a status monitor and a parameter manager side by side where the screen has it, never
  // less than the window's design size.
  const QRect screen = this->screen()->availableGeometry();
  const QSize size = QSize(1120, 720).boundedTo(screen.size()).expandedTo(QSize(721, 474));
  setGeometry(QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, size, screen));
  setWindowState(Qt::WindowMaximized);
}

void TForm_main::keepArrangement(UserSettings& settings) const {
  settings.saveMainWindow(saveGeometry(), saveState());
}

QMenu* TForm_main::AddMainMenu(const char* name, int groupIndex,
                               std::initializer_list<const char*> items) {
  auto* menu = new QMenu(this);
  menu->setObjectName(name);
  for (const char* item : items) {
    const bool separator = std::string_view(item) == "N1";
    QAction* action = separator ? menu->addSeparator() : menu->addAction(QString());
    action->setObjectName(item);
  }
  menuBar()->addMenu(menu);
  mainMenus_.emplace_back(menu, groupIndex);
  return menu;
}

QAction* TForm_main::Item(const char* name) const { return findChild<QAction*>(name); }

void TForm_main::ConnectItem(const char* name, void (TForm_main::*command)()) {
  connect(Item(name), &QAction::triggered, this, command);
}

void TForm_main::BuildToolBar() {
  auto* toolBar = addToolBar(QString());
  toolBar->setObjectName("ToolBar1");
  toolBar->setMovable(false);
  const std::pair<const char*, QStyle::StandardPixmap> buttons[] = {
      {"ToolButton_Open", QStyle::SP_DialogOpenButton},
      {"ToolButton_Save", QStyle::SP_DialogSaveButton},
  };
  for (const auto& [name, icon] : buttons) {
    auto* button = new QToolButton(toolBar);
    button->setObjectName(name);
    button->setIcon(style()->standardIcon(icon));
    button->setAutoRaise(true);
    toolBar->addWidget(button);
  }
  connect(findChild<QToolButton*>("ToolButton_Open"), &QToolButton::clicked, this,
          &TForm_main::MenuItem_OpenClick);
  connect(findChild<QToolButton*>("ToolButton_Save"), &QToolButton::clicked, this,
          &TForm_main::MenuItem_SaveClick);
}

void TForm_main::SetLanguageTexts() {
  ApplyControlTexts(this, kMainWindowControlTexts, program_.LanguageIndex);
  setWindowTitle(PickText(kMainWindowTexts.captionPrefix, program_.LanguageIndex));
}

QMdiSubWindow* TForm_main::openChild(QWidget* child) {
  QMdiSubWindow* frame = mdiArea_->addSubWindow(child);
  frame->setAttribute(Qt::WA_DeleteOnClose);
  // A status monitor and a parameter manager are designed by their outer size; the others by what
  // their controls need. A smaller parameter manager would hide STOP and the memo.
  if (qobject_cast<TForm_StateMonitor*>(child) != nullptr) {
    frame->resize(TForm_StateMonitor::kWindowSize);
  }
  if (qobject_cast<TForm_PrManager*>(child) != nullptr) {
    frame->setMinimumSize(TForm_PrManager::kWindowSize);
    frame->resize(TForm_PrManager::kWindowSize);
  }
  // A closing child may take the place of the active one away without a new activation.
  connect(frame, &QObject::destroyed, this, &TForm_main::MergeChildMenus, Qt::QueuedConnection);
  frame->show();
  return frame;
}

ChildSettings* TForm_main::lastWorkingWindow() const {
  return dynamic_cast<ChildSettings*>(lastWorkingWindow_.data());
}

void TForm_main::MergeChildMenus() {
  QMdiSubWindow* active = mdiArea_->currentSubWindow();
  if (active != nullptr && dynamic_cast<ChildSettings*>(active->widget()) != nullptr) {
    lastWorkingWindow_ = active->widget();
  }
  auto* child = active != nullptr ? dynamic_cast<MdiChild*>(active->widget()) : nullptr;
  const QList<ChildMenu> childMenus = child != nullptr ? child->childMenus() : QList<ChildMenu>();

  std::vector<int> mainGroups;
  for (const auto& menu : mainMenus_) mainGroups.push_back(menu.second);
  std::vector<int> childGroups;
  for (const ChildMenu& menu : childMenus) childGroups.push_back(menu.groupIndex);

  QMenuBar* bar = menuBar();
  for (QAction* action : bar->actions()) bar->removeAction(action);
  for (const MergedMenu& merged : MergeMenuBar(mainGroups, childGroups)) {
    QMenu* menu = merged.owner == MergedMenu::Owner::Main ? mainMenus_[merged.index].first
                                                          : childMenus[merged.index].menu;
    bar->addAction(menu->menuAction());
  }
}

void TForm_main::UpdateWindowList(QMenu* menu) {
  qDeleteAll(windowListEntries_);
  windowListEntries_.clear();
  const QList<QMdiSubWindow*> children = mdiArea_->subWindowList();
  if (children.isEmpty()) return;
  windowListEntries_ << menu->addSeparator();
  int number = 1;
  for (QMdiSubWindow* frame : children) {
    QAction* entry = menu->addAction(QString("&%1 %2").arg(number++).arg(frame->windowTitle()));
    entry->setObjectName("WindowListEntry");
    entry->setCheckable(true);
    entry->setChecked(frame == mdiArea_->currentSubWindow());
    connect(entry, &QAction::triggered, this, [frame = QPointer<QMdiSubWindow>(frame)] {
      if (frame) BringToFrontIfOpen(frame->widget());
    });
    windowListEntries_ << entry;
  }
}

void TForm_main::MenuItem_ExitClick() { close(); }

void TForm_main::MenuItem_CalculatorClick() {
  QAction* entry = Item("MenuItem_Calculator");
  entry->setChecked(true);
  if (BringToFrontIfOpen(CalculatorWindow)) return;
  auto* calculator = new TForm_Calculator(program_.LanguageIndex);
  CalculatorWindow = calculator;
  connect(calculator, &TForm_Calculator::closed, entry, [entry] { entry->setChecked(false); });
  openChild(calculator);
}

// At most one auto-detection window; a second request brings the open one back.
void TForm_main::MenuItem_AutodetectClick() {
  if (BringToFrontIfOpen(AutoDetectWindow)) return;
  auto* window = new TForm_AutoDetect(program_);
  window->setSettingTargets([this] { return SettingTargets(); });
  AutoDetectWindow = window;
  openChild(window);
}

std::vector<TForm_AutoDetect::SettingTargetWindow> TForm_main::SettingTargets() {
  using Kind = SettingTarget::Kind;
  std::vector<TForm_AutoDetect::SettingTargetWindow> targets;
  for (QMdiSubWindow* frame : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
    QWidget* child = frame->widget();
    auto* settings = dynamic_cast<ChildSettings*>(child);
    if (settings == nullptr || frame->isHidden()) continue;
    const auto* manager = qobject_cast<TForm_PrManager*>(child);
    SettingTarget target{.kind = manager != nullptr ? Kind::ParameterManager : Kind::StatusMonitor,
                         .title = child->windowTitle().toStdString(),
                         .listFamily = manager != nullptr ? manager->listFamily() : std::nullopt,
                         .usedLast = child == lastWorkingWindow_};
    targets.push_back({target, [window = QPointer<QWidget>(child)] {
                         return dynamic_cast<ChildSettings*>(window.data());
                       }});
  }
  const auto opened = [](QMdiSubWindow* frame) {
    return frame != nullptr ? dynamic_cast<ChildSettings*>(frame->widget()) : nullptr;
  };
  targets.push_back(
      {SettingTarget{.kind = Kind::StatusMonitor, .title = "", .listFamily = {}, .usedLast = false},
       [this, opened] { return opened(OpenStatusMonitor()); }});
  targets.push_back(
      {SettingTarget{
           .kind = Kind::ParameterManager, .title = "", .listFamily = {}, .usedLast = false},
       [this, opened] { return opened(OpenParameterManager()); }});
  return targets;
}

// At most one window of the drives on a line; it opens a status monitor or a parameter manager for
// a drive with the drive's setting and address.
void TForm_main::MenuItem_DriveLineClick() {
  if (BringToFrontIfOpen(DriveLineWindow)) return;
  auto* window = new TForm_DriveLine(program_);
  window->setWindowOpener(
      [this](TForm_DriveLine::DriveWindow which, const std::string& setting, std::int32_t address) {
        QMdiSubWindow* frame = which == TForm_DriveLine::DriveWindow::StatusMonitor
                                   ? OpenStatusMonitor()
                                   : OpenParameterManager();
        if (auto* child = dynamic_cast<ChildSettings*>(frame->widget())) {
          child->applyCommSettingText(setting);
          child->setSlaveAddress(address);
        }
      });
  DriveLineWindow = window;
  openChild(window);
}

// The mapping of COM1 and COM2 in a modal window: the working windows' ports follow a saved change
// from their next exchange on.
void TForm_main::MenuItem_SerialPortsClick() {
  TForm_SerialPorts window(program_.LanguageIndex, *portStore_, *adapters_, this);
  window.exec();
}

// The working windows join as they are built; until then their entries do nothing.
// A new status monitor for every click; it frees itself when closed.
void TForm_main::MenuItem_StateMonitorClick() { OpenStatusMonitor(); }
QMdiSubWindow* TForm_main::OpenStatusMonitor() {
  return openChild(new TForm_StateMonitor(program_));
}
// A new parameter manager for every click; it becomes LastParameterManager and frees itself when
// closed.
void TForm_main::MenuItem_ParameterManagerClick() { OpenParameterManager(); }
QMdiSubWindow* TForm_main::OpenParameterManager() {
  return openChild(new TForm_PrManager(program_));
}
// A further traffic monitor; with four open the entry does nothing.
void TForm_main::MenuItem_DataTRMonitorClick() {
  if (program_.TrafficMonitorList.isFull()) return;
  openChild(new TForm_DataTRM(program_));
}

void TForm_main::MenuItem_CascadeClick() { mdiArea_->cascadeSubWindows(); }

void TForm_main::MenuItem_TileClick() {
  mdiArea_->tileSubWindows();
  MenuItem_ArrangeIconsClick();
}

void TForm_main::MenuItem_AllMinClick() {
  // From the bottom of the stack to the top, so the active child goes last.
  for (QMdiSubWindow* frame : mdiArea_->subWindowList(QMdiArea::StackingOrder)) {
    frame->showMinimized();
  }
}

void TForm_main::MenuItem_ArrangeIconsClick() {
  QList<QMdiSubWindow*> icons;
  QSize cell;
  for (QMdiSubWindow* frame : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
    if (!frame->isMinimized()) continue;
    icons << frame;
    cell = cell.expandedTo(frame->size());
  }
  const QSize area = mdiArea_->viewport()->size();
  const std::vector<IconPlace> places = ArrangeIconPlaces(
      static_cast<int>(icons.size()), cell.width(), cell.height(), area.width(), area.height());
  for (qsizetype i = 0; i < icons.size(); ++i) {
    icons[i]->move(places[static_cast<std::size_t>(i)].x, places[static_cast<std::size_t>(i)].y);
  }
}

void TForm_main::MenuItem_CloseAllClick() { CloseAll(); }

QList<QPointer<QWidget>> TForm_main::OtherWindows() const {
  QList<QPointer<QWidget>> windows;
  for (QMdiSubWindow* frame : mdiArea_->subWindowList()) windows << frame;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    const Qt::WindowType type = window->windowType();
    const bool ordinary = type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
    if (window != this && ordinary && window->isVisible()) windows << window;
  }
  return windows;
}

bool TForm_main::CloseAll() {
  const QList<QPointer<QWidget>> windows = OtherWindows();
  // Every question first: a window closed before a later Cancel could not be brought back.
  const auto asking = [](QWidget* window) -> ClosingQuestion* {
    auto* frame = qobject_cast<QMdiSubWindow*>(window);
    return dynamic_cast<ClosingQuestion*>(frame != nullptr ? frame->widget() : window);
  };
  for (qsizetype i = 0; i < windows.size(); ++i) {
    ClosingQuestion* question = windows[i] ? asking(windows[i]) : nullptr;
    if (question == nullptr || question->askBeforeClosing()) continue;
    // A question box runs the event loop: a window asked before may have gone meanwhile.
    for (qsizetype j = 0; j < i; ++j) {
      if (ClosingQuestion* answered = windows[j] ? asking(windows[j]) : nullptr) {
        answered->closingCancelled();
      }
    }
    return false;
  }
  // Each window runs its own close handling and may still refuse; the main window stays.
  for (const QPointer<QWidget>& window : windows) {
    if (window) window->close();
  }
  return true;
}

void TForm_main::MenuItem_AboutClick() { aboutBox_->exec(); }

// The manual in a window of its own, at most one; F1 brings it back.
void TForm_main::MenuItem_ManualClick() {
  if (BringToFrontIfOpen(ManualWindow)) return;
  const std::optional<std::string> found =
      FindManual(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString(),
                 TAVREL_SOURCE_DOCS_DIR);
  // A manual found nowhere still opens a window, which says where it was looked for.
  const QString path = found ? QFile::decodeName(found->c_str())
                             : QCoreApplication::applicationDirPath() + "/../share/tavrel/manual";
  ManualWindow = new TForm_Manual(path, program_.LanguageIndex, this);
  ManualWindow->show();
}

void TForm_main::closeEvent(QCloseEvent* event) {
  if (ending_) return event->accept();
  const int lang = program_.LanguageIndex;
  const QMessageBox::StandardButton answer =
      ask_(this, PickText(kMainWindowTexts.questionTitle, lang),
           PickText(kMainWindowTexts.saveQuestion, lang),
           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::NoButton);
  if (answer == QMessageBox::Yes) {
    // A failed save keeps the program open, so the arrangement can still be saved elsewhere.
    if (SaveEnvironment() == SaveResult::Failed) return event->ignore();
  } else if (answer != QMessageBox::No) {
    return event->ignore();
  }
  if (!CloseAll()) return event->ignore();
  // A window that refused to close keeps the program open.
  for (QMdiSubWindow* frame : mdiArea_->subWindowList()) {
    if (frame->isVisible()) return event->ignore();
  }
  ending_ = true;
  event->accept();
  emit programEnded();
}
