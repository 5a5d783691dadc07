/*
 * Builds the order of the merged menu bar. Main menus whose group a child menu shares drop out,
 * and each child menu then goes in before the first remaining slot with a higher group.
 */
#include "app/menu_merge.h"

#include <algorithm>

namespace {

struct Slot {
  MergedMenu menu;
  int group;
};

}  // namespace

std::vector<MergedMenu> MergeMenuBar(const std::vector<int>& mainGroups,
                                     const std::vector<int>& childGroups) {
  std::vector<Slot> bar;
  for (std::size_t i = 0; i < mainGroups.size(); ++i) {
    const bool replaced =
        std::find(childGroups.begin(), childGroups.end(), mainGroups[i]) != childGroups.end();
    if (!replaced) bar.push_back({{MergedMenu::Owner::Main, i}, mainGroups[i]});
  }
  for (std::size_t i = 0; i < childGroups.size(); ++i) {
    const int group = childGroups[i];
    const auto place =
        std::find_if(bar.begin(), bar.end(), [group](const Slot& s) { return s.group > group; });
    // Main groups 1,7,10,13,13 with child groups [10] give 1,7,child,13,13. Each later child menu
    // of the same group lands after the earlier ones.
    bar.insert(place, {{MergedMenu::Owner::Child, i}, group});
  }
  std::vector<MergedMenu> merged;
  merged.reserve(bar.size());
  for (const Slot& s : bar) merged.push_back(s.menu);
  return merged;
}
