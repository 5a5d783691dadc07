/*
 * Looks up family K factory defaults in a fixed 10 by 36 table and answers 0 for any position
 * outside it.
 */
#include "params/default_values.h"

#include <array>

namespace {

constexpr std::size_t kGroups = 10;
constexpr std::size_t kIndexes = 36;

// DefaultValueTable: the values the default maximum numbers reach; further indexes hold 0.
constexpr std::array<std::array<std::int32_t, kIndexes>, kGroups> kDefaultValueTable = {{
    {4, 420, 0, 0, 0, 100, 0, 0, 0},
    {6000, 6000, 22000, 100, 1200, 100, 1200, 100, 0, 1000, 1000, 1000, 1000, 1000, 600, 0, 0, 0},
    {0, 0, 0, 10, 0, 0},
    {0, 100, 100, 0, 0, 1, 8},
    {0, 0, 100, 0, 1, 6, 7, 8, 9, 0},
    {},
    {1, 170, 170, 0, 150, 10, 2, 60, 0, 0, 0},
    {85, 50, 3, 0},
    {0, 0, 0, 0, 0, 200, 50, 150, 0, 0, 0, 0, 0, 0, 0, 2, 380, 0},
    {1, 1, 0, 0, 0},
}};

}  // namespace

std::int32_t DefaultValue(std::uint32_t group, std::uint32_t index) {
  // Bounds are checked before indexing, so group 10 or index 36 give 0. Rows shorter than 36 are
  // zero-filled, so group 5 gives 0 at every index.
  if (group >= kGroups || index >= kIndexes) return 0;
  return kDefaultValueTable[group][index];
}
