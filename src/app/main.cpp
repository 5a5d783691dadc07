#include <QApplication>

#include "app/ui/Form_main.h"
#include "app/ui/Form_welcomepage.h"
#include "app/ui/program_icon.h"
#include "app/ui/user_settings.h"
#include "core/program.h"
#include "tools/ui/Form_msg.h"
#include "ui/program_style.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  InstallProgramStyle();
  QApplication::setWindowIcon(ProgramIcon());
  Program program;
  UserSettings settings;

  // The language is chosen once, before any other window exists; the page offers the last choice.
  {
    TForm_WelcomePage welcome(settings.languageIndex());
    welcome.exec();
    program.LanguageIndex = welcome.LanguageIndex();
    settings.saveLanguageIndex(program.LanguageIndex);
  }

  // The program's name in the task bar, the same in both languages.
  QApplication::setApplicationName("Tavrel");

  // The main window makes the hidden About box and, 100 ms into the message loop, loads the
  // start-up environment.
  TForm_main mainWindow(program);
  mainWindow.restoreArrangement(settings);
  QObject::connect(&mainWindow, &TForm_main::programEnded, &app, [&] {
    mainWindow.keepArrangement(settings);
    QApplication::exit(0);
  });

  // Run-time messages of every window go to the message window, kept above the main window.
  MessageWindowSink messages(program, &mainWindow);
  program.setMessageSink(&messages);

  mainWindow.show();  // as restored: maximised at the first start
  const int result = QApplication::exec();
  program.setMessageSink(nullptr);
  return result;
}
