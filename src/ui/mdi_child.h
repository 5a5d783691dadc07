#pragma once

#include <QList>
#include <QMenu>

// A menu of a child window and its group index, which decides where it goes in the main window's
// menu bar (see MergeMenuBar).
struct ChildMenu {
  QMenu* menu;
  int groupIndex;
};

// A child window of the main window that brings menus of its own. The window derives from QWidget
// and from this interface, creates its menus as its own children (they are never shown inside it)
// and lists them here. While the window is the active child the main window shows these menus in
// its menu bar; when another child (or none) becomes active they go again.
//
//   class TForm_StateMonitor : public QWidget, public MdiChild {
//     QList<ChildMenu> childMenus() const override {
//       return {{MenuItem_Setting, 6}, {MenuItem_Control, 6}};
//     }
//   };
class MdiChild {
 public:
  virtual ~MdiChild() = default;
  virtual QList<ChildMenu> childMenus() const = 0;
};
