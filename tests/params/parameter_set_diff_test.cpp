/*
 * Checks CompareParameterSets, which pairs the entries of two lists of parameter lines by family
 * letter, entry kind and number, and returns one EntryDifference for each pair whose shown values
 * differ. A side that lacks the entry is nullopt. Each case in the table gives both lists and the
 * expected differences in their expected order.
 */
#include "params/parameter_set_diff.h"

#include <gtest/gtest.h>

namespace {

const std::string k0102 = "K: Pr.01-02 [01-02H], C06000, D22000, M40000, m00000, A00000";

// Overwrites the five digits after ", C": find gives the comma's position, and +3 skips the comma,
// the space and the C. For example, k0102 with "05000" becomes "..., C05000, D22000, ...".
std::string WithContent(std::string line, const std::string& digits) {
  line.replace(line.find(", C") + 3, 5, digits);
  return line;
}

TEST(ParameterSetDiff, EntriesAreMatchedByFamilyKindAndNumberAndShownAsTheDetailPanelShowsThem) {
  struct Case {
    const char* name;
    std::vector<std::string> left, right;
    std::vector<EntryDifference> expected;
  };
  // The content is 01234 and the attribute field is changed, so the case expects the value shown
  // with two decimals (1234 as 12.34).
  const std::string twoDecimals = WithContent(k0102, "01234").substr(0, 55) + "A00001";
  // Contents are shown without leading zeros (C06000 as 6000), and a frequency with two decimals
  // (C06000 as 60.00). Duplicate numbers pair in order, so the unpaired second left line is
  // reported alone.
  const Case cases[] = {
      {"the same set in another order", {k0102, "K: Dir=FWD"}, {"K: Dir=FWD", k0102}, {}},
      {"a content", {k0102}, {WithContent(k0102, "05000")}, {{"K: Pr.01-02", "6000", "5000"}}},
      {"two decimals where the attribute says so",
       {twoDecimals},
       {WithContent(twoDecimals, "01235")},
       {{"K: Pr.01-02", "12.34", "12.35"}}},
      {"the same content shown otherwise (another attribute) is the same",
       {twoDecimals},
       {twoDecimals.substr(0, 55) + "A00000"},
       {}},
      {"the same number in another family is another entry",
       {k0102},
       {"W: Pr.01-02 [01-02H], C06000"},
       {{"K: Pr.01-02", "6000", std::nullopt}, {"W: Pr.01-02", std::nullopt, "6000"}}},
      {"address, direction and frequency entries",
       {"K: Ad.21-01H, C00010", "K: Dir=FWD", "K: Freq=C06000"},
       {"K: Ad.21-01H, C00011", "K: Dir=REV", "K: Freq=C05000"},
       {{"K: Ad.21-01H", "10", "11"}, {"K: Dir", "FWD", "REV"}, {"K: Freq.", "60.00", "50.00"}}},
      {"a number twice is matched in order",
       {"G: Pr.04, C00001", "G: Pr.04, C00002"},
       {"G: Pr.04, C00001"},
       {{"G: Pr.04", "2", std::nullopt}}},
      {"entries of X and J",
       {"X: Pr.038 [26H], C00020", "J: Pr.0300 [012CH], C00001"},
       {"X: Pr.038 [26H], C00021", "J: Pr.0300 [012CH], C00001"},
       {{"X: Pr.038", "20", "21"}}},
  };
  // The sizes are asserted first so the indexed comparisons below stay in range, and differences
  // are compared position by position, so their order counts.
  for (const Case& c : cases) {
    const std::vector<EntryDifference> found = CompareParameterSets(c.left, c.right);
    ASSERT_EQ(found.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].entry, c.expected[i].entry) << c.name;
      EXPECT_EQ(found[i].left, c.expected[i].left) << c.name;
      EXPECT_EQ(found[i].right, c.expected[i].right) << c.name;
    }
  }
}

}  // namespace
