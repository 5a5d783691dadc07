#include "ui/question_box.h"

#include <memory>

QMessageBox* MakeQuestionBox(QWidget* parent, const QString& title, const QString& question,
                             QMessageBox::StandardButtons buttons) {
  auto* box = new QMessageBox(QMessageBox::Question, title, question, buttons, parent);
  box->setObjectName("MessageBox_Question");
  return box;
}

QMessageBox::StandardButton AskQuestion(QWidget* parent, const QString& title,
                                        const QString& question,
                                        QMessageBox::StandardButtons buttons) {
  const std::unique_ptr<QMessageBox> box(MakeQuestionBox(parent, title, question, buttons));
  return static_cast<QMessageBox::StandardButton>(box->exec());
}
