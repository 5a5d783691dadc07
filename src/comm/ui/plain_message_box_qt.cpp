/*
 * Turns a window into the port setters' message box callable: a modal information box titled with
 * the application name.
 */
#include "comm/ui/plain_message_box_qt.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

PlainMessageBox QtPlainMessageBox(QWidget* parent) {
  // The QPointer becomes null if the window is destroyed first, so the box then opens without a
  // parent.
  QPointer<QWidget> owner(parent);
  return [owner](const std::string& text) {
    QMessageBox::information(owner.data(), QCoreApplication::applicationName(),
                             QString::fromStdString(text));
  };
}
