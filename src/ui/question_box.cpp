#include "ui/question_box.h"

QMessageBox::StandardButton AskQuestion(QWidget* parent, const QString& title,
                                        const QString& question,
                                        QMessageBox::StandardButtons buttons) {
  QMessageBox box(QMessageBox::Question, title, question, buttons, parent);
  box.setObjectName("MessageBox_Question");
  return static_cast<QMessageBox::StandardButton>(box.exec());
}
