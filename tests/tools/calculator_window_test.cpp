/*
 * Drives the calculator form through its named child widgets on the offscreen platform. Tests type
 * into the checksum and transfer fields, pick bases in the two combo boxes, and read the result
 * labels and the output field. The fixture builds one form in language 0, and each test acts on it
 * as a user would. Between them, the tests check the starting state, the sums and conversions,
 * where the caret lands, and the captions of a language-1 form. They also check that closing emits
 * closed and deletes the form.
 */
#include <gtest/gtest.h>

#include "support/qt_print.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "tools/ui/Form_calculator.h"

namespace {

class CalculatorWindow : public ::testing::Test {
 protected:
  // EXPECT_NE records a missing child without stopping the test, and the pointer is returned
  // either way.
  template <typename T>
  T* child(const char* name) {
    T* widget = calculator.findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QLineEdit* checkSumInput() { return child<QLineEdit>("MaskEdit_CheckSumInput"); }
  QLineEdit* transferInput() { return child<QLineEdit>("Edit_TransferInput"); }
  QString output() { return child<QLineEdit>("Edit_TransferOutput")->text(); }
  // setCurrentText alone does not emit activated, which Qt fires only on a user's choice. The
  // signal is therefore emitted by hand, so the form reacts as it would to a real pick.
  void pick(const char* list, const char* base) {
    auto* combo = child<QComboBox>(list);
    combo->setCurrentText(base);
    emit combo->activated(combo->currentIndex());
  }
  // The field is cleared and the caret put at 0 before typing, so each case starts from an empty
  // message whatever the previous one left. Return then calculates.
  void calculate(const QString& typed) {
    checkSumInput()->clear();
    checkSumInput()->setCursorPosition(0);
    QTest::keyClicks(checkSumInput(), typed);
    QTest::keyClick(checkSumInput(), Qt::Key_Return);
  }

  TForm_Calculator calculator{0};
};

TEST_F(CalculatorWindow, StartsAsCreated) {
  EXPECT_EQ(calculator.objectName(), "Form_Calculator");
  EXPECT_EQ(calculator.windowTitle(), "Calculator");
  EXPECT_EQ(child<QLabel>("Label_CRCResult1")->text(), "____");
  EXPECT_EQ(child<QLabel>("Label_LRCResult1")->text(), "____");
  EXPECT_EQ(transferInput()->text(), "0");
  EXPECT_EQ(transferInput()->maxLength(), 6);
  EXPECT_EQ(output(), "0");
  EXPECT_TRUE(child<QLineEdit>("Edit_TransferOutput")->isReadOnly());
  for (const char* list : {"ComboBox_TransferInput", "ComboBox_TransferOutput"}) {
    auto* combo = child<QComboBox>(list);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), "Octonary");
    EXPECT_EQ(combo->itemText(1), "Decimal");
    EXPECT_EQ(combo->itemText(2), "Hexadecimal");
    EXPECT_FALSE(combo->isEditable());
  }
  EXPECT_EQ(child<QComboBox>("ComboBox_TransferInput")->currentText(), "Decimal");
  EXPECT_EQ(child<QComboBox>("ComboBox_TransferOutput")->currentText(), "Hexadecimal");
}

// All cases run on the same field, one after another. Typing 22 characters keeps only 20, so that
// case gives the same sums as the 20-character case in the pure calculator tests.
TEST_F(CalculatorWindow, EnterCalculatesTheChecksumsOfTheTypedHex) {
  struct Case {
    const char* typed;
    const char* crc;
    const char* lrc;
  } cases[] = {
      {"010300000001", "840A", "FB"},
      {"02030c", "D0F5", "EF"},  // upper-cased as typed
      {"02030", "40D1", "FB"},
      {"0103000000010103000000", "F90E", "F7"},  // only 20 characters fit
      {"", "FFFF", "00"},
      {"0203-+0C", "D0F5", "EF"},  // signs are refused
      {"0203 0C", "40D1", "FB"},   // a typed blank stays a blank and ends the message
  };
  for (const auto& c : cases) {
    calculate(c.typed);
    EXPECT_EQ(child<QLabel>("Label_CRCResult1")->text(), c.crc) << c.typed;
    EXPECT_EQ(child<QLabel>("Label_LRCResult1")->text(), c.lrc) << c.typed;
  }
}

TEST_F(CalculatorWindow, TheCaretNeverGoesBeyondWhatIsTyped) {
  // The form is shown and made active so that mouse clicks and Tab focus moves reach the field as
  // they would for a user.
  calculator.show();
  calculator.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&calculator));
  QLineEdit* field = checkSumInput();
  const auto sums = [this] {
    return child<QLabel>("Label_CRCResult1")->text() + " " +
           child<QLabel>("Label_LRCResult1")->text();
  };
  // A click among the empty places, and one right of the last place.
  for (const int x : {field->width() / 2, field->width() - 2}) {
    field->clear();
    // In the cleared field, a click past the typed text must leave the caret at 0. Typing 0102
    // then gives 81E1 FD.
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(x, field->height() / 2));
    QTest::keyClicks(field, "0102");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(sums(), "81E1 FD") << "click at " << x;
  }
  // Neither does a click right of a half-typed text, nor coming back to the field with the
  // keyboard.
  field->clear();
  QTest::keyClicks(field, "01");
  QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() / 2, field->height() / 2));
  EXPECT_EQ(field->cursorPosition(), 2);
  // Tab away and Shift+Tab back re-enter the field by keyboard. These are ASSERTs, because typing
  // into another widget would leave the sums unchecked.
  QTest::keyClick(field, Qt::Key_Tab);
  ASSERT_NE(QApplication::focusWidget(), field);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_EQ(QApplication::focusWidget(), field);
  QTest::keyClicks(field, "02");
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(sums(), "81E1 FD");
  // A click on a typed character puts the caret there, to correct it.
  field->setCursorPosition(1);
  // The caret rectangle at position 1 gives a point before the second character. The caret is then
  // moved to the end, so only the click can bring it back to 1.
  const QPoint secondCharacter = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
  field->end(false);
  QTest::mouseClick(field, Qt::LeftButton, {}, secondCharacter);
  EXPECT_EQ(field->cursorPosition(), 1);
}

TEST_F(CalculatorWindow, ConvertsWhatIsTypedInTheChosenBase) {
  struct Case {
    const char* inputBase;
    const char* outputBase;
    const char* output;
  } cases[] = {
      {"Decimal", "Hexadecimal", "??????"}, {"Decimal", "Octonary", "??????"},
      {"Hexadecimal", "Decimal", "26"},     {"Hexadecimal", "Octonary", "32"},
      {"Hexadecimal", "Hexadecimal", "1A"},
  };
  // 1a is typed once and shown as 1A. Each case only changes the two bases, so the same text is
  // read again as decimal and as hex.
  transferInput()->clear();
  QTest::keyClicks(transferInput(), "1a");
  EXPECT_EQ(transferInput()->text(), "1A");
  for (const auto& c : cases) {
    pick("ComboBox_TransferInput", c.inputBase);
    pick("ComboBox_TransferOutput", c.outputBase);
    EXPECT_EQ(output(), c.output) << "1A from " << c.inputBase << " to " << c.outputBase;
  }
}

TEST_F(CalculatorWindow, ChangingTheOutputBaseOnlySwitchesTheKeptTexts) {
  // FF is typed with hex input, so the last conversion is of FF.
  pick("ComboBox_TransferInput", "Hexadecimal");
  transferInput()->clear();
  QTest::keyClicks(transferInput(), "FF");
  // The field changes without a conversion (as while the window is being torn down): the output
  // keeps showing the last conversion.
  {
    // The blocker stops the field's signals only inside this block, so the form never reacts to
    // 10.
    const QSignalBlocker quiet(transferInput());
    transferInput()->setText("10");
  }
  // Switching the output base shows the kept texts of FF, 255 in decimal and 377 in octal, and
  // does not convert the field's 10.
  pick("ComboBox_TransferOutput", "Decimal");
  EXPECT_EQ(output(), "255");
  pick("ComboBox_TransferOutput", "Octonary");
  EXPECT_EQ(output(), "377");
}

TEST_F(CalculatorWindow, TheFilterRemovesATypedLetterAndTheCaretStays) {
  transferInput()->clear();
  QTest::keyClicks(transferInput(), "123");
  transferInput()->setCursorPosition(1);
  // A shifted G at caret 1 is refused, so the text stays 123 and the caret stays at 1.
  QTest::keyClick(transferInput(), Qt::Key_G, Qt::ShiftModifier);
  EXPECT_EQ(transferInput()->text(), "123");
  EXPECT_EQ(transferInput()->cursorPosition(), 1);

  QTest::keyClick(transferInput(), Qt::Key_B);  // lower-case b, turned to upper case
  EXPECT_EQ(transferInput()->text(), "1B23");
  EXPECT_EQ(transferInput()->cursorPosition(), 2);

  QTest::keyClick(transferInput(), Qt::Key_Backspace);
  EXPECT_EQ(transferInput()->text(), "123");
  EXPECT_EQ(transferInput()->cursorPosition(), 1);
  // With the fixture's starting bases, decimal in and hexadecimal out, 123 is shown as 7B.
  EXPECT_EQ(output(), "7B");
}

TEST_F(CalculatorWindow, ChineseCaptions) {
  // A second form made with language 1 has Chinese captions, while its base names stay in English.
  TForm_Calculator chinese(1);
  EXPECT_EQ(chinese.windowTitle(), "計算機");
  EXPECT_EQ(chinese.findChild<QLabel*>("Label7")->text(), "計算偵誤值");
  EXPECT_EQ(chinese.findChild<QLabel*>("Label3")->text(), "輸入(&p)");
  EXPECT_EQ(chinese.findChild<QLabel*>("Label_CRCResult")->text(), "CRC 偵誤值=");
  EXPECT_EQ(chinese.findChild<QComboBox*>("ComboBox_TransferInput")->itemText(0), "Octonary");
  // The English prompt is read from the fixture's language-0 form.
  EXPECT_EQ(calculator.findChild<QLabel*>("Label_CRCInput")->text(),
            "Input the value to be calculated, by hexacecimal value in series,  two digit as a "
            "number, ex: 2,3,12... input as 02030C, max 60 characters");
}

TEST(CalculatorClosing, TellsTheOpenerAndFreesItself) {
  // The QPointer becomes null once the form is deleted. Sending the posted DeferredDelete events
  // runs any pending deleteLater, so the last check shows that closing freed the form.
  QPointer<TForm_Calculator> calculator = new TForm_Calculator(0);
  QSignalSpy closed(calculator.data(), &TForm_Calculator::closed);
  calculator->show();
  calculator->close();
  EXPECT_EQ(closed.count(), 1);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(calculator.isNull());
}

}  // namespace
