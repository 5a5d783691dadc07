#include "params/ui/prmanager_layout.h"

#include <iterator>

namespace {

constexpr PrManagerFamilyLayout kLayouts[] = {
    // family, groups, max no., 10+11, addresses, byte, width, H, start
    {'K', 0, -1, false, true, true, 4, true, "0003"},
    {'W', 1, -1, true, true, false, 4, true, "0003"},
    {'Q', 2, -1, true, false, false, 4, true, "0003"},
    {'G', -1, 0, false, false, false, 2, false, "00"},
    {'X', -1, 1, false, false, false, 2, true, "00"},
    {'x', -1, 1, false, true, false, 4, true, "0003"},
    {'J', -1, 2, false, true, false, 4, true, "0003"},
};

}  // namespace

const PrManagerFamilyLayout& PrManagerLayoutOf(char familyCode) {
  for (const PrManagerFamilyLayout& row : kLayouts) {
    if (row.family == familyCode) return row;
  }
  return kLayouts[0];
}
