/*
 * Appends lines and, once there are more than kMaxLines, drops the second so the first stays.
 */
#include "tools/message_lines.h"

void MessageLines::add(const std::string& text) {
  lines_.push_back(text);
  if (lines_.size() > kMaxLines) lines_.erase(lines_.begin() + 1);
}
