#pragma once

#include <QPoint>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "core/program.h"

class QMenu;
class QObject;
class QWidget;
class TForm_main;

// The screenshots target renders every window in both languages into
// <build>/screenshots/<objectName>[-<state>]-<en|zh>.png. Each subsystem's windows join with one
// source file of cases beside this one, listed in this folder's CMakeLists.txt:
//
//   const ScreenshotCases kMonitorShots({
//       {"", [](ScreenshotStage& stage) -> Shot {
//          auto* monitor = new TForm_StateMonitor(stage.program());
//          stage.mainWindow().openChild(monitor);
//          return {monitor};
//        }},
//       {"Panel_ACmd", ...},
//   });

// What a case builds its window on: a program of its own in the language being rendered and, for
// child windows and owned windows, a main window. A fresh stage for every case and language.
class ScreenshotStage {
 public:
  explicit ScreenshotStage(int languageIndex);
  ~ScreenshotStage();

  Program& program() { return program_; }
  int languageIndex() const { return program_.LanguageIndex; }
  // Made and shown maximised on first use.
  TForm_main& mainWindow();
  // Whether the window is the stage's main window (which the stage frees).
  bool isMainWindow(const QWidget* window) const;

 private:
  Program program_;
  std::unique_ptr<TForm_main> mainWindow_;
};

// What to render. A child window of the main window is drawn with its frame; a window of its own
// gets a title bar drawn above it (the offscreen platform draws none), unless it is frameless.
// A window without a parent is freed after rendering.
struct Shot {
  QWidget* window = nullptr;     // its objectName names the file
  QMenu* droppedMenu = nullptr;  // drawn open below its entry in the window's menu bar
  QWidget* toolTipOf = nullptr;  // a control of the window whose tool tip is drawn below it
  QWidget* inFront = nullptr;    // a window of its own drawn with its title bar over the window,
  QPoint inFrontAt = {};         // its top left corner there
};

struct ScreenshotCase {
  QString state;  // empty: the window as it opens
  std::function<Shot(ScreenshotStage&)> make;
};

// The main window with a menu dropped down, the mouse on its first entry and that entry's hint in
// the status bar. The menu is the main window's own or, merged into its menu bar, the current
// child's: `owner` is the window that has it.
Shot MenuDropped(ScreenshotStage& stage, const QObject& owner, const QString& menuName);

// Cases find controls with Find<T>(window, name) and feed drives with the frames of
// support/drive_frames.h, as the window tests do; a control that is not there fails the case.

// Registers a source file's cases when the program starts.
class ScreenshotCases {
 public:
  explicit ScreenshotCases(std::vector<ScreenshotCase> cases);
};

// Every registered case, in the order the files registered them.
const std::vector<ScreenshotCase>& AllScreenshotCases();

// Renders every case in both languages into the folder; returns the number of failures, each
// reported on standard error.
int RenderAllScreenshots(const QString& folder);
