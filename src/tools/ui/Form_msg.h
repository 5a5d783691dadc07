#pragma once

#include <QPointer>
#include <QWidget>
#include <string>

#include "core/program.h"
#include "tools/message_lines.h"

class QPlainTextEdit;
class QPushButton;

// The message window: collects the run-time messages of the working windows (time-outs, busy
// ports, overlong answers). Not modal; a tool window, so it stays above the window that owns it.
class TForm_Msg : public QWidget {
  Q_OBJECT

 public:
  TForm_Msg(int languageIndex, QWidget* owner);

  void addLine(const std::string& text);

 private:
  MessageLines lines_;
  QPlainTextEdit* Memo_Msg;
  QPushButton* Button_OK;
};

// The program's message sink: each line goes to the open message window, which is restored and
// brought to the front, or to a new one when none is open. Closing the window destroys it and
// its lines; the next message starts a fresh one.
class MessageWindowSink : public MessageSink {
 public:
  // The window takes its language from program when it is created; owner keeps it on top.
  MessageWindowSink(const Program& program, QWidget* owner);
  ~MessageWindowSink() override;

  void showMessageLine(const std::string& text) override;
  // The open message window, or none.
  TForm_Msg* window() const { return window_; }

 private:
  const Program& program_;
  QPointer<QWidget> owner_;
  QPointer<TForm_Msg> window_;
};
