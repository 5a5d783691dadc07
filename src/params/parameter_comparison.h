#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/text.h"
#include "params/parameter_set_diff.h"

// The parameter list set against something else: the drive's values of its lines, another
// parameter file, or the default values its lines carry. Each line of the list gets a mark, and
// the other side's entries the list lacks follow. A comparison is shown beside the list; it is
// never part of the list or of its file.
enum class ComparedWith { Drive, File, Defaults };

struct Comparison {
  ComparedWith with = ComparedWith::Drive;
  std::string otherName;  // the other file's path; empty for the drive and the defaults
  std::vector<ComparedEntry> entries;

  // The entry of the list's line at `position`, or null for a line beyond the comparison.
  const ComparedEntry* ofLine(std::size_t position) const;
};

struct CompareCounts {
  int differ = 0;
  int same = 0;
  int onlyInList = 0;
  int onlyInOther = 0;
  int notRead = 0;

  bool operator==(const CompareCounts&) const = default;
};

// The list against the drive: `read` holds per list line what the drive answered for it, none
// for a line it did not answer (not read) or did not take part (a line of another family, only
// in the list).
Comparison CompareWithDrive(const std::vector<std::string>& list,
                            const std::vector<std::optional<std::string>>& read,
                            const std::vector<bool>& asked);
Comparison CompareWithFile(const std::vector<std::string>& list,
                           const std::vector<std::string>& other, std::string otherName);
// Lines without a default value (no drive fields, addresses, direction, frequency) are only in
// the list.
Comparison CompareWithDefaults(const std::vector<std::string>& list);

CompareCounts CountMarks(const Comparison& comparison);
// "5 differ · 152 same · 0 only in the file"; only in the list and not read when there are any.
std::string CountsText(const Comparison& comparison, int languageIndex);
// The mark in words ("differs") and as a sign that needs no colour ("≠").
const char* MarkText(CompareMark mark, int languageIndex);
const char* MarkSign(CompareMark mark);
// What the other side is called in a heading: "Drive", "File", "Default".
const char* OtherSideText(ComparedWith with, int languageIndex);

namespace CompareTexts {
inline constexpr Text kSame = {"same", "相同"};
inline constexpr Text kDiffers = {"differs", "不同"};
inline constexpr Text kOnlyInList = {"only in the list", "僅在清單中"};
inline constexpr Text kOnlyInFile = {"only in the file", "僅在檔案中"};
inline constexpr Text kNotRead = {"not read", "未讀取"};
inline constexpr Text kCounts = {"%1 differ · %2 same · %3 only in the file",
                                 "%1 項不同 · %2 項相同 · %3 項僅在檔案中"};
inline constexpr Text kCountsOnlyInList = {" · %1 only in the list", " · %1 項僅在清單中"};
inline constexpr Text kCountsNotRead = {" · %1 not read", " · %1 項未讀取"};
inline constexpr Text kDrive = {"Drive", "驅動器"};
inline constexpr Text kFile = {"File", "檔案"};
inline constexpr Text kDefault = {"Default", "預設值"};
}  // namespace CompareTexts
