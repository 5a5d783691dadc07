/*
 * Finds the manual file, swaps its picture names for the chosen language, and builds the anchors
 * that links to its headings use.
 */
#include "app/manual_location.h"

#include <cctype>
#include <filesystem>

namespace {

// Where the package puts the manual, from the folder of the installed program.
constexpr const char* kInstalledManual = "../share/tavrel/manual/manual.md";

bool IsFile(const std::filesystem::path& path) {
  std::error_code error;
  // The error_code overload returns false for a missing or unreadable path instead of throwing.
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::optional<std::string> FindManual(const std::string& programDir,
                                      const std::string& sourceDocsDir) {
  if (!programDir.empty()) {
    const std::filesystem::path installed = std::filesystem::path(programDir) / kInstalledManual;
    // The installed copy wins over the source tree, and lexically_normal folds the "dir/.." step
    // so the returned path is plain.
    if (IsFile(installed)) return installed.lexically_normal().string();
  }
  if (!sourceDocsDir.empty()) {
    const std::filesystem::path source = std::filesystem::path(sourceDocsDir) / "manual.md";
    if (IsFile(source)) return source.lexically_normal().string();
  }
  return std::nullopt;
}

std::string ManualInLanguage(std::string markdown, int languageIndex) {
  // Only language index 1 rewrites the text; any other index returns it unchanged.
  if (languageIndex != 1) return markdown;
  const std::string english = "-en.png";
  for (std::size_t at = markdown.find(english); at != std::string::npos;
       at = markdown.find(english, at + english.size())) {
    markdown.replace(at, english.size(), "-zh.png");
  }
  return markdown;
}

std::string HeadingAnchor(std::string_view heading) {
  std::string anchor;
  for (const char c : heading) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up are kept, so multi-byte UTF-8 letters stay in the anchor.
    if (std::isalnum(byte) != 0 || c == '-' || c == '_' || byte >= 0x80) {
      anchor += static_cast<char>(std::tolower(byte));
    } else if (c == ' ') {
      anchor += '-';
    }
  }
  return anchor;
}
