#pragma once

#include <QByteArray>
#include <QString>

// What the program keeps per user between runs, in the toolkit's settings store beside the port
// mapping (~/.config/tavrel/program.ini): the language chosen last on the welcome page and the main
// window's geometry and state. Each call reads or writes the file.
class UserSettings {
 public:
  UserSettings();                          // the user's store
  explicit UserSettings(QString iniFile);  // a store of its own, for tests

  // 0 English or 1 Traditional Chinese; 0 before the first choice.
  int languageIndex() const;
  void saveLanguageIndex(int languageIndex);

  // As the toolkit's saveGeometry and saveState make them; empty before the first save.
  QByteArray mainWindowGeometry() const;
  QByteArray mainWindowState() const;
  void saveMainWindow(const QByteArray& geometry, const QByteArray& state);

 private:
  QString iniFile_;  // empty: the user's store
};
