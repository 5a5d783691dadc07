// tavrel_icon_files DIR SIZE...: writes the program's icon as DIR/<size>x<size>/apps/tavrel.png
// for the desktop's icon theme, drawn by the code that draws it on the windows.
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QString>
#include <cstdio>

#include "app/ui/program_icon.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStringList args = QGuiApplication::arguments();
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: tavrel_icon_files DIR SIZE...\n");
    return 2;
  }
  for (const QString& sizeText : args.mid(2)) {
    bool ok = false;
    const int size = sizeText.toInt(&ok);
    const QString folder = QString("%1/%2x%2/apps").arg(args[1]).arg(size);
    if (!ok || size <= 0 || !QDir().mkpath(folder) ||
        !ProgramIconPixmap(size).save(folder + "/tavrel.png", "PNG")) {
      std::fprintf(stderr, "tavrel_icon_files: cannot write %s/tavrel.png\n", qPrintable(folder));
      return 1;
    }
  }
  return 0;
}
