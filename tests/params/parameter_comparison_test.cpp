/*
 * Checks the three comparisons of a parameter list: against lines read back from the drive,
 * against another file, and against each line's own default field. Each result is matched entry by
 * entry with an expected table of mark, list index and other-side content. CountMarks and
 * CountsText are then checked for the tallies and their English and Chinese wording.
 */
#include "params/parameter_comparison.h"

#include <gtest/gtest.h>

namespace {

const std::string k0102 = "K: Pr.01-02 [01-02H], C06000, D22000, M40000, m00000, A00000";
const std::string k0103 = "K: Pr.01-03 [01-03H], C00100, D00100, M40000, m00000, A00000";

// Overwrites the five digits after the first ", C", which is the content field. For example,
// WithContent(k0103, "00200") yields C00200, and the comparison reports that as "200".
std::string WithContent(std::string line, const std::string& digits) {
  line.replace(line.find(", C") + 3, 5, digits);
  return line;
}

struct Expected {
  CompareMark mark;
  std::optional<std::size_t> line;
  std::optional<std::string> right;
};

// The size check is an ASSERT so that a short result returns before entries[i] is indexed. Name
// and index tag each failure with its case.
void ExpectMarks(const char* name, const Comparison& found, const std::vector<Expected>& expected) {
  ASSERT_EQ(found.entries.size(), expected.size()) << name;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(found.entries[i].mark, expected[i].mark) << name << " #" << i;
    EXPECT_EQ(found.entries[i].line, expected[i].line) << name << " #" << i;
    EXPECT_EQ(found.entries[i].right, expected[i].right) << name << " #" << i;
  }
}

TEST(ParameterComparison, TheDriveAnswersMarkEachLineAndAnUnansweredLineIsNotRead) {
  struct Case {
    const char* name;
    std::vector<std::optional<std::string>> read;
    std::vector<bool> asked;
    std::vector<Expected> expected;
  };
  // The third line is never asked of the drive, so it is OnlyInList whatever its answer. An asked
  // line with no answer is NotRead, not Same.
  const std::vector<std::string> list = {k0102, k0103, "W: Pr.00-01 [00-01H], C00005"};
  const Case cases[] = {
      {"same and differs",
       {k0102, WithContent(k0103, "00200"), std::nullopt},
       {true, true, false},
       {{CompareMark::Same, 0, "6000"},
        {CompareMark::Differs, 1, "200"},
        {CompareMark::OnlyInList, 2, std::nullopt}}},
      {"a time-out is not read, never same",
       {k0102, std::nullopt, std::nullopt},
       {true, true, false},
       {{CompareMark::Same, 0, "6000"},
        {CompareMark::NotRead, 1, std::nullopt},
        {CompareMark::OnlyInList, 2, std::nullopt}}},
  };
  for (const Case& c : cases)
    ExpectMarks(c.name, CompareWithDrive(list, c.read, c.asked), c.expected);
}

TEST(ParameterComparison, AFileIsMatchedByEntryWithItsOwnEntriesAfterTheList) {
  const std::vector<std::string> list = {k0102, k0103};
  // Pr.09-00 exists only in the file. It comes after both list entries, with no list index and
  // with content "5" from C00005.
  const Comparison found = CompareWithFile(
      list, {WithContent(k0102, "05000"), "K: Pr.09-00 [09-00H], C00005"}, "other.kda");
  ExpectMarks("file", found,
              {{CompareMark::Differs, 0, "5000"},
               {CompareMark::OnlyInList, 1, std::nullopt},
               {CompareMark::OnlyInOther, std::nullopt, "5"}});
  EXPECT_EQ(CountsText(found, 0), "1 differ · 0 same · 1 only in the file · 1 only in the list");
  EXPECT_EQ(CountsText(found, 1), "1 項不同 · 0 項相同 · 1 項僅在檔案中 · 1 項僅在清單中");
}

TEST(ParameterComparison, DefaultValuesAreTheLinesOwnDefaultField) {
  // k0102 holds C06000 against default D22000, so it differs. k0103 holds C00100 and D00100, so it
  // is Same. The direction line has no default field and stays OnlyInList.
  const Comparison found = CompareWithDefaults({k0102, k0103, "K: Dir=FWD"});
  ExpectMarks("defaults", found,
              {{CompareMark::Differs, 0, "22000"},
               {CompareMark::Same, 1, "100"},
               {CompareMark::OnlyInList, 2, std::nullopt}});
}

TEST(ParameterComparison, CountsNameTheLinesNotRead) {
  const Comparison found =
      CompareWithDrive({k0102, k0103}, {WithContent(k0102, "00001"), std::nullopt}, {true, true});
  // The five counts hold one differ and one not read. The drive text names the not-read count
  // where the file text names only in the list.
  EXPECT_EQ(CountMarks(found), (CompareCounts{1, 0, 0, 0, 1}));
  EXPECT_EQ(CountsText(found, 0), "1 differ · 0 same · 0 only in the file · 1 not read");
}

}  // namespace
