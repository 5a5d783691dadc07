/*
 * Checks the About box: its texts and fixed size in both languages, that the word Version is drawn
 * on the same line as the number, and that the Help menu's About entry shows one box modally and
 * reuses it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/ui/Form_about.h"
#include "app/ui/Form_main.h"
#include "core/program.h"

namespace {

TEST(AboutBox, TextsInBothLanguages) {
  struct Case {
    int lang;
    const char *caption, *title, *version, *ok;
  };
  // Language 0 gives the English texts and 1 the Chinese ones; the version number and the box size
  // are the same in both.
  const Case cases[] = {
      {0, "About...", "Korvane Communication Program", "Version", "&OK"},
      {1, "關於...", "Korvane通訊程式", "版本", "確認(&O)"},
  };
  for (const Case& c : cases) {
    TForm_About about(c.lang);
    EXPECT_EQ(about.objectName(), "Form_About");
    EXPECT_EQ(about.windowTitle(), QString::fromUtf8(c.caption));
    EXPECT_EQ(about.findChild<QLabel*>("Label_about")->text(), QString::fromUtf8(c.title));
    EXPECT_EQ(about.findChild<QLabel*>("Label2")->text(), QString::fromUtf8(c.version));
    EXPECT_EQ(about.findChild<QLabel*>("Label4")->text(), "3.1.0.0");
    EXPECT_EQ(about.findChild<QPushButton*>("Button_OK")->text(), QString::fromUtf8(c.ok));
    EXPECT_EQ(about.size(), QSize(399, 216));
  }
}

// The lowest row of the label's text as drawn in the box: where the text sits on its line.
int InkBottom(const QImage& box, const QLabel* label) {
  const QRect place = label->geometry();
  // Any pixel that differs from the label's top-left pixel counts as ink. The scan runs from the
  // bottom row upward, so the first hit is the lowest inked row; -1 means the label drew nothing.
  const QRgb background = box.pixel(place.topLeft());
  for (int y = place.bottom(); y >= place.top(); --y) {
    for (int x = place.left(); x <= place.right(); ++x) {
      if (box.pixel(x, y) != background) return y;
    }
  }
  return -1;
}

TEST(AboutBox, TheWordVersionSitsOnTheLineOfTheNumber) {
  for (int lang : {0, 1}) {
    TForm_About about(lang);
    about.show();
    const QImage image = about.grab().toImage();
    const int word = InkBottom(image, about.findChild<QLabel*>("Label2"));
    const int number = InkBottom(image, about.findChild<QLabel*>("Label4"));
    ASSERT_GE(word, 0);
    // One pixel of difference is allowed either way: a word ending at row 120 and a number ending
    // at row 121 still pass.
    EXPECT_NEAR(word, number, 1) << "language " << lang;
  }
}

TEST(AboutBox, ShownModallyFromTheHelpMenuAndReused) {
  Program program;
  TForm_main window(program);
  QList<QWidget*> shown;
  for (int i = 0; i < 2; ++i) {
    // The single-shot timer is queued before trigger() and fires inside the modal event loop that
    // the About entry starts. It records the modal widget and clicks OK so that trigger() returns.
    QTimer::singleShot(0, [&shown] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr) return;
      shown << modal;
      if (auto* ok = modal->findChild<QPushButton*>("Button_OK")) ok->click();
    });
    window.findChild<QAction*>("MenuItem_About")->trigger();
  }
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown[0]->objectName(), "Form_About");
  // The same widget on both rounds shows that the box is kept and reused; after OK it is hidden.
  EXPECT_EQ(shown[0], shown[1]);
  EXPECT_FALSE(shown[0]->isVisible());
}

}  // namespace
