/*
 * Keeps how far each family loads. Group families have a highest parameter index per group, and
 * numbered families have a single highest parameter number. kLoadRanges gives each family exactly
 * one of the two, with defaults and limits. LoadRanges copies the defaults into arrays indexed by
 * table slot when constructed, and its setters validate before they write. x's number is read and
 * written in X's slot through sharedWith.
 */
#include "params/load_ranges.h"

#include <numeric>

namespace {

// G's number is two digits in the line and on the wire; the others reach 255.
constexpr std::array<FamilyLoadRange, 7> kLoadRanges = {{
    {Family::K, GroupRange{9, {8, 17, 5, 6, 9, 16, 10, 3, 17, 4, 0, 0}}, std::nullopt},
    {Family::W, GroupRange{11, {9, 21, 6, 9, 10, 31, 11, 8, 18, 4, 14, 4}}, std::nullopt},
    {Family::Q, GroupRange{11, {10, 17, 4, 7, 10, 15, 10, 1, 15, 4, 6, 5}}, std::nullopt},
    {Family::G, std::nullopt, MaxPrNumberRange{Family::G, 80, 99}},
    {Family::X, std::nullopt, MaxPrNumberRange{Family::X, 112, 255}},
    {Family::x, std::nullopt, MaxPrNumberRange{Family::X, 112, 255}},
    {Family::J, std::nullopt, MaxPrNumberRange{Family::J, 9, 255}},
}};
static_assert(CoversEveryFamily(kLoadRanges));

constexpr bool EachRowHasOneReach() {
  for (const FamilyLoadRange& row : kLoadRanges) {
    // A row with both reaches or neither makes this false, and the static_assert below fails the
    // build.
    if (row.groups.has_value() == row.maxPrNumber.has_value()) return false;
  }
  return true;
}
static_assert(EachRowHasOneReach());

const FamilyLoadRange& RangeOf(Family family) { return RowOf(kLoadRanges, family); }

std::size_t SlotOf(Family family) {
  // The row's distance from the array's start is its slot; Family::G, the fourth row, is slot 3.
  return static_cast<std::size_t>(&RangeOf(family) - kLoadRanges.data());
}

bool IsGroupOf(const GroupRange& range, int group) {
  // A negative group, or one beyond the family's last group, is outside the range.
  return group >= 0 && group <= range.lastGroup;
}

}  // namespace

std::span<const FamilyLoadRange> LoadRangeTable() { return kLoadRanges; }

LoadRanges::LoadRanges() {
  for (std::size_t i = 0; i < kLoadRanges.size(); ++i) {
    // Group families take their default per-group maxima, numbered families their default number.
    if (kLoadRanges[i].groups) groupMaxima_[i] = kLoadRanges[i].groups->defaultGroupMaxPr;
    if (kLoadRanges[i].maxPrNumber) maxPrNumbers_[i] = kLoadRanges[i].maxPrNumber->defaultValue;
  }
}

bool LoadRanges::hasGroups(Family family) const { return RangeOf(family).groups.has_value(); }

std::optional<int> LoadRanges::lastGroup(Family family) const {
  const std::optional<GroupRange>& groups = RangeOf(family).groups;
  if (!groups) return std::nullopt;
  return groups->lastGroup;
}

std::optional<int> LoadRanges::GroupMaxPr(Family family, int group) const {
  const std::optional<GroupRange>& groups = RangeOf(family).groups;
  if (!groups || !IsGroupOf(*groups, group)) return std::nullopt;
  return groupMaxima_[SlotOf(family)][static_cast<std::size_t>(group)];
}

bool LoadRanges::setGroupMaxPr(Family family, int group, int value) {
  const std::optional<GroupRange>& groups = RangeOf(family).groups;
  // A value outside 0 to kGroupMaxLimit, or a group the family lacks, is refused and nothing
  // changes.
  if (!groups || !IsGroupOf(*groups, group) || value < 0 || value > kGroupMaxLimit) return false;
  groupMaxima_[SlotOf(family)][static_cast<std::size_t>(group)] = value;
  return true;
}

int LoadRanges::AllGroupsCount(Family family) const {
  const std::optional<GroupRange>& groups = RangeOf(family).groups;
  if (!groups) return 0;
  const std::array<int, kGroupCount>& maxima = groupMaxima_[SlotOf(family)];
  // Each group holds maximum + 1 parameters because indexes start at 0: maxima 8 and 17 give 9 +
  // 18 = 27.
  return std::accumulate(maxima.begin(), maxima.begin() + groups->lastGroup + 1, 0,
                         [](int sum, int maximum) { return sum + maximum + 1; });
}

std::optional<int> LoadRanges::MaxPrNumber(Family family) const {
  const std::optional<MaxPrNumberRange>& range = RangeOf(family).maxPrNumber;
  if (!range) return std::nullopt;
  // Read through sharedWith, so x and X report the same number.
  return maxPrNumbers_[SlotOf(range->sharedWith)];
}

std::optional<int> LoadRanges::MaxPrNumberLimit(Family family) const {
  const std::optional<MaxPrNumberRange>& range = RangeOf(family).maxPrNumber;
  if (!range) return std::nullopt;
  // The fixed ceiling from the table, not the current setting.
  return range->maximum;
}

bool LoadRanges::setMaxPrNumber(Family family, int value) {
  const std::optional<MaxPrNumberRange>& range = RangeOf(family).maxPrNumber;
  if (!range || value < 0 || value > range->maximum) return false;
  // Writing for x changes X's number as well.
  maxPrNumbers_[SlotOf(range->sharedWith)] = value;
  return true;
}
