#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <stdexcept>

class QWidget;

// Finding and reading a window's controls by their objectNames, for the window tests and the
// screenshots. A control that is not there, or not of the type asked for, throws MissingControl
// naming it, so a test fails with the name instead of crashing on a null pointer, and a screenshot
// case is reported as failed.
class MissingControl : public std::runtime_error {
 public:
  explicit MissingControl(const QString& name, const char* type);
};

// The window's descendant with this objectName (widgets, actions and menus alike), as a T.
template <typename T>
T* Find(const QObject& window, const QString& name) {
  auto* found = qobject_cast<T*>(window.findChild<QObject*>(name));
  if (found == nullptr) throw MissingControl(name, T::staticMetaObject.className());
  return found;
}

// Whether a widget, an action or a menu (through its entry) can be used.
bool Enabled(const QObject& window, const QString& name);
// Whether a widget would be seen if the window were shown.
bool Visible(const QWidget& window, const QString& name);
// Whether a button is ticked or pressed in.
bool Checked(const QObject& window, const QString& name);
// What a control shows: a label's, button's or action's text, a line edit's text as displayed
// (a masked field with its blanks), a menu's title, a plain text edit's whole text.
QString TextOf(const QObject& window, const QString& name);
// The lines of a plain text edit, or the item texts of a list.
QStringList Lines(const QObject& window, const QString& name);
// Clicks a button.
void Click(const QObject& window, const QString& name);
// Triggers an action, as choosing its menu entry does.
void Trigger(const QObject& window, const QString& name);
