#pragma once

#include <cstdint>
#include <string>

#include "core/family.h"

// Where the backup of each drive of a line lives in a folder: the family's letter and the slave
// address in three digits, "W-007.kda", so a folder holds one line's drives side by side.
std::string DriveFileName(Family family, std::int32_t address);
std::string DriveFilePath(const std::string& folder, Family family, std::int32_t address);
