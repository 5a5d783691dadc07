#pragma once

#include <cstddef>
#include <vector>

// One menu of the merged menu bar: the index of a main window menu or of a child window menu.
struct MergedMenu {
  enum class Owner { Main, Child };
  Owner owner;
  std::size_t index;

  bool operator==(const MergedMenu&) const = default;
};

// The menu bar while a child window is active, from the group indexes of the main window's menus
// and of the child's menus, each in their own order. A child menu whose group index equals that of
// main menus takes their place (all of them); every other child menu goes after the menus with a
// group index up to its own and before the first with a higher one. Child menus of one group keep
// their order.
std::vector<MergedMenu> MergeMenuBar(const std::vector<int>& mainGroups,
                                     const std::vector<int>& childGroups);
