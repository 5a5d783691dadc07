#include "params/load_ranges.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "params/family_rows.h"

namespace {

constexpr FamilyGroups kGroupTables[] = {
    {'K', 9, {8, 17, 5, 6, 9, 16, 10, 3, 17, 4, 0, 0}},
    {'W', 11, {9, 21, 6, 9, 10, 31, 11, 8, 18, 4, 14, 4}},
    {'Q', 11, {10, 17, 4, 7, 10, 15, 10, 1, 15, 4, 6, 5}},
};

// G's number is two digits in the line and on the wire; the others reach 255.
constexpr FamilyMaxPrNumber kMaxPrNumbers[] = {
    {'G', 'G', 80, 99},
    {'X', 'X', 112, 255},
    {'x', 'X', 112, 255},
    {'J', 'J', 9, 255},
};

}  // namespace

std::span<const FamilyGroups> GroupTables() { return kGroupTables; }
std::span<const FamilyMaxPrNumber> MaxPrNumberTable() { return kMaxPrNumbers; }

LoadRanges::LoadRanges() {
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    groups_[i] = {&kGroupTables[i], kGroupTables[i].defaultGroupMaxPr};
  }
  for (std::size_t i = 0; i < std::size(kMaxPrNumbers); ++i) {
    maxPrNumbers_[i] = kMaxPrNumbers[i].defaultValue;
  }
}

const LoadRanges::Groups* LoadRanges::groups(char family) const {
  const auto it = std::find_if(groups_.begin(), groups_.end(),
                               [family](const Groups& g) { return g.row->family == family; });
  return it == groups_.end() ? nullptr : &*it;
}

LoadRanges::Groups* LoadRanges::groups(char family) {
  return const_cast<Groups*>(std::as_const(*this).groups(family));
}

int LoadRanges::lastGroup(char family) const {
  const Groups* g = groups(family);
  return g == nullptr ? -1 : g->row->lastGroup;
}

int LoadRanges::GroupMaxPr(char family, int group) const {
  const Groups* g = groups(family);
  if (g == nullptr || group < 0 || group > g->row->lastGroup) return -1;
  return g->maxima[static_cast<std::size_t>(group)];
}

bool LoadRanges::setGroupMaxPr(char family, int group, int value) {
  Groups* g = groups(family);
  if (g == nullptr || group < 0 || group > g->row->lastGroup || value < 0 ||
      value > kGroupMaxLimit) {
    return false;
  }
  g->maxima[static_cast<std::size_t>(group)] = value;
  return true;
}

int LoadRanges::AllGroupsCount(char family) const {
  const Groups* g = groups(family);
  if (g == nullptr) return 0;
  return std::accumulate(g->maxima.begin(), g->maxima.begin() + g->row->lastGroup + 1, 0,
                         [](int sum, int maximum) { return sum + maximum + 1; });
}

namespace {

const FamilyMaxPrNumber* MaxPrNumberRow(char family) {
  return FindFamilyRow(MaxPrNumberTable(), family);
}

}  // namespace

int LoadRanges::maxPrNumberSlot(char family) const {
  const FamilyMaxPrNumber* row = MaxPrNumberRow(family);
  if (row == nullptr) return -1;
  return static_cast<int>(MaxPrNumberRow(row->sharedWith) - std::begin(kMaxPrNumbers));
}

int LoadRanges::MaxPrNumber(char family) const {
  const int slot = maxPrNumberSlot(family);
  return slot < 0 ? -1 : maxPrNumbers_[static_cast<std::size_t>(slot)];
}

int LoadRanges::MaxPrNumberLimit(char family) const {
  const FamilyMaxPrNumber* row = MaxPrNumberRow(family);
  return row == nullptr ? -1 : row->maximum;
}

bool LoadRanges::setMaxPrNumber(char family, int value) {
  const int slot = maxPrNumberSlot(family);
  if (slot < 0 || value < 0 || value > MaxPrNumberLimit(family)) return false;
  maxPrNumbers_[static_cast<std::size_t>(slot)] = value;
  return true;
}
