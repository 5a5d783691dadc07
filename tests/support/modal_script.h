#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

// Plays steps on the modal windows that the code under test opens (the input box, a message
// box), from inside their exec(), so that a window test can fill in and confirm or cancel them:
//
//   ModalScript script({TypeAndConfirm("1F", InputBase::Hex)});
//   EXPECT_EQ(AskNumber({"Address:", {0, 31, 0}, 0}, 0), 31);
//   EXPECT_EQ(script.stepsPlayed(), 1);
//
// Each step runs on the modal window that is open at the time, one step per turn of the event
// loop. A step that closes the window leaves the next step for the next modal window. A window
// still open after the last step is closed (leftOpen() says so), so a wrong script fails its
// test instead of hanging it. The script stops when it goes out of scope.
class ModalScript {
 public:
  using Step = std::function<void(QWidget& modal)>;

  explicit ModalScript(std::vector<Step> steps);
  ~ModalScript();

  int stepsPlayed() const { return played_; }
  bool leftOpen() const { return leftOpen_; }

 private:
  void poll();

  std::vector<Step> steps_;
  int played_ = 0;
  bool leftOpen_ = false;
  QPointer<QWidget> lastModal_;
  QTimer timer_;
};

// Steps for the input box (Form_InputBox).
enum class InputBase { Dec, Hex };
// Types text into MaskEdit_Input, picks the base and clicks Button_OK.
ModalScript::Step TypeAndConfirm(const QString& text, InputBase base = InputBase::Dec);
ModalScript::Step PressCancel();
// Closes the box as the window manager does.
ModalScript::Step CloseWindow();
// Reads a control's text (a QLabel, QLineEdit or button) into *text, to check it after the box.
ModalScript::Step ReadText(const QString& objectName, QString* text);
