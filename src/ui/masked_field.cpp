#include "ui/masked_field.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <vector>

namespace {

// Which places of the display the user fills, as opposed to the mask's literal characters. The
// mask is the toolkit's: case switches take no place, a backslash makes the next character a
// literal, and the text after the first ';' is the blank character.
std::vector<bool> InputPlaces(const QString& mask) {
  static const QString kInputCharacters = "AaNnXx90Dd#HhBb";
  std::vector<bool> places;
  bool escaped = false;
  for (const QChar c : mask) {
    if (escaped) {
      places.push_back(false);
      escaped = false;
    } else if (c == '\\') {
      escaped = true;
    } else if (c == ';') {
      break;
    } else if (c != '>' && c != '<' && c != '!') {
      places.push_back(kInputCharacters.contains(c));
    }
  }
  return places;
}

QChar BlankCharacter(const QString& mask) {
  const qsizetype delimiter = mask.indexOf(';');
  return delimiter >= 0 && delimiter + 1 < mask.size() ? mask[delimiter + 1] : QChar(' ');
}

// Lets the field handle a click, a focus or the End key first, then takes the caret back to the
// end of the typed text when it went beyond. Keys that move by one place are left alone: an
// arrow or a typed blank leaves a blank on purpose.
class TypedTextCaret : public QObject {
 public:
  explicit TypedTextCaret(QLineEdit* field) : QObject(field), field_(field) {
    field->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != field_ || !placesTheCaret(*event)) return false;
    watched->event(event);
    if (event->type() == QEvent::FocusIn) {
      // Taking the focus by the keyboard puts the toolkit's caret at the first place.
      field_->setCursorPosition(TypedTextEnd(*field_));
    } else {
      keepWithinTypedText();
    }
    return true;
  }

 private:
  static bool placesTheCaret(const QEvent& event) {
    switch (event.type()) {
      case QEvent::FocusIn:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
        return true;
      case QEvent::KeyPress:
        return static_cast<const QKeyEvent&>(event).key() == Qt::Key_End;
      default:
        return false;
    }
  }

  // A selection dragged beyond the typed text keeps its typed part.
  void keepWithinTypedText() {
    const int end = TypedTextEnd(*field_);
    if (field_->cursorPosition() <= end) return;
    const int start = field_->selectionStart();
    if (field_->hasSelectedText() && start < end) {
      field_->setSelection(start, end - start);
    } else {
      field_->setCursorPosition(end);
    }
  }

  QLineEdit* field_;
};

}  // namespace

int TypedTextEnd(const QLineEdit& field) {
  const QString mask = field.inputMask();
  if (mask.isEmpty()) return static_cast<int>(field.text().size());
  const std::vector<bool> places = InputPlaces(mask);
  const QChar blank = BlankCharacter(mask);
  const QString shown = field.displayText();
  int end = 0;
  for (qsizetype i = 0; i < shown.size() && i < static_cast<qsizetype>(places.size()); ++i) {
    if (places[static_cast<std::size_t>(i)] && shown[i] != blank) end = static_cast<int>(i) + 1;
  }
  return end;
}

void KeepCaretInTypedText(QLineEdit* field) { new TypedTextCaret(field); }
