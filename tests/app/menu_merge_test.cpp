/*
 * Checks MergeMenuBar, which places a child window's menus among the main window's by group
 * number. Each child menu goes after the main menus with a lower group, child menus are ordered by
 * group, and a child menu with the same group as main menus takes their place.
 */
#include "app/menu_merge.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The main window's menus: Environment 1, Tools 7, View 10, Window 13, Help 13.
const std::vector<int> kMainGroups = {1, 7, 10, 13, 13};

// "m2" is the main window's third menu, "c0" the child's first.
std::string Describe(const std::vector<MergedMenu>& bar) {
  // Builds the merged bar as text, for example "m0 c0 m1", so a whole bar can be compared in one
  // check.
  std::string text;
  for (const MergedMenu& menu : bar) {
    if (!text.empty()) text += ' ';
    text += (menu.owner == MergedMenu::Owner::Main ? "m" : "c") + std::to_string(menu.index);
  }
  return text;
}

struct MergeCase {
  const char* what;
  std::vector<int> childGroups;
  const char* bar;
};

TEST(MergeMenuBar, PlacesChildMenusByGroupIndex) {
  // With main groups 1, 7, 10, 13, 13, child groups 2 to 6 fall between Environment and Tools; in
  // the out-of-order case, c1 of group 2 comes before c0 of group 6.
  const MergeCase cases[] = {
      {"no child menus", {}, "m0 m1 m2 m3 m4"},
      {"status monitor: two menus of group 6", {6, 6}, "m0 c0 c1 m1 m2 m3 m4"},
      {"parameter manager: 2, 3, 4, 4 and 6", {2, 3, 4, 4, 6}, "m0 c0 c1 c2 c3 c4 m1 m2 m3 m4"},
      {"below every main menu", {0}, "c0 m0 m1 m2 m3 m4"},
      {"above every main menu", {20}, "m0 m1 m2 m3 m4 c0"},
      {"between Window/Help and nothing", {14}, "m0 m1 m2 m3 m4 c0"},
      {"child groups out of order", {6, 2}, "m0 c1 c0 m1 m2 m3 m4"},
  };
  for (const MergeCase& c : cases) {
    EXPECT_EQ(Describe(MergeMenuBar(kMainGroups, c.childGroups)), c.bar) << c.what;
  }
}

TEST(MergeMenuBar, ChildMenuOfTheSameGroupTakesThePlaceOfMainMenus) {
  // Group 13 matches both Window and Help, so one child menu replaces the two; for 6 and 10, c0
  // goes between m0 and m1 while c1 takes the place of m2.
  const MergeCase cases[] = {
      {"replaces Environment", {1}, "c0 m1 m2 m3 m4"},
      {"replaces both Window and Help", {13}, "m0 m1 m2 c0"},
      {"two child menus replace Tools", {7, 7}, "m0 c0 c1 m2 m3 m4"},
      {"replaces one and adds another", {6, 10}, "m0 c0 m1 c1 m3 m4"},
  };
  for (const MergeCase& c : cases) {
    EXPECT_EQ(Describe(MergeMenuBar(kMainGroups, c.childGroups)), c.bar) << c.what;
  }
}

}  // namespace
