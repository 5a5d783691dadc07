#include <gtest/gtest.h>

#include <QApplication>

#include "ui/program_style.h"

// Windows are tested on the offscreen platform: no display is needed. They are drawn in the
// program's style, as the program draws them.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  InstallProgramStyle();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
