/*
 * Printers that let GoogleTest show Qt strings, string lists, rectangles and sizes as readable
 * text in failure messages.
 */
#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <ostream>

// GoogleTest shows QStrings in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& texts, std::ostream* out) {
  *out << '{' << texts.join(", ").toStdString() << '}';
}

// Written as width x height + x + y, so a 10 by 20 rectangle at (3,4) prints 10x20+3+4.
inline std::ostream& operator<<(std::ostream& out, const QRect& rect) {
  return out << rect.width() << "x" << rect.height() << "+" << rect.x() << "+" << rect.y();
}

inline void PrintTo(const QSize& size, std::ostream* out) {
  *out << size.width() << "x" << size.height();
}
