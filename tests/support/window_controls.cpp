/*
 * Each control reader looks the name up once as a plain QObject and tries the kinds it knows, in a
 * fixed order, with qobject_cast. If none match, it falls back to a Find of the last kind. An
 * unknown name, or a control of none of the kinds, therefore throws MissingControl naming that
 * last type.
 */
#include "support/window_controls.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>

MissingControl::MissingControl(const QString& name, const char* type)
    : std::runtime_error("no control " + name.toStdString() + " of type " + type) {}

bool Enabled(const QObject& window, const QString& name) {
  QObject* control = Find<QObject>(window, name);
  // A menu is judged by its menuAction, the entry that opens it, not by the menu widget itself.
  if (auto* action = qobject_cast<QAction*>(control)) return action->isEnabled();
  if (auto* menu = qobject_cast<QMenu*>(control)) return menu->menuAction()->isEnabled();
  return Find<QWidget>(window, name)->isEnabled();
}

bool Visible(const QWidget& window, const QString& name) {
  // isVisibleTo(&window) asks whether the control would show when the window shows, so it answers
  // for windows never shown.
  return Find<QWidget>(window, name)->isVisibleTo(&window);
}

bool Checked(const QObject& window, const QString& name) {
  QObject* control = Find<QObject>(window, name);
  if (auto* action = qobject_cast<QAction*>(control)) return action->isChecked();
  return Find<QAbstractButton>(window, name)->isChecked();
}

QString TextOf(const QObject& window, const QString& name) {
  QObject* control = Find<QObject>(window, name);
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
  // displayText gives what is seen, for example blanks in the unfilled places of a masked field,
  // rather than the stored text.
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->displayText();
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
  if (auto* action = qobject_cast<QAction*>(control)) return action->text();
  if (auto* menu = qobject_cast<QMenu*>(control)) return menu->title();
  return Find<QPlainTextEdit>(window, name)->toPlainText();
}

QStringList Lines(const QObject& window, const QString& name) {
  QObject* control = Find<QObject>(window, name);
  if (auto* list = qobject_cast<QListWidget*>(control)) {
    QStringList lines;
    for (int row = 0; row < list->count(); ++row) lines << list->item(row)->text();
    return lines;
  }
  // The text is split on newlines, so an empty edit gives one empty line, not an empty list.
  return Find<QPlainTextEdit>(window, name)->toPlainText().split('\n');
}

void Click(const QObject& window, const QString& name) {
  Find<QAbstractButton>(window, name)->click();
}

void Trigger(const QObject& window, const QString& name) { Find<QAction>(window, name)->trigger(); }
