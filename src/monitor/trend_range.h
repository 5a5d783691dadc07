#pragma once

#include <cstdint>

#include "monitor/trend_store.h"

// A value scale: its ends, the step between its ticks and the decimals of their labels.
struct TrendScale {
  double from = 0;
  double to = 1;
  double step = 0.5;
  int decimals = 1;
};

// A scale over the values from low to high with about `ticks` steps of 1, 2 or 5 times a power of
// ten. Zero is always on it (a drive's values start from standstill); no values give 0 to 1.
TrendScale NiceScale(double low, double high, int ticks);

// The step between two time ticks, from 1 s to 10 min, of at least minimumMs.
std::int64_t TimeTickStep(std::int64_t minimumMs);

// A stretch of the time axis.
struct TimeSpan {
  std::int64_t fromMs = 0;
  std::int64_t toMs = 0;
  std::int64_t width() const { return toMs - fromMs; }
};

// Which stretch of time the plot shows. Live, it ends at the newest sample and scrolls with it,
// showing the last spanMs() (less while there is less); held (paused, or zoomed into by the
// rubber band or the wheel), it stays where it is while the samples keep coming.
class TrendTimeRange {
 public:
  static constexpr std::int64_t kDefaultSpanMs = 2 * 60 * 1000;
  static constexpr std::int64_t kShortestMs = 2000;          // the closest zoom
  static constexpr std::int64_t kLiveAtLeastMs = 10 * 1000;  // a fresh trend's width
  static constexpr std::int64_t kLongestMs = TrendStore::kKeptMs;

  bool isLive() const { return live_; }
  std::int64_t spanMs() const { return spanMs_; }
  TimeSpan shown(const TrendStore& store) const;

  // The wheel: factor below 1 zooms in. Live, the span changes and the view stays live; held,
  // the view zooms about the anchor.
  void zoom(double factor, std::int64_t anchorMs);
  // Holds the view at a stretch (the rubber band), at least kShortestMs wide.
  void hold(TimeSpan span);
  // Holds the view where it is.
  void pause(const TrendStore& store) { hold(shown(store)); }
  void backToLive() { live_ = true; }

 private:
  bool live_ = true;
  std::int64_t spanMs_ = kDefaultSpanMs;
  TimeSpan held_;
};
