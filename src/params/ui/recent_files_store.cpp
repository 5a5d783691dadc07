/*
 * Keeps the list of recent parameter files under one key of an INI settings store. A new store is
 * opened on each call, either the given file or the per-user store. Reading drops any path that is
 * no longer a regular file, and remembering writes back that filtered list with the new path
 * added.
 */
#include "params/ui/recent_files_store.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <memory>

#include "params/recent_files.h"

namespace {

constexpr char kKey[] = "parameterManager/recentFiles";

std::unique_ptr<QSettings> OpenStore(const QString& iniFile) {
  // An empty file name selects the per-user INI store under the fixed organisation and application
  // names; a given file is what tests use.
  if (!iniFile.isEmpty()) return std::make_unique<QSettings>(iniFile, QSettings::IniFormat);
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "tavrel",
                                     "program");
}

std::vector<std::string> Stored(const QSettings& store) {
  std::vector<std::string> paths;
  // A missing key reads as an empty list, so a new user starts with no recent files.
  for (const QString& path : store.value(kKey).toStringList()) paths.push_back(path.toStdString());
  return paths;
}

}  // namespace

std::vector<std::string> RecentFilesStore::files() const {
  // The list is re-read and checked on disk each time it is asked for, so files deleted since the
  // last call drop out.
  return ExistingRecentFiles(Stored(*OpenStore(iniFile_)), [](const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).isFile();
  });
}

void RecentFilesStore::remember(const std::string& path) {
  const std::unique_ptr<QSettings> store = OpenStore(iniFile_);
  QStringList paths;
  // The filtered list is what gets stored, so paths that have vanished are removed from the store
  // the next time a file is remembered.
  for (const std::string& kept : WithRecentFile(files(), path)) {
    paths << QString::fromStdString(kept);
  }
  store->setValue(kKey, paths);
}

RecentFilesStore& UserRecentFilesStore() {
  // A function-local static, created on the first call and shared by every caller afterwards.
  static RecentFilesStore store;
  return store;
}
