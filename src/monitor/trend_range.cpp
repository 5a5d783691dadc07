/*
 * Chooses the scales and the stretch of time the trend plot shows. NiceScale and TimeTickStep are
 * stand-alone helpers. TrendTimeRange keeps a live flag, a live span and a held stretch. shown()
 * derives the live stretch afresh on each call from the store's oldest and newest samples, while
 * zoom and hold change the span or the held stretch.
 */
#include "monitor/trend_range.h"

#include <algorithm>
#include <cmath>

TrendScale NiceScale(double low, double high, int ticks) {
  low = std::min(low, 0.0);
  high = std::max(high, 0.0);
  // Equal ends, or a NaN end, return the default scale of 0 to 1.
  if (!(high > low)) return {};
  const double rough = (high - low) / std::max(ticks, 1);
  // For 0 to 73 with 5 ticks: rough is 14.6 and power is 10; the loop stops at 20, giving 0 to 80
  // and no decimals. A step of 0.2 gives one decimal.
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power;
  for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
    step = factor * power;
    if (step >= rough) break;
  }
  TrendScale scale;
  scale.step = step;
  scale.from = std::floor(low / step) * step;
  scale.to = std::ceil(high / step) * step;
  scale.decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
  return scale;
}

std::int64_t TimeTickStep(std::int64_t minimumMs) {
  constexpr std::int64_t kSteps[] = {1000,  2000,  5000,   10000,  15000,
                                     30000, 60000, 120000, 300000, 600000};
  for (const std::int64_t step : kSteps) {
    // 7000 ms gives 10 s; anything above 10 min still gets 10 min.
    if (step >= minimumMs) return step;
  }
  return kSteps[std::size(kSteps) - 1];
}

TimeSpan TrendTimeRange::shown(const TrendStore& store) const {
  if (!live_) return held_;
  if (store.empty()) return {0, kLiveAtLeastMs};
  const std::int64_t newest = store.newest().atMs;
  const std::int64_t oldest = store.at(0).atMs;
  // With a span of 120 s, oldest 5000 and newest 8000: from is 5000, then min(5000, -2000) gives
  // -2000, so a fresh trend still shows 10 s ending at the newest.
  std::int64_t from = std::max(oldest, newest - spanMs_);
  from = std::min(from, newest - std::min(kLiveAtLeastMs, spanMs_));
  return {from, newest};
}

void TrendTimeRange::zoom(double factor, std::int64_t anchorMs) {
  if (live_) {
    // Live zoom changes only the span and ignores the anchor.
    spanMs_ = std::clamp(static_cast<std::int64_t>(std::llround(spanMs_ * factor)), kShortestMs,
                         kLongestMs);
    return;
  }
  const std::int64_t width = std::clamp(
      static_cast<std::int64_t>(std::llround(held_.width() * factor)), kShortestMs, kLongestMs);
  // The anchor keeps its share of the width: held 0 to 10000, anchor 2500, factor 0.5 give width
  // 5000, share 0.25, held 1250 to 6250.
  const double share =
      held_.width() > 0 ? static_cast<double>(anchorMs - held_.fromMs) / held_.width() : 0.5;
  const std::int64_t from = anchorMs - static_cast<std::int64_t>(std::llround(share * width));
  held_ = {from, from + width};
}

void TrendTimeRange::hold(TimeSpan span) {
  if (span.width() < kShortestMs) {
    const std::int64_t middle = span.fromMs + span.width() / 2;
    span = {middle - kShortestMs / 2, middle + kShortestMs / 2};
  }
  held_ = span;
  live_ = false;
}
