#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "core/family.h"

// How far a parameter load reaches, kept per family: the highest index of each group for the
// families with groups (K, W, Q) and the highest parameter number for the others (G; X and x
// share one; J). Two-digit fields cannot hold more than 99, so group maxima and G's number stop
// there.
constexpr int kGroupCount = 12;

struct GroupRange {
  int lastGroup;
  std::array<int, kGroupCount> defaultGroupMaxPr;  // groups past the last one are unused
};

struct MaxPrNumberRange {
  Family sharedWith;  // the family whose value this one uses (X and x share one)
  int defaultValue;
  int maximum;
};

// Each family's row has exactly one of the two.
struct FamilyLoadRange {
  Family family;
  std::optional<GroupRange> groups;
  std::optional<MaxPrNumberRange> maxPrNumber;
};

std::span<const FamilyLoadRange> LoadRangeTable();

class LoadRanges {
 public:
  static constexpr int kGroupMaxLimit = 99;

  LoadRanges();

  bool hasGroups(Family family) const;
  std::optional<int> lastGroup(Family family) const;  // none for families without groups
  std::optional<int> GroupMaxPr(Family family, int group) const;
  // False, and nothing changed, for a family without groups, a group past its last one or a
  // value outside 0..99.
  bool setGroupMaxPr(Family family, int group, int value);
  // The sum of GroupMaxPr + 1 over all groups of the family (0 without groups).
  int AllGroupsCount(Family family) const;

  std::optional<int> MaxPrNumber(Family family) const;  // none for families with groups
  std::optional<int> MaxPrNumberLimit(Family family) const;
  bool setMaxPrNumber(Family family, int value);

 private:
  // Both kept by the position of the family's row; a shared maximum under its owner's row.
  std::array<std::array<int, kGroupCount>, kAllFamilies.size()> groupMaxima_{};
  std::array<int, kAllFamilies.size()> maxPrNumbers_{};
};
