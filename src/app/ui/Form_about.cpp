/*
 * Builds the fixed-size About dialog by hand from labels, a sunken separator line and an OK
 * button, each at fixed pixel coordinates and each given an object name. The captions come from
 * the shared text table for the chosen language.
 */
#include "app/ui/Form_about.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "app/app_texts.h"
#include "core/program_version.h"
#include "ui/apply_texts.h"

namespace {

// Each label is created as a child of the dialog, with an object name by which it can be found
// again.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect place) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(place);
  return label;
}

}  // namespace

// CustomizeWindowHint turns off the default decorations, leaving only a title bar with system menu
// and close button, with no minimise or maximise button, kept above other windows.
TForm_About::TForm_About(int languageIndex, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint) {
  setObjectName("Form_About");
  setFixedSize(399, 216);

  QLabel* logo = MakeLabel(this, "Label_Logo", "KORVANE", {24, 16, 351, 48});
  QFont logoFont("sans-serif");
  logoFont.setStyleHint(QFont::SansSerif);
  logoFont.setPixelSize(32);
  logoFont.setWeight(QFont::Black);
  logoFont.setItalic(true);
  logo->setFont(logoFont);
  logo->setStyleSheet("color: blue;");
  logo->setAlignment(Qt::AlignCenter);

  QLabel* title = MakeLabel(this, "Label_about", QString(), {24, 72, 351, 28});
  QFont titleFont = title->font();
  titleFont.setPixelSize(16);
  titleFont.setBold(true);
  title->setFont(titleFont);
  title->setAlignment(Qt::AlignCenter);

  // The word and the number on one line: the same height, both centred on it.
  MakeLabel(this, "Label2", QString(), {120, 112, 80, 20})
      ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Label4 shows the version text itself, on the same 20-pixel row as Label2.
  MakeLabel(this, "Label4", kProgramVersion, {212, 112, 80, 20})
      ->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  auto* bevel = new QFrame(this);
  bevel->setObjectName("Bevel1");
  bevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  bevel->setGeometry(16, 144, 367, 4);

  auto* ok = new QPushButton(this);
  ok->setObjectName("Button_OK");
  ok->setGeometry(162, 164, 75, 27);
  // As the default button, OK is pressed by Enter, and its click accepts and closes the dialog.
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  // Runs last, after every named control exists.
  ApplyControlTexts(this, kAboutBoxControlTexts, languageIndex);
}
