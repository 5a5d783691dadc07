/*
 * Builds a drive's backup file name from its family letter and address, and joins it to a folder
 * path with one slash.
 */
#include "line/drive_files.h"

#include "core/hex_text.h"

std::string DriveFileName(Family family, std::int32_t address) {
  return std::string(1, LetterOf(family)) + "-" +
         NumberToText(static_cast<std::uint32_t>(address), 10, 3) + ".kda";
}

std::string DriveFilePath(const std::string& folder, Family family, std::int32_t address) {
  // An empty folder gives the bare file name.
  if (folder.empty()) return DriveFileName(family, address);
  return folder + (folder.back() == '/' ? "" : "/") + DriveFileName(family, address);
}
