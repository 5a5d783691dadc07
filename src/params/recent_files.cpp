/*
 * Keeps the recent-file list newest first, without duplicates and capped at kRecentFileCount, and
 * filters it to the paths the predicate accepts.
 */
#include "params/recent_files.h"

#include <algorithm>

std::vector<std::string> WithRecentFile(std::vector<std::string> recent, const std::string& path) {
  // Re-adding a listed path moves it to the front; adding a ninth path drops the oldest.
  recent.erase(std::remove(recent.begin(), recent.end(), path), recent.end());
  recent.insert(recent.begin(), path);
  if (recent.size() > kRecentFileCount) recent.resize(kRecentFileCount);
  return recent;
}

std::vector<std::string> ExistingRecentFiles(
    const std::vector<std::string>& recent, const std::function<bool(const std::string&)>& exists) {
  std::vector<std::string> kept;
  for (const std::string& path : recent) {
    if (kept.size() < kRecentFileCount && exists(path)) kept.push_back(path);
  }
  return kept;
}
