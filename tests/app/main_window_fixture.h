#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <memory>

#include "app/ui/Form_main.h"
#include "core/program.h"
#include "dummy_child.h"
#include "support/qt_print.h"

// A main window of its own for each test, shown on the offscreen platform.
class MainWindowTest : public ::testing::Test {
 protected:
  void Make(int languageIndex = 0) {
    program.LanguageIndex = languageIndex;
    window = std::make_unique<TForm_main>(program);
    window->show();
  }

  QMdiSubWindow* Open(DummyChild* child) { return window->openChild(child); }

  // Lets closed windows free themselves.
  static void Flush() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

  // The objectNames of the menus in the menu bar, in order.
  QStringList BarMenus() const {
    QStringList names;
    for (QAction* action : window->menuBar()->actions()) names << action->menu()->objectName();
    return names;
  }

  QAction* Item(const char* name) const { return window->findChild<QAction*>(name); }

  // Whether the whole of a child's frame can be brought into view: it lies inside the workspace
  // as far as its scroll bars reach (the visible area alone when they are hidden).
  bool Reachable(const QMdiSubWindow* frame) const {
    const QMdiArea* area = window->mdiArea();
    const QScrollBar* h = area->horizontalScrollBar();
    const QScrollBar* v = area->verticalScrollBar();
    const QRect content(h->minimum() - h->value(), v->minimum() - v->value(),
                        area->viewport()->width() + h->maximum() - h->minimum(),
                        area->viewport()->height() + v->maximum() - v->minimum());
    return content.contains(frame->geometry());
  }

  void TearDown() override {
    window.reset();
    Flush();
  }

  Program program;
  std::unique_ptr<TForm_main> window;
};
