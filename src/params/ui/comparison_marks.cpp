#include "params/ui/comparison_marks.h"

#include <QColor>

QString MarkedLineText(const ComparedEntry& entry, const QString& line, ComparedWith with,
                       int languageIndex) {
  QString text = QString::fromUtf8(MarkSign(entry.mark)) + "  " + line;
  switch (entry.mark) {
    case CompareMark::Differs:
    case CompareMark::OnlyInOther:
      text += QString("   ⇐ %1: %2")
                  .arg(QString::fromUtf8(OtherSideText(with, languageIndex)),
                       QString::fromStdString(entry.right.value_or("")));
      break;
    case CompareMark::NotRead:
    case CompareMark::OnlyInList:
      text += "   (" + QString::fromUtf8(MarkText(entry.mark, languageIndex)) + ")";
      break;
    case CompareMark::Same:
      break;
  }
  return text;
}

QBrush MarkBrush(CompareMark mark) {
  switch (mark) {
    case CompareMark::Differs:
      return QColor(255, 236, 179);
    case CompareMark::OnlyInList:
    case CompareMark::OnlyInOther:
      return QColor(220, 235, 255);
    case CompareMark::NotRead:
      return QColor(235, 235, 235);
    case CompareMark::Same:
      break;
  }
  return {};
}
