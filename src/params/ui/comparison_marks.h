#pragma once

#include <QBrush>
#include <QString>

#include "params/parameter_comparison.h"

// A list line as a comparison shows it: its sign first, so the mark reads without colour, and
// for a line that differs the other side's value after it: "≠ K: Pr.01-02 ...  ⇐ Drive: 50.00".
QString MarkedLineText(const ComparedEntry& entry, const QString& line, ComparedWith with,
                       int languageIndex);
// A light background beside the sign for the marks other than "same".
QBrush MarkBrush(CompareMark mark);
