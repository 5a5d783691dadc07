/*
 * Builds a frameless dialog of fixed size: a raised panel holding centred title, version and
 * resolution labels, a two-button language group and a centred OK button. The title font shrinks
 * until the title fits the width left inside the bevel and margins. OK stores the checked language
 * as an index and accepts; the header's empty reject makes OK the only way out.
 */
#include "app/ui/Form_welcomepage.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/program_version.h"

namespace {

constexpr int kPageWidth = 550;
constexpr int kBevel = 3;
constexpr int kMargin = 24;

// The title on one line: a 24-pixel italic serif, Times-like where there is one; a wider serif
// is made smaller until the title fits.
QFont TitleFont(const QString& title, int room) {
  QFont font("Liberation Serif");
  font.setStyleHint(QFont::Serif);
  font.setPixelSize(24);
  font.setItalic(true);
  // Shrinks one pixel at a time and stops at 12 px even if the title is still too wide. For
  // example, a title 520 px wide at 24 px against 496 px of room steps down until it is at most
  // 496.
  while (QFontMetrics(font).horizontalAdvance(title) > room && font.pixelSize() > 12) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  return font;
}

// Centred label added to the layout; the object name lets tests find it.
QLabel* AddLabel(QWidget* parent, QVBoxLayout* layout, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignCenter);
  layout->addWidget(label);
  return label;
}

}  // namespace

TForm_WelcomePage::TForm_WelcomePage(int preselected, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName("Form_WelcomePage");
  setFixedSize(kPageWidth, 348);

  auto* panel = new QFrame(this);
  panel->setObjectName("Panel1");
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(kBevel);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(panel);

  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  layout->setSpacing(12);

  QLabel* welcome =
      AddLabel(panel, layout, "Label_Welcome", "Welcome to Korvane communication Program");
  // The room is 550 − 2 × (3 + 24) = 496 px: the bevel and the layout margin on each side.
  welcome->setFont(TitleFont(welcome->text(), kPageWidth - 2 * (kBevel + kMargin)));
  AddLabel(panel, layout, "Label1", QString("Version ") + kProgramVersion);
  AddLabel(panel, layout, "Label2", "Suggestion resolution 800 x 600, Small Font");

  auto* languages = new QGroupBox("Please Select the Language", panel);
  languages->setObjectName("RadioGroup_Lan");
  auto* choices = new QVBoxLayout(languages);
  english_ = new QRadioButton("&English", languages);
  english_->setObjectName("RadioGroup_Lan_Item0");
  chinese_ = new QRadioButton(QString::fromUtf8("繁體中文 (&C)"), languages);
  chinese_->setObjectName("RadioGroup_Lan_Item1");
  choices->addWidget(english_);
  choices->addWidget(chinese_);
  (preselected == 1 ? chinese_ : english_)->setChecked(true);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(languages, 2);
  row->addStretch();
  layout->addLayout(row);

  auto* ok = new QPushButton("&OK", panel);
  ok->setObjectName("Button_OK");
  ok->setDefault(true);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch();
  buttonRow->addWidget(ok);
  buttonRow->addStretch();
  layout->addLayout(buttonRow);
  connect(ok, &QPushButton::clicked, this, &TForm_WelcomePage::Button_OKClick);
}

void TForm_WelcomePage::Button_OKClick() {
  // The only place the index is set, so it stays 0 unless OK is pressed with Chinese checked.
  languageIndex_ = chinese_->isChecked() ? 1 : 0;
  accept();
}
