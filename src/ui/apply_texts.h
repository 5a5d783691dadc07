#pragma once

#include <QStringList>
#include <QWidget>
#include <span>

#include "core/control_text.h"

// Sets the captions and hints of a window's controls, found by objectName, in the chosen language.
// The entry named like the window itself sets its caption. Returns the names that were not found,
// so a window can check its table against its controls.
QStringList ApplyControlTexts(QWidget* window, std::span<const ControlText> texts,
                              int languageIndex);

// A text of the program's tables as Qt text.
QString PickText(const Text& text, int languageIndex);
