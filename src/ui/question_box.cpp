/*
 * Builds the question box, named so that tests can find it, and shows it modally. AskQuestion owns
 * the box only for one exec and deletes it on return, even when a parent is given.
 */
#include "ui/question_box.h"

#include <memory>

QMessageBox* MakeQuestionBox(QWidget* parent, const QString& title, const QString& question,
                             QMessageBox::StandardButtons buttons,
                             QMessageBox::StandardButton defaultButton) {
  auto* box = new QMessageBox(QMessageBox::Question, title, question, buttons, parent);
  box->setObjectName("MessageBox_Question");
  if (defaultButton != QMessageBox::NoButton) box->setDefaultButton(defaultButton);
  return box;
}

QMessageBox::StandardButton AskQuestion(QWidget* parent, const QString& title,
                                        const QString& question,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) {
  const std::unique_ptr<QMessageBox> box(
      MakeQuestionBox(parent, title, question, buttons, defaultButton));
  // For standard buttons, exec returns the pressed button as an int, hence the cast.
  return static_cast<QMessageBox::StandardButton>(box->exec());
}
