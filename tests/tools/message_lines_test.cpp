/*
 * Checks that MessageLines keeps the first line it was given plus the nineteen most recent ones,
 * at most twenty, and drops those in between.
 */
#include "tools/message_lines.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Numbered(int from, int to) {
  std::vector<std::string> lines;
  for (int i = from; i <= to; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

TEST(MessageLines, KeepsTheFirstLineAndTheNineteenMostRecent) {
  struct Case {
    int added;
    std::vector<std::string> shown;
  } cases[] = {
      {1, Numbered(1, 1)},
      {20, Numbered(1, 20)},
      {21,
       [] {
         auto lines = Numbered(1, 1);
         for (auto& l : Numbered(3, 21)) lines.push_back(l);
         return lines;
       }()},
      {50,
       [] {
         auto lines = Numbered(1, 1);
         for (auto& l : Numbered(32, 50)) lines.push_back(l);
         return lines;
       }()},
  };
  for (const auto& c : cases) {
    MessageLines messages;
    for (const auto& line : Numbered(1, c.added)) messages.add(line);
    EXPECT_EQ(messages.lines(), c.shown) << c.added << " lines added";
  }
}

}  // namespace
