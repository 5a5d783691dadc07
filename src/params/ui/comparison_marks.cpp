/*
 * Builds the text and background that mark each list line in a comparison. MarkedLineText puts the
 * mark's sign first, then a fixed-width column that holds the other side's value only for Differs
 * and OnlyInOther, then the line itself, and adds the mark's name for NotRead and OnlyInList.
 * MarkBrush picks a tint for each mark except Same.
 */
#include "params/ui/comparison_marks.h"

#include <QColor>

QString MarkedLineText(const ComparedEntry& entry, const QString& line, int languageIndex) {
  // The widest value shown: "655.35", "65535".
  constexpr int kValueWidth = 7;
  const bool otherShown =
      entry.mark == CompareMark::Differs || entry.mark == CompareMark::OnlyInOther;
  // For the other marks the column is an empty string padded to the full width, so the list lines
  // still line up under one another.
  const QString other = otherShown ? QString::fromStdString(entry.right.value_or("")) : QString();
  // leftJustified only pads and does not cut, so a value longer than 7 characters pushes the line
  // to the right. For example "50.00" becomes "50.00" followed by two blanks.
  QString text =
      QString::fromUtf8(MarkSign(entry.mark)) + " " + other.leftJustified(kValueWidth) + " " + line;
  if (entry.mark == CompareMark::NotRead || entry.mark == CompareMark::OnlyInList) {
    text += "   (" + QString::fromUtf8(MarkText(entry.mark, languageIndex)) + ")";
  }
  return text;
}

QBrush MarkBrush(CompareMark mark) {
  switch (mark) {
    case CompareMark::Differs:
      return QColor(255, 236, 179);
    // Both "only in" marks share one tint, so the sign is what tells them apart.
    case CompareMark::OnlyInList:
    case CompareMark::OnlyInOther:
      return QColor(220, 235, 255);
    case CompareMark::NotRead:
      return QColor(235, 235, 235);
    case CompareMark::Same:
      break;
  }
  // Same falls through to a default QBrush, which has no fill, so the line keeps the list's own
  // background.
  return {};
}
