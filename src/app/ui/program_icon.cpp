/*
 * Draws the program's icon in code rather than loading a file. ProgramIconPixmap paints one square
 * at a given side, and ProgramIcon gathers three sizes into one QIcon.
 */
#include "app/ui/program_icon.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

QPixmap ProgramIconPixmap(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 160));
  painter.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
  QFont font("sans-serif");
  font.setStyleHint(QFont::SansSerif);
  font.setBold(true);
  font.setItalic(true);
  // Integer arithmetic: the letter is three quarters of the side, so 12 px at 16 and 36 px at 48.
  font.setPixelSize(size * 3 / 4);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, "K");
  painter.end();
  return pixmap;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 32, 48}) icon.addPixmap(ProgramIconPixmap(size));
  return icon;
}
