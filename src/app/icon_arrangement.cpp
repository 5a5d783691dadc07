/*
 * Places the icons of minimised windows on a grid that fills each row from left to right, starting
 * at the bottom edge and working upward.
 */
#include "app/icon_arrangement.h"

#include <algorithm>

std::vector<IconPlace> ArrangeIconPlaces(int count, int iconWidth, int iconHeight, int areaWidth,
                                         int areaHeight) {
  std::vector<IconPlace> places;
  // Returns an empty list for no icons or for a non-positive icon size, which also keeps the
  // division below from dividing by zero.
  if (count <= 0 || iconWidth <= 0 || iconHeight <= 0) return places;
  const int perRow = std::max(1, areaWidth / iconWidth);
  for (int i = 0; i < count; ++i) {
    const int row = i / perRow;
    const int column = i % perRow;
    // With areaHeight 300 and iconHeight 30, row 0 lands at y 270 and row 1 at y 240.
    places.push_back({column * iconWidth, areaHeight - (row + 1) * iconHeight});
  }
  return places;
}
