#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What writing one list line does: the progress line it adds, the request it sends (none for a
// skipped or refused line), whether its position is recorded for the write after the list, and
// whether the request gives the parameter a temporary value (a fixed-first parameter's first
// write), which the drive keeps until the second pass writes its own.
struct WritePlan {
  std::string progressLine;
  std::string request;
  bool record = false;
  bool temporary = false;
};

// The line belongs to the window's family. In the first pass fixed-first parameters get their
// fixed value and every restricted parameter is recorded; in the second pass each gets its own
// value. Family K skips read-only and password parameters and Pr.00-00. A line whose fields
// cannot be read, or whose content the request cannot carry, is refused with its own line.
WritePlan PlanWrite(const std::string& line, std::uint32_t slave, bool firstPass,
                    int languageIndex);

// Why a write skips the line whatever its content holds (family K's read-only and password
// parameters, fields other than the content that cannot be read): the write's progress line.
// Nothing when some content makes the line writable.
std::optional<std::string> UnwritableReason(const std::string& line, int languageIndex);
