#pragma once

#include <array>
#include <cstdint>

#include "core/family.h"

// The settings of one parameter manager window that decide what a load reads: the group maxima of
// the families with groups (each family its own table), the maximum parameter number of the
// others (X and x share one), and the values of the current family copied into use.
struct GroupMaxTable {
  int lastGroup;
  std::array<int, 12> maxPr;  // highest index loaded in each group

  // Parameters in groups 0 to the last: the sum of (maximum + 1).
  int allGroupsCount() const;
};

struct PrManagerSettings {
  static constexpr int kGroupCount = 12;

  std::uint32_t SlaveAddress = 1;
  std::int32_t TimeoutInterval = 5;  // ticks of 100 ms
  Family FamilyCode = Family::K;
  ModbusMode CommMode = ModbusMode::Ascii;
  std::uint32_t WriteData = 0;
  std::array<bool, kGroupCount> GroupTicked{};
  bool AllGroups = false;

  // Per family: K, W, Q and G, X/x, J.
  std::array<GroupMaxTable, 3> groupTables{{
      {9, {8, 17, 5, 6, 9, 16, 10, 3, 17, 4, 0, 0}},
      {11, {9, 21, 6, 9, 10, 31, 11, 8, 18, 4, 14, 4}},
      {11, {10, 17, 4, 7, 10, 15, 10, 1, 15, 4, 6, 5}},
  }};
  std::array<int, 3> maxPrNumbers{80, 112, 9};

  // In use: the current family's values, copied by the window's family layout.
  std::array<int, kGroupCount> GroupMaxPr{};
  int LastGroup = 0;
  int AllGroupsCount = 0;
  int MaxPrNumber = 0;

  // Copies the current family's maxima into use.
  void useFamilyMaxima();
};
