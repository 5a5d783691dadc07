#include <QApplication>

#include "app/ui/program_icon.h"
#include "screenshots.h"
#include "ui/program_style.h"

// tavrel_screenshots [FOLDER]: renders every window in both languages on the offscreen platform.
int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  InstallProgramStyle();
  QApplication::setWindowIcon(ProgramIcon());
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString("screenshots");
  return RenderAllScreenshots(folder) == 0 ? 0 : 1;
}
