#pragma once

#include <QPointer>

#include "app/child_room.h"
#include "core/environment_window.h"

class QMdiSubWindow;

// The environment file's view of a child window's frame in the main window. Size and place apply
// to a frame in normal state only, within the room the frame's area leaves (ChildRoom). A frame
// that has gone changes nothing and reads as a normal one at 0,0 of no size.
class MdiPlacement : public ChildPlacement {
 public:
  explicit MdiPlacement(QMdiSubWindow* frame) : frame_(frame) {}

  int windowState() const override;
  int width() const override;
  int height() const override;
  int top() const override;
  int left() const override;

  void setWindowState(int state) override;
  void setWidth(int width) override;
  void setHeight(int height) override;
  void setTop(int top) override;
  void setLeft(int left) override;

 private:
  bool normal() const;
  ChildRoom room() const;

  QPointer<QMdiSubWindow> frame_;
};
