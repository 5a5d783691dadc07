#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

// How late a timer of `periodMs` ran at worst: the longest gap between two of its ticks, less the
// period, over every timer's list of tick times.
inline double WorstTickLatenessMs(
    const std::vector<std::vector<std::chrono::steady_clock::time_point>>& ticks, double periodMs) {
  double worst = 0;
  for (const auto& list : ticks) {
    for (std::size_t k = 1; k < list.size(); ++k) {
      const double gap = std::chrono::duration<double, std::milli>(list[k] - list[k - 1]).count();
      worst = std::max(worst, gap - periodMs);
    }
  }
  return worst;
}
