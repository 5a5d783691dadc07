#pragma once

#include <cstdint>
#include <deque>
#include <string>

// What a traffic monitor shows of one direction: lines of characters, each character four columns
// wide, at most kMaxLines lines (the oldest go first).
class TrafficPane {
 public:
  static constexpr int kMaxLines = 200;
  static constexpr int kMinCharsPerLine = 1;
  static constexpr int kMaxCharsPerLine = 200;

  explicit TrafficPane(int charsPerLine);

  // Adds one character's display form to the last line; a line that has reached CharsPerLine
  // characters is followed by a new empty one.
  void AppendTrafficChar(char character);
  // Back to one empty line.
  void clear();

  int CharsPerLine() const { return charsPerLine_; }
  void setCharsPerLine(int charsPerLine) { charsPerLine_ = charsPerLine; }
  int LineColumn() const { return lineColumn_; }
  const std::deque<std::string>& lines() const { return lines_; }
  // How many lines have left the pane since it was made (the oldest beyond kMaxLines, and every
  // line at a clear): the number of the first line kept. A view that shows the pane compares it
  // with what it showed to update only what changed.
  std::uint64_t firstLineNumber() const { return firstLineNumber_; }

 private:
  int charsPerLine_;
  int lineColumn_ = 0;
  std::uint64_t firstLineNumber_ = 0;
  std::deque<std::string> lines_{std::string()};
};

// Four columns per character: a printable character between two blanks and one, anything else
// (blank and control characters included) as \x and two hex digits.
std::string TrafficDisplayForm(char character);
