/*
 * Polls every 5 ms for the active modal window and plays the next scripted step on it. Polling
 * continues while the code under test sits in that window's exec(). Once every step is played, a
 * window that is still the one the last step ran on gets closed and marked as left open. The step
 * factories find controls by object name and skip any control that is missing.
 */
#include "support/modal_script.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

ModalScript::ModalScript(std::vector<Step> steps) : steps_(std::move(steps)) {
  // Timers also fire inside the nested event loop of a modal exec(), which is what lets poll run
  // while the code under test is blocked.
  QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
  timer_.start(5);
}

ModalScript::~ModalScript() { timer_.stop(); }

void ModalScript::poll() {
  QWidget* modal = QApplication::activeModalWidget();
  if (played_ == static_cast<int>(steps_.size())) {
    if (modal != nullptr && modal == lastModal_) {
      leftOpen_ = true;
      modal->close();
    }
    timer_.stop();
    return;
  }
  // With no modal window yet, the step waits for a later tick instead of being used up.
  if (modal == nullptr) return;
  // lastModal_ is a QPointer and becomes null if the window is destroyed, so a deleted window
  // never matches in the check above.
  lastModal_ = modal;
  steps_[static_cast<std::size_t>(played_++)](*modal);
  // If the last step closed its window, polling stops now, so a later, unrelated modal is not
  // closed as left open.
  if (played_ == static_cast<int>(steps_.size()) && !modal->isVisible()) timer_.stop();
}

namespace {

template <typename T>
T* Child(QWidget& window, const QString& name) {
  return window.findChild<T*>(name);
}

}  // namespace

ModalScript::Step TypeAndConfirm(const QString& text, InputBase base) {
  return [text, base](QWidget& box) {
    if (auto* field = Child<QLineEdit>(box, "MaskEdit_Input")) field->setText(text);
    // Hex picks Item1 and decimal Item0. OK is clicked only after the text and the base are set.
    const QString item = base == InputBase::Hex ? "RadioGroup_Base_Item1" : "RadioGroup_Base_Item0";
    if (auto* button = Child<QAbstractButton>(box, item)) button->setChecked(true);
    if (auto* ok = Child<QAbstractButton>(box, "Button_OK")) ok->click();
  };
}

ModalScript::Step PressCancel() {
  return [](QWidget& box) {
    if (auto* cancel = Child<QAbstractButton>(box, "Button_Cancel")) cancel->click();
  };
}

ModalScript::Step CloseWindow() {
  return [](QWidget& box) { box.close(); };
}

ModalScript::Step ReadText(const QString& objectName, QString* text) {
  return [objectName, text](QWidget& box) {
    // The label, line edit and button are tried in turn. A later match overwrites an earlier one.
    if (auto* label = Child<QLabel>(box, objectName)) *text = label->text();
    if (auto* field = Child<QLineEdit>(box, objectName)) *text = field->text();
    if (auto* button = Child<QAbstractButton>(box, objectName)) *text = button->text();
  };
}
