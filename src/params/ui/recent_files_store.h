#pragma once

#include <QString>
#include <string>
#include <vector>

// Where the parameter files last opened or saved are remembered, per user (the toolkit's
// settings store), or in a given file for tests.
class RecentFilesStore {
 public:
  RecentFilesStore() = default;
  explicit RecentFilesStore(QString iniFile) : iniFile_(std::move(iniFile)) {}

  // Newest first, those no longer there left out.
  std::vector<std::string> files() const;
  void remember(const std::string& path);

 private:
  QString iniFile_;
};

RecentFilesStore& UserRecentFilesStore();
