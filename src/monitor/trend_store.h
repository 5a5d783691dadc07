#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/family.h"
#include "core/tick.h"
#include "monitor/status_record.h"
#include "monitor/trend_series.h"

// One status exchange as the trend keeps it: the record as the command-line monitor writes it
// (its time text left empty: it is made from timeMs when written) and the value of each series.
struct TrendSample {
  std::int64_t timeMs = 0;  // wall clock, for the time stamp written
  std::int64_t atMs = 0;  // where it sits on the time axis: timeMs, never before the sample before
  StatusRecord record;
  std::array<double, kTrendSeriesCount> values{};  // not a number: a gap
};

// A point of a polyline on the time axis.
struct TrendPoint {
  std::int64_t atMs;
  double value;
};

// The last 30 minutes of one status monitor's answers, in a ring of fixed size: at most one
// sample per 100 ms tick, so 18,000 samples hold 30 minutes at the fastest interval and the
// memory never grows beyond them. Samples older than 30 minutes before the newest go too.
// The history belongs to one family: a sample of another family (the communication setting has
// changed) starts a new one, since its columns differ.
class TrendStore {
 public:
  static constexpr std::int64_t kKeptMs = 30 * 60 * 1000;
  static constexpr std::size_t kCapacity = kKeptMs / kTickIntervalMs;  // 18,000

  explicit TrendStore(std::size_t capacity = kCapacity, std::int64_t keptMs = kKeptMs);

  void append(Family family, std::int64_t timeMs, const StatusRecord& record);
  void clear();

  Family family() const { return family_; }
  void setFamily(Family family);  // a change of family clears the history
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const TrendSample& at(std::size_t index) const;  // 0 is the oldest
  const TrendSample& newest() const { return at(size_ - 1); }
  // The index of the first sample at or after atMs (size() when there is none).
  std::size_t firstAtOrAfter(std::int64_t atMs) const;

  // What the plot draws of one series between two moments over a number of pixel columns: runs
  // of points, broken where a value is missing (never drawn as zero), from the last sample before
  // the stretch to the first after it. Where a column holds many samples, only its first, lowest,
  // highest and last are kept, which draws the same picture. A lamp series steps: it keeps its
  // value until the next sample.
  std::vector<std::vector<TrendPoint>> polylines(TrendSeries series, std::int64_t fromMs,
                                                 std::int64_t toMs, int columns) const;

  // The CSV file of the history: the header and one row per sample, each as the command-line
  // monitor writes it for the same answers.
  std::vector<std::string> csvLines() const;

 private:
  std::vector<TrendSample> ring_;
  std::size_t capacity_;
  std::int64_t keptMs_;
  std::size_t head_ = 0;  // the oldest sample's slot
  std::size_t size_ = 0;
  Family family_ = Family::K;
};
