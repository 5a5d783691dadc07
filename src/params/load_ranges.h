#pragma once

#include <array>
#include <cstdint>
#include <span>

// How far a parameter load reaches, kept per family: the highest index of each group for the
// families with groups (K, W, Q) and the highest parameter number for the others (G; X and x
// share one; J). Two-digit fields cannot hold more than 99, so group maxima and G's number stop
// there.
constexpr int kGroupCount = 12;

struct FamilyGroups {
  char family;
  int lastGroup;
  std::array<int, kGroupCount> defaultGroupMaxPr;  // groups past the last one are unused
};

struct FamilyMaxPrNumber {
  char family;
  char sharedWith;  // the family whose value this one uses (X and x share one)
  int defaultValue;
  int maximum;
};

std::span<const FamilyGroups> GroupTables();
std::span<const FamilyMaxPrNumber> MaxPrNumberTable();

class LoadRanges {
 public:
  static constexpr int kGroupMaxLimit = 99;

  LoadRanges();

  bool hasGroups(char family) const { return groups(family) != nullptr; }
  int lastGroup(char family) const;  // -1 for families without groups
  int GroupMaxPr(char family, int group) const;
  // False, and nothing changed, for a family without groups, a group past its last one or a
  // value outside 0..99.
  bool setGroupMaxPr(char family, int group, int value);
  // The sum of GroupMaxPr + 1 over all groups of the family.
  int AllGroupsCount(char family) const;

  int MaxPrNumber(char family) const;  // -1 for families with groups
  int MaxPrNumberLimit(char family) const;
  bool setMaxPrNumber(char family, int value);

 private:
  struct Groups {
    const FamilyGroups* row;
    std::array<int, kGroupCount> maxima;
  };
  const Groups* groups(char family) const;
  Groups* groups(char family);
  // Index into maxPrNumbers_ of the family's value (X and x share one), or -1.
  int maxPrNumberSlot(char family) const;

  std::array<Groups, 3> groups_;
  std::array<int, 4> maxPrNumbers_{};
};
