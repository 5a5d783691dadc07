/*
 * Formats one direction's characters into fixed-width lines, drops the oldest lines and counts
 * every line it removes.
 */
#include "comm/traffic_pane.h"

#include "core/hex_text.h"

TrafficPane::TrafficPane(int charsPerLine) : charsPerLine_(charsPerLine) {}

std::string TrafficDisplayForm(char character) {
  const auto code = static_cast<unsigned char>(character);
  // Codes 21h to 7Eh show as "  A ". A blank (20h) or a control character shows as \x followed by
  // its hex code.
  if (code >= 0x21 && code <= 0x7E) return std::string("  ") + character + " ";
  return "\\x" + NumberToText(code, 16, 2);
}

void TrafficPane::AppendTrafficChar(char character) {
  lines_.back() += TrafficDisplayForm(character);
  // A new empty line opens right after a full one, so lines_ is never empty.
  if (++lineColumn_ >= charsPerLine_) {
    lines_.emplace_back();
    lineColumn_ = 0;
  }
  if (static_cast<int>(lines_.size()) > kMaxLines) {
    lines_.pop_front();
    ++firstLineNumber_;
  }
}

void TrafficPane::clear() {
  firstLineNumber_ += lines_.size();
  lines_.assign(1, std::string());
  lineColumn_ = 0;
}
