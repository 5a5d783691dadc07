#pragma once

#include <functional>
#include <string>
#include <vector>

// The parameter files last opened or saved, newest first: at most kRecentFileCount, each once,
// and those no longer there left out when the list is read.
inline constexpr std::size_t kRecentFileCount = 8;

// `path` put first; an older mention of it goes.
std::vector<std::string> WithRecentFile(std::vector<std::string> recent, const std::string& path);
// The paths for which `exists` holds, at most kRecentFileCount.
std::vector<std::string> ExistingRecentFiles(const std::vector<std::string>& recent,
                                             const std::function<bool(const std::string&)>& exists);
