/*
 * Checks FindLine on a four-line mixed list. A query matches a parameter's number, with or without
 * its separator or "Pr." prefix, or its shown value, or a direction word.
 */
#include "params/line_search.h"

#include <gtest/gtest.h>

namespace {

TEST(LineSearch, ALineIsFoundByItsNumberOrItsShownValueGoingRoundTheEnd) {
  ParameterList list;
  list.assign({"K: Pr.01-00 [01-00H], C06000, D06000, M40000, m05000, A00001",
               "K: Pr.00-05 [00-05H], C00100, D00100, M00255, m00000, A00000",
               "X: Pr.038 [26H], C00020", "K: Dir=FWD"});
  struct Case {
    const char* name;
    const char* query;
    std::optional<std::size_t> after;
    std::optional<std::size_t> found;
  };
  const Case cases[] = {
      {"number as shown", "00-05", std::nullopt, 1},
      {"number without separator", "0005", std::nullopt, 1},
      {"number with its prefix", "Pr.038", std::nullopt, 2},
      {"value as shown", "60.00", std::nullopt, 0},
      {"value without its decimals", "60", std::nullopt, 0},
      {"direction", "FWD", std::nullopt, 3},
      {"the next after the current, round the end", "60", 0, 0},
      {"the number matched, not a part of it", "05", std::nullopt, std::nullopt},
      {"nothing", "12345", std::nullopt, std::nullopt},
      {"an empty query finds nothing", "  ", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(FindLine(list, c.query, c.after), c.found) << c.name;
}

}  // namespace
