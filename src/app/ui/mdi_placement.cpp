/*
 * Wraps one subwindow frame, exposing its window state as an integer and its geometry as the
 * environment file reads and writes them. Getters on a null frame report normal state and zeros,
 * and setters on a null frame do nothing. Geometry setters act only while the frame is in normal
 * state, and they pass each value through the limits of a ChildRoom built from the frame's minimum
 * size, the viewport size and the title bar height.
 */
#include "app/ui/mdi_placement.h"

#include <QMdiSubWindow>
#include <QStyle>

int MdiPlacement::windowState() const {
  if (!frame_) return kNormal;
  if (frame_->isMinimized()) return kMinimised;
  return frame_->isMaximized() ? kMaximised : kNormal;
}

int MdiPlacement::width() const { return frame_ ? frame_->width() : 0; }
int MdiPlacement::height() const { return frame_ ? frame_->height() : 0; }
int MdiPlacement::top() const { return frame_ ? frame_->y() : 0; }
int MdiPlacement::left() const { return frame_ ? frame_->x() : 0; }

void MdiPlacement::setWindowState(int state) {
  // Asking for the current state does nothing, so a frame is not shown again needlessly.
  if (!frame_ || state == windowState()) return;
  if (state == kMinimised) {
    frame_->showMinimized();
  } else if (state == kMaximised) {
    frame_->showMaximized();
  } else {
    // Any value other than minimised or maximised restores the normal state.
    frame_->showNormal();
  }
}

bool MdiPlacement::normal() const { return frame_ && windowState() == kNormal; }

ChildRoom MdiPlacement::room() const {
  // The larger of the size hint and any set minimum, taken per dimension.
  const QSize minimum = frame_->minimumSizeHint().expandedTo(frame_->minimumSize());
  const QWidget* area = frame_->parentWidget();  // the frame's viewport
  const int titleBar = frame_->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frame_);
  return {.minimumWidth = minimum.width(),
          .minimumHeight = minimum.height(),
          .areaWidth = area != nullptr ? area->width() : 0,
          .areaHeight = area != nullptr ? area->height() : 0,
          .titleBarHeight = titleBar,
          .visibleTitleWidth = 3 * titleBar};
}

void MdiPlacement::setWidth(int width) {
  // While the frame is minimised or maximised, the stored size is ignored rather than applied.
  if (normal()) frame_->resize(room().limitWidth(width), frame_->height());
}

void MdiPlacement::setHeight(int height) {
  if (normal()) frame_->resize(frame_->width(), room().limitHeight(height));
}

void MdiPlacement::setTop(int top) {
  if (normal()) frame_->move(frame_->x(), room().limitTop(top));
}

void MdiPlacement::setLeft(int left) {
  if (normal()) frame_->move(room().limitLeft(left), frame_->y());
}
