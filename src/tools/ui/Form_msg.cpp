/*
 * Shows message lines in a read-only text pane and routes the program's messages to it.
 * MessageWindowSink creates the window on demand and reuses it while it stays open. It hands each
 * line to addLine, which rebuilds the whole text from MessageLines and scrolls to the bottom.
 */
#include "tools/ui/Form_msg.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "tools/message_window_texts.h"
#include "ui/bring_to_front.h"

TForm_Msg::TForm_Msg(int languageIndex, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName("Form_Msg");
  // Closing frees the window; the sink's QPointer then reads null, and the next message opens a
  // new window.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(Pick(MessageWindowTexts::kCaption, languageIndex));
  resize(419, 197);

  Memo_Msg = new QPlainTextEdit(this);
  Memo_Msg->setObjectName("Memo_Msg");
  Memo_Msg->setReadOnly(true);
  Memo_Msg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo_Msg->setMinimumHeight(129);

  auto* bevel = new QFrame(this);
  bevel->setObjectName("Bevel1");
  bevel->setFrameShape(QFrame::HLine);
  bevel->setFrameShadow(QFrame::Sunken);

  Button_OK = new QPushButton(Pick(MessageWindowTexts::kOk, languageIndex), this);
  Button_OK->setObjectName("Button_OK");
  connect(Button_OK, &QPushButton::clicked, this, &QWidget::close);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button_OK);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 8);
  layout->addWidget(Memo_Msg, 1);
  layout->addWidget(bevel);
  layout->addLayout(buttons);
}

void TForm_Msg::addLine(const std::string& text) {
  lines_.add(text);
  QStringList lines;
  for (const auto& line : lines_.lines()) lines << QString::fromStdString(line);
  // The whole text is rebuilt because MessageLines may have dropped the second line, not just
  // added one.
  Memo_Msg->setPlainText(lines.join('\n'));
  // Scrolls to the newest line after each rebuild.
  Memo_Msg->verticalScrollBar()->setValue(Memo_Msg->verticalScrollBar()->maximum());
}

MessageWindowSink::MessageWindowSink(const Program& program, QWidget* owner)
    : program_(program), owner_(owner) {}

// The QPointer is null if the window already closed, and deleting null does nothing.
MessageWindowSink::~MessageWindowSink() { delete window_; }

void MessageWindowSink::showMessageLine(const std::string& text) {
  if (!BringToFrontIfOpen(window_)) {
    window_ = new TForm_Msg(program_.LanguageIndex, owner_);
    window_->show();
  }
  window_->addLine(text);
}
