/*
 * Simulates serial-line timing at a given baud rate. arrival moves an input clock forward by the
 * characters the program writes. pace moves an output clock forward by the characters the drive
 * sends. Both clocks persist between calls, so back-to-back traffic queues behind earlier traffic
 * instead of overlapping.
 */
#include "sim/wire_pacing.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kBitsPerCharacter = 10;

}  // namespace

// At 9600 baud a character takes 10 × 1000 / 9600 ≈ 1.042 ms. The baud rate is raised to at least
// 1, which avoids division by zero, and the turnaround to at least 0.
WirePacing::WirePacing(int baud, int turnaroundMs)
    : characterMs_(kBitsPerCharacter * 1000.0 / std::max(baud, 1)),
      turnaroundMs_(std::max(turnaroundMs, 0)) {}

std::int64_t WirePacing::arrival(std::size_t count, std::int64_t nowMs) {
  // Starts from now or from when the line frees, whichever is later. For example, 8 characters at
  // 9600 baud written at 1000 ms on a free line arrive at 1008.33 ms, which is rounded up to 1009.
  inputFreeAt_ = std::max(inputFreeAt_, static_cast<double>(nowMs)) +
                 static_cast<double>(count) * characterMs_;
  return static_cast<std::int64_t>(std::ceil(inputFreeAt_));
}

std::vector<Reply> WirePacing::pace(const std::vector<Reply>& replies) {
  std::vector<Reply> paced;
  for (const Reply& reply : replies) {
    // A reply starts a turnaround after its own time but never before the previous character has
    // left the output.
    double at = std::max(outputFreeAt_, static_cast<double>(reply.atMs + turnaroundMs_));
    for (std::uint8_t byte : reply.bytes) {
      at += characterMs_;
      // A character is written when it has gone out completely, as a receiver would see it.
      const auto due = static_cast<std::int64_t>(std::ceil(at));
      // Characters that fall due in the same millisecond are merged into one Reply, which keeps
      // the list short at high baud rates.
      if (!paced.empty() && paced.back().atMs == due) {
        paced.back().bytes.push_back(byte);
      } else {
        paced.push_back({due, {byte}});
      }
    }
    outputFreeAt_ = at;
  }
  return paced;
}
