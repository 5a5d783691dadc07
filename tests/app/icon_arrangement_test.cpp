/*
 * Checks ArrangeIconPlaces, which gives the top-left corner of each of count icons in an area,
 * filling rows from the bottom-left.
 */
#include "app/icon_arrangement.h"

#include <gtest/gtest.h>

namespace {

struct ArrangeCase {
  const char* what;
  int count, iconWidth, iconHeight, areaWidth, areaHeight;
  std::vector<IconPlace> places;
};

TEST(ArrangeIconPlaces, FillsRowsFromTheBottomLeft) {
  // The bottom row sits at 600 - 24 = 576; at width 500 only three icons of 160 fit (480), so the
  // fourth starts a row one icon higher, at 552.
  const ArrangeCase cases[] = {
      {"no icons", 0, 160, 24, 800, 600, {}},
      {"one row", 3, 160, 24, 800, 600, {{0, 576}, {160, 576}, {320, 576}}},
      {"second row above the first",
       4,
       160,
       24,
       500,
       600,
       {{0, 576}, {160, 576}, {320, 576}, {0, 552}}},
      {"area narrower than an icon: one per row", 2, 160, 24, 100, 600, {{0, 576}, {0, 552}}},
      {"icons of no size are not placed", 2, 0, 24, 800, 600, {}},
  };
  for (const ArrangeCase& c : cases) {
    EXPECT_EQ(ArrangeIconPlaces(c.count, c.iconWidth, c.iconHeight, c.areaWidth, c.areaHeight),
              c.places)
        << c.what;
  }
}

}  // namespace
