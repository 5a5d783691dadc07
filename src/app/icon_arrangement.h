#pragma once

#include <vector>

struct IconPlace {
  int x;
  int y;

  bool operator==(const IconPlace&) const = default;
};

// Where the minimised child windows go when the icons are arranged: in a row along the bottom of
// the frame's client area from left to right, each further row above the last one. A row holds at
// least one icon, however narrow the area.
std::vector<IconPlace> ArrangeIconPlaces(int count, int iconWidth, int iconHeight, int areaWidth,
                                         int areaHeight);
