#pragma once

#include <QBrush>
#include <QString>

#include "params/parameter_comparison.h"

// A list line as a comparison shows it: its sign first, so the mark reads without colour, then
// in a column of its own the other side's value where it differs (or only the other side has the
// entry), then the line: "≠ 50.00   K: Pr.01-02 ...". A line not read or only in the list says so
// at its end.
QString MarkedLineText(const ComparedEntry& entry, const QString& line, int languageIndex);
// A light background beside the sign for the marks other than "same".
QBrush MarkBrush(CompareMark mark);
