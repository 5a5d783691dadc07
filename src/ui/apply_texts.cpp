/*
 * Sets the captions and hints of a window's controls from a table of named entries in the chosen
 * language. ApplyControlTexts finds each control by object name, or takes the window itself when
 * the entry names it, and sets the texts according to the control's Qt kind. Entries whose control
 * is absent, or whose control's kind cannot take the text, are returned by name.
 */
#include "ui/apply_texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>

QString PickText(const Text& text, int languageIndex) {
  return QString::fromUtf8(Pick(text, languageIndex));
}

namespace {

// Returns false when the control's kind takes no caption.
bool SetCaption(QObject* control, const QString& caption) {
  if (auto* action = qobject_cast<QAction*>(control)) {
    action->setText(caption);
  } else if (auto* menu = qobject_cast<QMenu*>(control)) {
    menu->setTitle(caption);
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(caption);
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(caption);
  } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
    group->setTitle(caption);
  } else {
    return false;
  }
  return true;
}

// Returns false when the control's kind takes no hint.
bool SetHint(QObject* control, const QString& hint) {
  if (auto* action = qobject_cast<QAction*>(control)) {
    action->setStatusTip(hint);
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setStatusTip(hint);
    button->setToolTip(hint);
  } else if (auto* widget = qobject_cast<QWidget*>(control)) {
    widget->setStatusTip(hint);
  } else {
    return false;
  }
  return true;
}

}  // namespace

QStringList ApplyControlTexts(QWidget* window, std::span<const ControlText> texts,
                              int languageIndex) {
  QStringList missing;
  for (const ControlText& entry : texts) {
    const QString name = QString::fromUtf8(entry.control);
    const QString caption = PickText(entry.caption, languageIndex);
    const QString hint = PickText(entry.hint, languageIndex);
    // For the window itself only the title is set; its hint is ignored, and it never counts as
    // missing.
    if (name == window->objectName()) {
      if (!caption.isEmpty()) window->setWindowTitle(caption);
      continue;
    }
    QObject* control = window->findChild<QObject*>(name);
    // An empty caption or hint is skipped, so an entry with both empty counts as missing only when
    // no control has that name.
    bool applied = control != nullptr;
    if (applied && !caption.isEmpty()) applied = SetCaption(control, caption);
    if (applied && !hint.isEmpty()) applied = SetHint(control, hint);
    if (!applied) missing << name;
  }
  return missing;
}
