#pragma once

#include <QWidget>

#include "monitor/status_view.h"

// A state lamp: a 12-pixel circle, red when lit and white when not, outlined in black; a lamp the
// drive family does not have is drawn in the button face colour with a grey outline.
class LampShape : public QWidget {
  Q_OBJECT

 public:
  explicit LampShape(const QString& name, QWidget* parent = nullptr);

  LampState state() const { return state_; }
  void setState(LampState state);

  QSize sizeHint() const override { return {12, 12}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  LampState state_ = LampState::White;
};
