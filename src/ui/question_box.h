#pragma once

#include <QMessageBox>
#include <functional>

// Asks the user a question in the toolkit's message box and returns the button pressed; Escape and
// the close box give Cancel where there is one. Windows keep one of these so that a test can answer
// in the user's place; the box itself is named MessageBox_Question. The default button is the one
// Enter presses (NoButton: the toolkit's choice).
using QuestionBox = std::function<QMessageBox::StandardButton(
    QWidget* parent, const QString& title, const QString& question,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)>;

// The box that AskQuestion shows, made but not shown; the parent (or, without one, the caller)
// owns it. The screenshots draw it.
QMessageBox* MakeQuestionBox(QWidget* parent, const QString& title, const QString& question,
                             QMessageBox::StandardButtons buttons,
                             QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

QMessageBox::StandardButton AskQuestion(QWidget* parent, const QString& title,
                                        const QString& question,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton);
