#pragma once

#include <functional>

class QLineEdit;

// A field that is never typed into: it shows a value that the input box asks for. A click, a
// digit, Enter or any other key runs `ask` instead of reaching the field; Tab and Shift+Tab move
// the focus on as everywhere, and a modifier going down alone (the Shift of Shift+Tab, AltGr) is
// not yet a key; a key held with Ctrl, Alt or Meta (Alt+F, Ctrl+S) is left to the menus and
// shortcuts. The field becomes read only.
void MakeAskingField(QLineEdit* field, std::function<void()> ask);
