/*
 * Runs the modal input box for real, answered by a ModalScript whose steps act on the open box. A
 * step can type and confirm, press Cancel, close the window, read a label, or do anything else a
 * callable does. AskNumber takes a question (prompt, range of minimum, maximum and decimals,
 * initial value) and a language. It returns the number, or nothing when cancelled. Cases also
 * check that every scripted step was played and that no box was left open.
 */
#include <gtest/gtest.h>

#include "support/qt_print.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "support/modal_script.h"
#include "tools/ui/Form_inputbox.h"

namespace {

// One run of AskNumber answered by a script of steps.
TEST(InputBox, AnswersAsTheUserGivesThem) {
  struct Case {
    const char* what;
    std::int32_t maximum, minimum;
    int decimals;
    std::vector<ModalScript::Step> steps;
    std::optional<std::int32_t> result;  // nothing: cancelled
  } cases[] = {
      {"hex 1F", 31, 0, 0, {TypeAndConfirm("1F", InputBase::Hex)}, 31},
      {"decimal 31", 31, 0, 0, {TypeAndConfirm("31")}, 31},
      {"empty is 0", 31, 0, 0, {TypeAndConfirm("")}, 0},
      {"out of range, then in range", 31, 0, 0, {TypeAndConfirm("32"), TypeAndConfirm("3")}, 3},
      {"failed OK, then Cancel", 31, 0, 0, {TypeAndConfirm("32"), PressCancel()}, std::nullopt},
      {"sign, then Cancel", 31, 0, 0, {TypeAndConfirm("-1"), PressCancel()}, std::nullopt},
      {"closed by the window manager", 31, 0, 0, {CloseWindow()}, std::nullopt},
      {"fixed point 12.39", 90000, 5, 1, {TypeAndConfirm("12.39")}, 123},
      {"hex ignored with decimals", 90000, 5, 1, {TypeAndConfirm("12", InputBase::Hex)}, 120},
      {"too large, then Cancel",
       90000,
       0,
       1,
       {TypeAndConfirm("3000000000"), PressCancel()},
       std::nullopt},
  };
  // With one decimal, 12.39 is truncated to 123 tenths, and the hex choice is ignored, so 12 gives
  // 120. 3000000000 is refused, so only Cancel ends that box.
  for (auto& c : cases) {
    ModalScript script(c.steps);
    EXPECT_EQ(AskNumber({"Value:", {c.minimum, c.maximum, c.decimals}, 0}, 0), c.result) << c.what;
    EXPECT_EQ(script.stepsPlayed(), static_cast<int>(c.steps.size())) << c.what;
    EXPECT_FALSE(script.leftOpen()) << c.what;
  }
}

TEST(InputBox, ShowsTheErrorOfTheLastOkInTheBoxLanguage) {
  struct Case {
    int language;
    const char* typed;
    const char* comment;
  } cases[] = {
      {0, "32", "Input data out of range!"},
      {1, "32", "輸入資料超出範圍!"},
      {0, "x", "Input data format incorrect!"},
      {1, "99999999999", "輸入資料格式錯誤!"},
  };
  // The comment label is read between the failed OK and Cancel, while the box is still open. The
  // text follows the language the box was asked in.
  for (const auto& c : cases) {
    QString comment;
    ModalScript script(
        {TypeAndConfirm(c.typed), ReadText("Label_Comment", &comment), PressCancel()});
    EXPECT_EQ(AskNumber({"Address:", {0, 31, 0}, 1}, c.language), std::nullopt);
    EXPECT_EQ(comment, c.comment) << c.typed;
  }
}

TEST(InputBox, ShowsPromptRangeAndInitialValueInItsLanguage) {
  struct Case {
    int language;
    int decimals;
    std::int32_t initial;
    const char* prompt;
    const char* field;
    bool baseEnabled;
    const char* caption;
    const char* ok;
    const char* cancel;
  } cases[] = {
      {0, 0, 1, "(&I) Please Input Slave Address: (5--90000)", "1", true, "Input box", "&OK",
       "&Cancel"},
      {1, 1, 5, "(&I) Please Input Slave Address: (0.5--9000.0)", "0.5", false, "輸入對話盒",
       "確認(&O)", "取消(&C)"},
  };
  // With one decimal, the range 5..90000 reads 0.5--9000.0, the initial 5 shows as 0.5, and the
  // base choice is disabled. In every case the box has no close button.
  for (const auto& c : cases) {
    TForm_InputBox box({"Please Input Slave Address:", {5, 90000, c.decimals}, c.initial},
                       c.language);
    EXPECT_EQ(box.objectName(), "Form_InputBox");
    EXPECT_EQ(box.windowTitle(), c.caption);
    EXPECT_EQ(box.findChild<QLabel*>("Label_Prompt")->text(), c.prompt);
    EXPECT_EQ(box.findChild<QLabel*>("Label_Prompt")->buddy(),
              box.findChild<QLineEdit*>("MaskEdit_Input"));
    EXPECT_EQ(box.findChild<QLineEdit*>("MaskEdit_Input")->text(), c.field);
    EXPECT_EQ(box.findChild<QLabel*>("Label_Comment")->text(), "");
    EXPECT_EQ(box.findChild<QGroupBox*>("RadioGroup_Base")->isEnabled(), c.baseEnabled);
    EXPECT_EQ(box.findChild<QPushButton*>("Button_OK")->text(), c.ok);
    EXPECT_EQ(box.findChild<QPushButton*>("Button_Cancel")->text(), c.cancel);
    EXPECT_FALSE(box.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  }
}

TEST(InputBox, EnterInTheFieldIsOk) {
  // Emitting returnPressed by hand stands for Enter in the field, which confirms like OK.
  ModalScript script({[](QWidget& box) {
    auto* field = box.findChild<QLineEdit*>("MaskEdit_Input");
    field->setText("7");
    emit field->returnPressed();
  }});
  EXPECT_EQ(AskNumber({"Address:", {0, 31, 0}, 1}, 0), 7);
}

TEST(InputBox, EditSettingAsksThroughTheBox) {
  std::int32_t setting = 1;
  {
    // The first script lives only in this scope, so it ends before the second is made. Its hex 1F
    // sets the setting to 31.
    ModalScript script({TypeAndConfirm("1F", InputBase::Hex)});
    EXPECT_EQ(EditSetting(setting, {"Address:", {0, 31, 0}, setting}, 2, InputBoxAsker(0)),
              "31 [1FH]");
  }
  ModalScript script({PressCancel()});
  // The cancelled edit leaves 31 and still returns that setting's text.
  EXPECT_EQ(EditSetting(setting, {"Address:", {0, 31, 0}, setting}, 2, InputBoxAsker(0)),
            "31 [1FH]");
  EXPECT_EQ(setting, 31);
}

}  // namespace
