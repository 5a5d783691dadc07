#pragma once

#include <cstdint>
#include <string>

#include "core/family.h"

// Builders of list lines, one per entry kind, in the layouts of EntryLayoutTable: every number
// with its full width, zero-filled, hexadecimal digits in upper case. The loading engine makes its
// entries with these.

// What a family K drive reports beside a parameter's content.
struct DriveFields {
  std::uint32_t defaultValue = 0;
  std::uint32_t maximum = 0;
  std::uint32_t minimum = 0;
  std::uint32_t attribute = 0;
};

// Families with groups number by group and index, the others by the number (in `index`).
// Family K lines also carry `drive`; the others ignore it.
std::string ParameterLine(Family family, std::uint32_t group, std::uint32_t index,
                          std::uint32_t content, const DriveFields& drive = {});

// "K: Ad.21-01H, C00000".
std::string AddressLine(Family family, std::uint32_t address, std::uint32_t content);
// "K: Dir=FWD", "K: Dir=REV".
std::string DirectionLine(Family family, bool forward);
// "K: Freq=C06000".
std::string FrequencyLine(Family family, std::uint32_t value);

// Five decimal digits, the width of every value in a line.
std::string FiveDigits(std::uint32_t value);
