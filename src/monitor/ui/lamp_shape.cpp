/*
 * Draws a 12 px round lamp whose fill and outline follow its state, and repaints only when
 * setState brings a new state.
 */
#include "monitor/ui/lamp_shape.h"

#include <QPainter>

LampShape::LampShape(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  setFixedSize(12, 12);
}

void LampShape::setState(LampState state) {
  // Setting the same state again leaves out the repaint.
  if (state == state_) return;
  state_ = state;
  update();
}

void LampShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor fill = Qt::white;
  QColor outline = Qt::black;
  if (state_ == LampState::Red) fill = Qt::red;
  if (state_ == LampState::Unavailable) {
    fill = palette().color(QPalette::Button);
    outline = QColor(0x80, 0x80, 0x80);
  }
  painter.setPen(outline);
  painter.setBrush(fill);
  // The 0.5 px inset keeps the antialiased outline inside the widget.
  painter.drawEllipse(QRectF(0.5, 0.5, width() - 1.0, height() - 1.0));
}
