#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/traffic.h"

// What a traffic monitor saw in both directions, in the order it went, each piece with the time it
// began: a request and its answer read one under the other, which the two panes cannot show.
// Characters that follow in the same direction within kPieceGapMs of the last one join its piece
// (an answer that arrives in parts is one piece). At most kMaxCharacters are kept; the oldest
// pieces go first.
class TrafficLog {
 public:
  static constexpr std::int64_t kPieceGapMs = 100;
  static constexpr std::size_t kMaxCharacters = 200000;

  void append(std::int64_t nowMs, TrafficDirection direction, char character);
  // Forgets one direction's pieces, as its pane's Clear does.
  void clear(TrafficDirection direction);

  // "2026-12-14 02:50:01.123 Tx :01030000000AF2<0D><0A>", a line a piece; "Tx" went to the drive,
  // "Rx" came from it; control characters and bytes above 7Eh as <HH>.
  std::vector<std::string> lines() const;
  std::size_t characterCount() const { return characters_; }

 private:
  struct Piece {
    std::int64_t startMs;
    std::int64_t lastMs;
    TrafficDirection direction;
    std::string characters;
  };

  std::deque<Piece> pieces_;
  std::size_t characters_ = 0;
};
