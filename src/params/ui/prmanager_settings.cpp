/*
 * Works out the maxima a parameter manager uses from the current family. It copies a group table
 * and its total count when the layout names one, and otherwise copies one maximum parameter
 * number.
 */
#include "params/ui/prmanager_settings.h"

#include "params/ui/prmanager_layout.h"

int GroupMaxTable::allGroupsCount() const {
  int count = 0;
  // Each group holds indices 0 up to its maximum. For the first table (last group 9) the maxima 8,
  // 17, 5, 6, 9, 16, 10, 3, 17 and 4 add to 95, and the ten groups add 10 more, giving 105.
  for (int group = 0; group <= lastGroup; ++group) count += maxPr[group] + 1;
  return count;
}

void PrManagerSettings::useFamilyMaxima() {
  const PrManagerFamilyLayout& layout = PrManagerLayoutOf(FamilyCode);
  // A negative group table index means the family has no groups, so only its maximum parameter
  // number slot is used.
  if (layout.groupTable >= 0) {
    const GroupMaxTable& table = groupTables[layout.groupTable];
    GroupMaxPr = table.maxPr;
    LastGroup = table.lastGroup;
    AllGroupsCount = table.allGroupsCount();
    MaxPrNumber = AllGroupsCount;
  } else {
    MaxPrNumber = maxPrNumbers[layout.maxPrNumberSlot];
  }
}
