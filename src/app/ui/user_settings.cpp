/*
 * Keeps per-user choices in an INI store that is opened afresh on every call. The store is either
 * the file given or the toolkit's user-scope store. Nothing is cached, so each read sees the file
 * as it stands then.
 */
#include "app/ui/user_settings.h"

#include <QSettings>
#include <memory>

namespace {

constexpr char kLanguageKey[] = "welcome/language";
constexpr char kGeometryKey[] = "mainWindow/geometry";
constexpr char kStateKey[] = "mainWindow/state";

std::unique_ptr<QSettings> OpenStore(const QString& iniFile) {
  // The default constructor leaves iniFile_ empty, so it falls through to the user-scope store.
  if (!iniFile.isEmpty()) return std::make_unique<QSettings>(iniFile, QSettings::IniFormat);
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "tavrel",
                                     "program");
}

}  // namespace

UserSettings::UserSettings() = default;

UserSettings::UserSettings(QString iniFile) : iniFile_(std::move(iniFile)) {}

int UserSettings::languageIndex() const {
  // Anything but a saved 1 is English, as the welcome page starts.
  return OpenStore(iniFile_)->value(kLanguageKey).toInt() == 1 ? 1 : 0;
}

void UserSettings::saveLanguageIndex(int languageIndex) {
  // Any value other than 1 is saved as 0; for example, 2 becomes English.
  OpenStore(iniFile_)->setValue(kLanguageKey, languageIndex == 1 ? 1 : 0);
}

QByteArray UserSettings::mainWindowGeometry() const {
  return OpenStore(iniFile_)->value(kGeometryKey).toByteArray();
}

QByteArray UserSettings::mainWindowState() const {
  return OpenStore(iniFile_)->value(kStateKey).toByteArray();
}

void UserSettings::saveMainWindow(const QByteArray& geometry, const QByteArray& state) {
  // One store serves both keys, so geometry and state go into the same file together.
  const std::unique_ptr<QSettings> store = OpenStore(iniFile_);
  store->setValue(kGeometryKey, geometry);
  store->setValue(kStateKey, state);
}
