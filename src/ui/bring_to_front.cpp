/*
 * Raises a window in one of two ways: inside an MDI area through its QMdiSubWindow frame, or
 * otherwise as a top-level window.
 */
#include "ui/bring_to_front.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

bool BringToFrontIfOpen(QWidget* window) {
  if (window == nullptr) return false;
  auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
  if (frame != nullptr) {
    frame->showNormal();
    if (QMdiArea* area = frame->mdiArea()) area->setActiveSubWindow(frame);
    frame->raise();
    window->setFocus();
    return true;
  }
  window->showNormal();
  window->raise();
  window->activateWindow();
  return true;
}
