#pragma once

#include "core/family.h"

// What the parameter manager window offers for a family beyond what the core's tables tell
// (group tables, entry layouts, the Write Address field): whether arbitrary addresses may be read
// a byte at a time (function 04, CheckBox_Byte).
struct PrManagerFamilyLayout {
  Family family;
  bool byteBox;
};

const PrManagerFamilyLayout& PrManagerLayoutOf(Family family);
