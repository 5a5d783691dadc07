#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The lines of the message window. The first line ever received stays on top, so the cause of a
// burst of failures is not pushed out by its consequences; below it the most recent lines follow.
class MessageLines {
 public:
  static constexpr std::size_t kMaxLines = 20;

  // Adds text as the last line; beyond kMaxLines the second line goes.
  void add(const std::string& text);
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};
