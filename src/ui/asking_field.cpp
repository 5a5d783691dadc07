/*
 * Makes a line edit read only and hangs an event filter on it, a child QObject of the field so
 * that it goes with it. A mouse release, or a key press that should not pass through, runs the
 * callback and is swallowed. The field's text therefore never changes by typing.
 */
#include "ui/asking_field.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <utility>

namespace {

bool PassesThrough(const QKeyEvent& key) {
  // Alt+F, Ctrl+S and the like are meant for a menu or a shortcut, never for the value.
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return true;
  switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
      return true;
    default:
      return false;
  }
}

class AskOnClickOrKey : public QObject {
 public:
  AskOnClickOrKey(QLineEdit* field, std::function<void()> ask)
      : QObject(field), ask_(std::move(ask)) {
    field->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Only the release counts, so one click asks once.
    const bool click = event->type() == QEvent::MouseButtonRelease;
    const bool key =
        event->type() == QEvent::KeyPress && !PassesThrough(static_cast<const QKeyEvent&>(*event));
    // Returning false hands the event on unchanged, so focus moves and shortcuts keep working.
    if (!click && !key) return false;
    ask_();
    return true;
  }

 private:
  std::function<void()> ask_;
};

}  // namespace

void MakeAskingField(QLineEdit* field, std::function<void()> ask) {
  field->setReadOnly(true);
  new AskOnClickOrKey(field, std::move(ask));
}
