/*
 * Checks TrafficPane, which turns each appended character into a four-column display form and
 * breaks the line after CharsPerLine characters, keeping at most 200 lines. The tests cover the
 * display form and where a break falls, including after the limit is lowered mid-line. They also
 * cover dropping the oldest lines while firstLineNumber counts them, and clear().
 */
#include "comm/traffic_pane.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void AppendText(TrafficPane& pane, const std::string& text) {
  for (char c : text) pane.AppendTrafficChar(c);
}

TEST(TrafficPane, DisplayFormIsFourColumnsPerCharacter) {
  struct Case {
    char character;
    const char* shown;
  } cases[] = {
      {'A', "  A "},   {'~', "  ~ "},     {'!', "  ! "},     {' ', "\\x20"},
      {'\r', "\\x0D"}, {'\x7F', "\\x7F"}, {'\xFF', "\\xFF"}, {'\0', "\\x00"},
  };
  // Printable characters other than space are shown between two spaces. Space, control and high
  // bytes are shown as \x followed by two hex digits.
  for (const auto& c : cases) EXPECT_EQ(TrafficDisplayForm(c.character), c.shown);
}

TEST(TrafficPane, ANewLineStartsRightAfterTheLastCharacterOfALine) {
  TrafficPane pane(15);
  AppendText(pane, std::string(14, 'a'));
  EXPECT_EQ(pane.lines().size(), 1u);
  pane.AppendTrafficChar('a');
  ASSERT_EQ(pane.lines().size(), 2u);
  // The 15th character ends the line at once and opens an empty second line: 15 × 4 = 60 columns.
  EXPECT_EQ(pane.lines()[0].size(), 15u * 4);
  EXPECT_EQ(pane.lines()[1], "");
  EXPECT_EQ(pane.LineColumn(), 0);
}

TEST(TrafficPane, LoweringCharsPerLineBelowTheColumnBreaksAfterTheNextCharacter) {
  TrafficPane pane(15);
  AppendText(pane, "abcdefgh");
  // Eight characters are already on the line, past the new limit of 3, so the break comes after
  // the ninth character.
  pane.setCharsPerLine(3);
  pane.AppendTrafficChar('i');
  ASSERT_EQ(pane.lines().size(), 2u);
  EXPECT_EQ(pane.lines()[0].size(), 9u * 4);
  pane.AppendTrafficChar('j');
  EXPECT_EQ(pane.LineColumn(), 1);
}

TEST(TrafficPane, KeepsTheNewest200Lines) {
  TrafficPane pane(1);
  // With one character per line, 199 characters make 199 full lines plus the open empty one.
  for (int i = 0; i < 199; ++i) pane.AppendTrafficChar(static_cast<char>('!' + i % 90));
  EXPECT_EQ(pane.lines().size(), 200u);  // 199 full lines and the empty last one
  const std::string secondLine = pane.lines()[1];
  EXPECT_EQ(pane.firstLineNumber(), 0u);
  pane.AppendTrafficChar('x');  // opens the 201st line
  ASSERT_EQ(pane.lines().size(), 200u);
  EXPECT_EQ(pane.firstLineNumber(), 1u);
  EXPECT_EQ(pane.lines()[0], secondLine);
  EXPECT_EQ(pane.lines()[198], "  x ");
}

TEST(TrafficPane, ClearLeavesOneEmptyLine) {
  TrafficPane pane(4);
  AppendText(pane, "abcdef");
  pane.clear();
  // Six characters at four per line made two lines, and clear() counts both as gone.
  EXPECT_EQ(pane.firstLineNumber(), 2u);  // both lines have left
  EXPECT_EQ(pane.lines().size(), 1u);
  EXPECT_EQ(pane.lines()[0], "");
  EXPECT_EQ(pane.LineColumn(), 0);
}

}  // namespace
