#pragma once

#include <QCloseEvent>
#include <QMenu>
#include <QWidget>
#include <utility>
#include <vector>

#include "ui/mdi_child.h"

// A child window with menus of the given names and group indexes, as the working windows have. It
// can refuse to close, as a window with unsaved changes may.
class DummyChild : public QWidget, public MdiChild {
 public:
  explicit DummyChild(const QString& title,
                      const std::vector<std::pair<QString, int>>& menus = {}) {
    setObjectName(title);
    setWindowTitle(title);
    resize(240, 160);
    for (const auto& [name, group] : menus) {
      auto* menu = new QMenu(name, this);
      menu->setObjectName(name);
      menus_ << ChildMenu{menu, group};
    }
  }

  QList<ChildMenu> childMenus() const override { return menus_; }

  bool refuseClose = false;

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (refuseClose) event->ignore();
  }

 private:
  QList<ChildMenu> menus_;
};
