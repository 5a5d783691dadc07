/*
 * Keeps the timed log as a deque of pieces with a running character count. append, clear and the
 * trimming loop keep that count equal to the total size of the pieces.
 */
#include "comm/traffic_log.h"

#include <algorithm>

#include "comm/line_text.h"
#include "core/time_stamp.h"

void TrafficLog::append(std::int64_t nowMs, TrafficDirection direction, char character) {
  // A gap of exactly 100 ms still joins the current piece; a gap of 101 ms starts a new one.
  if (pieces_.empty() || pieces_.back().direction != direction ||
      nowMs - pieces_.back().lastMs > kPieceGapMs) {
    pieces_.push_back({nowMs, nowMs, direction, {}});
  }
  pieces_.back().lastMs = nowMs;
  pieces_.back().characters += character;
  ++characters_;
  while (characters_ > kMaxCharacters) {
    Piece& oldest = pieces_.front();
    // Trimming eats into the front of the oldest piece: at 200001 characters, one character is
    // dropped from it, and a piece left empty is removed.
    const std::size_t drop = std::min(oldest.characters.size(), characters_ - kMaxCharacters);
    oldest.characters.erase(0, drop);
    characters_ -= drop;
    if (oldest.characters.empty()) pieces_.pop_front();
  }
}

void TrafficLog::clear(TrafficDirection direction) {
  std::erase_if(pieces_, [&](const Piece& piece) {
    if (piece.direction != direction) return false;
    characters_ -= piece.characters.size();
    return true;
  });
}

std::vector<std::string> TrafficLog::lines() const {
  std::vector<std::string> lines;
  lines.reserve(pieces_.size());
  for (const Piece& piece : pieces_) {
    const char* way = piece.direction == TrafficDirection::Transmitted ? " Tx " : " Rx ";
    lines.push_back(TimeStampText(piece.startMs) + way + VisibleLineText(piece.characters));
  }
  return lines;
}
