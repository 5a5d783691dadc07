#pragma once

#include <functional>

class QLineEdit;

// A field that is never typed into: it shows a value that the input box asks for. A click, a
// digit, Enter or any other key runs `ask` instead of reaching the field; Tab and Shift+Tab move
// the focus on as everywhere, and a modifier going down alone (the Shift of Shift+Tab, AltGr) is
// not yet a key. The field becomes read only.
void MakeAskingField(QLineEdit* field, std::function<void()> ask);
