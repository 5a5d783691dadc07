// Pictures of the status monitor with each command panel, in both languages, showing the values
// of a drive that is starting up.

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include "app/program.h"
#include "drive_answers.h"
#include "monitor/Form_statemonitor.h"
#include "support/fake_serial_port.h"

namespace {

// One picture per entry. setting is the string given to SetCommSetting, and name goes into the
// file name. For example, the K shot in English is saved as statemonitor_standard_en.png.
struct Shot {
  const char* setting;
  const char* name;
  Bytes answer;  // the answer to the first status request
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Pictures go to the directory named by the first argument, or to the current directory when
  // none is given.
  const QDir directory(argc > 1 ? argv[1] : ".");
  const Shot shots[] = {
      {"K-Type,COM1,9600,7,N,2 ASCII", "standard",
       AsciiFrame(StatusRegisters({0, 0x0009, 6000, 1234, 52, 3105, 2200, 3, 1, 25, 7}, 11))},
      {"G-Type,COM1,4800,8,O,1 RTU", "family_g",
       Chars("R\x03\x01"
             "010"
             "0"
             "0600")},
      {"X-Type,COM2,19200,7,E,1 ASCII", "family_xq",
       XQFrame("\x02"
               "0109"
               "00"
               "1A"
               "1770"
               "04D2"
               "0034"
               "0C21"
               "0898"
               "03"
               "0019"
               "0007"
               "\x03")},
  };
  int failures = 0;
  for (int language : {0, 1}) {
    for (const Shot& shot : shots) {
      Program program;
      program.LanguageIndex = language;
      auto port = std::make_unique<FakeSerialPort>();
      FakeSerialPort* line = port.get();
      TForm_StateMonitor window(program, std::move(port));
      window.SetCommSetting(shot.setting);
      window.engine().start();
      window.show();
      for (int tick = 0; tick < 6; ++tick) {
        window.Timer1Timer();
        // The answer is queued only after the first tick has sent the first status request, as the
        // window tests show a tick writing one request. The remaining five ticks let the window
        // take the answer in and refresh.
        if (tick == 0) line->arrive(shot.answer);
      }
      // Pending paint and layout events run here so that grab() copies the finished window.
      app.processEvents();
      const QString file = directory.filePath(
          QString("statemonitor_%1_%2.png").arg(shot.name, language == 0 ? "en" : "zh"));
      if (!window.grab().save(file)) ++failures;
    }
  }
  // The exit status is 1 when any of the six pictures (three shots in two languages) failed to
  // save.
  return failures == 0 ? 0 : 1;
}
