#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "autodetect/ui/Form_autodetect.h"
#include "core/program.h"
#include "monitor/ui/Form_statemonitor.h"
#include "params/ui/Form_prmanager.h"
#include "support/fake_serial_port.h"
#include "support/scripted_asker.h"
#include "support/window_controls.h"

// Every field whose value the input box asks for takes the keyboard and the mouse alike in every
// window: a click, a digit or Enter asks; Tab and Shift+Tab move the focus on; AltGr, a
// modifier going down alone and a key held with Ctrl, Alt or Meta neither ask nor move. The
// content field hands the focus back to the list once its edit is over.

namespace {

// A window on a fake port whose input box is `ask`, ready for its field to ask.
using OpenWindow = std::function<std::unique_ptr<QWidget>(Program&, NumberAsker)>;

struct AskingFieldRow {
  std::string name;
  OpenWindow open;
  const char* field;
  const char* focusAfterAsking = nullptr;  // null: the field keeps the focus
};

void PrintTo(const AskingFieldRow& row, std::ostream* out) { *out << row.name; }

template <class Window>
std::unique_ptr<Window> Open(Program& program, NumberAsker ask) {
  auto window = std::make_unique<Window>(program, std::make_unique<FakeSerialPort>());
  window->setNumberAsker(std::move(ask));
  return window;
}

// The content field asks for the content of the chosen line.
std::unique_ptr<QWidget> ParameterManagerWithALine(Program& program, NumberAsker ask) {
  auto window = Open<TForm_PrManager>(program, std::move(ask));
  window->engine().list().appendEntry(
      "K: Pr.00-05 [00-05H], C00100, D00100, M00255, m00000, A00000");
  window->engine().list().enableListCommands();
  return window;
}

const AskingFieldRow kFields[] = {
    {"StatusMonitor_Frequency", Open<TForm_StateMonitor>, "MaskEdit_Fcom"},
    {"ParameterManager_DataNumber", Open<TForm_PrManager>, "Edit_No"},
    {"ParameterManager_WriteData", Open<TForm_PrManager>, "Edit_WriteData"},
    {"ParameterManager_Content", ParameterManagerWithALine, "Edit_PrCon", "CheckListBox_PrList"},
    {"AutoDetect_Address", Open<TForm_AutoDetect>, "Edit_SlaveAdr"},
};

struct Input {
  const char* name;
  std::function<void(QWidget*)> play;
  bool asks;
  bool movesFocus;
};

// The key as the keyboard sends it, with its text; a modifier goes down first, as on a keyboard.
std::function<void(QWidget*)> Key(Qt::Key key, const char* text = "",
                                  Qt::KeyboardModifiers modifiers = {}) {
  return [=](QWidget* field) { QTest::sendKeyEvent(QTest::Click, field, key, text, modifiers); };
}

const Input kInputs[] = {
    {"click", [](QWidget* field) { QTest::mouseClick(field, Qt::LeftButton); }, true, false},
    {"digit", Key(Qt::Key_5, "5"), true, false},
    {"Enter", Key(Qt::Key_Return, "\r"), true, false},
    {"keypad Enter", Key(Qt::Key_Enter, "\r"), true, false},
    {"Tab", Key(Qt::Key_Tab, "\t"), false, true},
    {"Shift+Tab", Key(Qt::Key_Tab, "\t", Qt::ShiftModifier), false, true},
    {"Backtab", Key(Qt::Key_Backtab), false, true},
    {"AltGr", Key(Qt::Key_AltGr), false, false},
    {"Shift", Key(Qt::Key_Shift), false, false},
    {"Control", Key(Qt::Key_Control), false, false},
    {"Alt", Key(Qt::Key_Alt), false, false},
    {"Meta", Key(Qt::Key_Meta), false, false},
    {"Alt+F", Key(Qt::Key_F, "f", Qt::AltModifier), false, false},
    {"Ctrl+S", Key(Qt::Key_S, "\x13", Qt::ControlModifier), false, false},
    {"Ctrl+Alt+5", Key(Qt::Key_5, "5", Qt::ControlModifier | Qt::AltModifier), false, false},
    {"Meta+C", Key(Qt::Key_C, "c", Qt::MetaModifier), false, false},
    {"Shift+C", Key(Qt::Key_C, "C", Qt::ShiftModifier), true, false},
};

class AskingField : public ::testing::TestWithParam<AskingFieldRow> {};

TEST_P(AskingField, AClickADigitOrEnterAsksTabMovesOnModifiersPass) {
  Program program;
  ScriptedAsker box;  // every question is cancelled: the field keeps its value
  const std::unique_ptr<QWidget> window = GetParam().open(program, box.asker());
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  auto* field = Find<QLineEdit>(*window, GetParam().field);
  EXPECT_TRUE(field->isReadOnly());

  for (const Input& input : kInputs) {
    SCOPED_TRACE(input.name);
    field->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), field);
    const std::size_t askedBefore = box.asked.size();
    const QString valueBefore = field->text();
    input.play(field);
    EXPECT_EQ(box.asked.size(), askedBefore + (input.asks ? 1 : 0)) << "questions asked";
    const char* after = input.asks ? GetParam().focusAfterAsking : nullptr;
    if (after != nullptr) {
      EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>(*window, after)) << "focus handed on";
    } else {
      EXPECT_EQ(QApplication::focusWidget() != field, input.movesFocus) << "focus moved on";
    }
    EXPECT_EQ(field->text(), valueBefore) << "value kept";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, AskingField, ::testing::ValuesIn(kFields),
                         [](const auto& row) { return row.param.name; });

}  // namespace
