/*
 * Checks the welcome dialog: its fixed texts, which language radio button starts checked, and the
 * language index it reports once OK is pressed. Each case builds its own page, with the
 * constructor argument setting the choice made last time.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/ui/Form_welcomepage.h"

namespace {

TEST(WelcomePage, FixedTextsInEitherLanguage) {
  TForm_WelcomePage page;
  EXPECT_EQ(page.findChild<QLabel*>("Label_Welcome")->text(),
            "Welcome to Korvane communication Program");
  EXPECT_EQ(page.findChild<QLabel*>("Label1")->text(), "Version 3.1.0.0");
  EXPECT_EQ(page.findChild<QLabel*>("Label2")->text(),
            "Suggestion resolution 800 x 600, Small Font");
  EXPECT_EQ(page.findChild<QGroupBox*>("RadioGroup_Lan")->title(), "Please Select the Language");
  EXPECT_EQ(page.findChild<QRadioButton*>("RadioGroup_Lan_Item0")->text(), "&English");
  EXPECT_EQ(page.findChild<QRadioButton*>("RadioGroup_Lan_Item1")->text(), "繁體中文 (&C)");
  EXPECT_EQ(page.findChild<QPushButton*>("Button_OK")->text(), "&OK");
}

// The page opens with the previous choice checked; clicking a button or leaving it, then OK,
// yields the index of whatever is checked.
TEST(WelcomePage, OpensOnTheLastChoiceAndOkTakesTheSelectedLanguage) {
  struct Case {
    const char* name;
    int preselected;     // the language chosen last time
    const char* select;  // nothing: the page as it opens
    int languageIndex;
  };
  const Case cases[] = {
      {"first start", 0, nullptr, 0},
      {"English last time, Chinese chosen", 0, "RadioGroup_Lan_Item1", 1},
      {"English chosen again", 0, "RadioGroup_Lan_Item0", 0},
      {"Chinese last time, kept", 1, nullptr, 1},
      {"Chinese last time, English chosen", 1, "RadioGroup_Lan_Item0", 0},
  };
  for (const Case& c : cases) {
    TForm_WelcomePage page(c.preselected);
    page.show();
    const auto* chinese = page.findChild<QRadioButton*>("RadioGroup_Lan_Item1");
    // The Chinese button is checked exactly when the previous choice was 1.
    EXPECT_EQ(chinese->isChecked(), c.preselected == 1) << c.name;
    if (c.select != nullptr) page.findChild<QRadioButton*>(c.select)->click();
    page.findChild<QPushButton*>("Button_OK")->click();
    EXPECT_EQ(page.LanguageIndex(), c.languageIndex) << c.name;
    // OK closes the dialog as accepted in every case.
    EXPECT_EQ(page.result(), QDialog::Accepted) << c.name;
  }
}

// The title's text must fit the label's width and the label must be shorter than two lines, so it
// cannot wrap.
TEST(WelcomePage, TheTitleFitsOnOneLine) {
  TForm_WelcomePage page;
  page.show();
  auto* title = page.findChild<QLabel*>("Label_Welcome");
  const QFontMetrics metrics = title->fontMetrics();
  EXPECT_LE(metrics.horizontalAdvance(title->text()), title->contentsRect().width());
  EXPECT_LT(title->height(), 2 * metrics.lineSpacing());
}

TEST(WelcomePage, OnlyOkLeavesThePage) {
  TForm_WelcomePage page;
  page.show();
  auto* chinese = page.findChild<QRadioButton*>("RadioGroup_Lan_Item1");
  // The click lands 8 pixels from the left, halfway down, inside the button.
  QTest::mouseClick(chinese, Qt::LeftButton, {}, QPoint(8, chinese->height() / 2));
  // Neither Esc nor a close request may dismiss the page; only OK does, and it keeps the choice
  // made before.
  QTest::keyClick(&page, Qt::Key_Escape);
  EXPECT_TRUE(page.isVisible());
  EXPECT_FALSE(page.close());  // nor does the window manager's close
  EXPECT_TRUE(page.isVisible());
  QTest::mouseClick(page.findChild<QPushButton*>("Button_OK"), Qt::LeftButton);
  EXPECT_FALSE(page.isVisible());
  EXPECT_EQ(page.result(), QDialog::Accepted);
  EXPECT_EQ(page.LanguageIndex(), 1);
}

}  // namespace
