/*
 * Keeps trend samples in a ring of fixed capacity and turns them into plot polylines and CSV
 * lines. head_ is the oldest slot and size_ the count, so at() maps a logical index to a slot
 * modulo the capacity. append drops samples from the head for room and for age, then writes at
 * head_ + size_. atMs never decreases, which the binary search in firstAtOrAfter and the column
 * bucketing in polylines rely on. Each sample's series values are computed once, when it is
 * appended.
 */
#include "monitor/trend_store.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// The samples of one pixel column: its first, lowest, highest and last, by their index.
struct Column {
  long number = 0;
  std::size_t first = 0, lowest = 0, highest = 0, last = 0;
  double low = 0, high = 0;
  bool used = false;
};

}  // namespace

TrendStore::TrendStore(std::size_t capacity, std::int64_t keptMs)
    : capacity_(capacity > 0 ? capacity : 1), keptMs_(keptMs) {}

void TrendStore::setFamily(Family family) {
  if (family != family_) clear();
  family_ = family;
}

void TrendStore::clear() {
  head_ = 0;
  size_ = 0;
  // Clearing ring_ also drops its slots, so the next append rebuilds the ring from slot 0.
  ring_.clear();
}

const TrendSample& TrendStore::at(std::size_t index) const {
  return ring_[(head_ + index) % capacity_];
}

void TrendStore::append(Family family, std::int64_t timeMs, const StatusRecord& record) {
  setFamily(family);
  // If the clock steps back, the sample stays at the newest position: newest at 5000 and timeMs
  // 4900 give atMs 5000.
  const std::int64_t atMs = empty() ? timeMs : std::max(timeMs, newest().atMs);
  // A full ring drops its oldest sample first, freeing the slot at head_ + size_.
  if (size_ == capacity_) {
    head_ = (head_ + 1) % capacity_;
    --size_;
  }
  // Samples more than keptMs older than the new one go too; with 30 minutes kept, a sample at 0
  // goes once a new one arrives after 1800000.
  while (size_ > 0 && at(0).atMs < atMs - keptMs_) {
    head_ = (head_ + 1) % capacity_;
    --size_;
  }
  // The ring grows to its capacity once; after that a slot is reused, and so are the buffers of
  // its texts.
  const std::size_t slot = (head_ + size_) % capacity_;
  // While the ring is growing, head_ + size_ equals the number of slots already made, so this adds
  // exactly the next one.
  if (slot == ring_.size()) ring_.emplace_back();
  TrendSample& sample = ring_[slot];
  sample.timeMs = timeMs;
  sample.atMs = atMs;
  sample.record = record;
  // The time text is rebuilt from timeMs when csvLines writes the sample.
  sample.record.time.clear();
  for (int i = 0; i < kTrendSeriesCount; ++i) {
    sample.values[i] = TrendValue(record, static_cast<TrendSeries>(i));
  }
  ++size_;
}

std::size_t TrendStore::firstAtOrAfter(std::int64_t atMs) const {
  // A binary search over logical indices, which works because atMs never decreases.
  std::size_t low = 0, high = size_;
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (at(middle).atMs < atMs) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

std::vector<std::vector<TrendPoint>> TrendStore::polylines(TrendSeries series, std::int64_t fromMs,
                                                           std::int64_t toMs, int columns) const {
  std::vector<std::vector<TrendPoint>> lines;
  if (empty() || columns <= 0 || toMs < fromMs) return lines;
  const int s = static_cast<int>(series);
  const std::size_t begin = firstAtOrAfter(fromMs);
  // One sample before the stretch and one after it are included, so the lines reach the plot's
  // edges.
  const std::size_t start = begin > 0 ? begin - 1 : 0;
  const std::size_t after = firstAtOrAfter(toMs + 1);
  const std::size_t end = after < size_ ? after + 1 : size_;
  // A width of at least 1 ms avoids a division by zero when fromMs equals toMs.
  const double width = static_cast<double>(std::max<std::int64_t>(toMs - fromMs, 1));
  const auto columnOf = [&](std::int64_t atMs) {
    // From 0 to 10000 over 100 columns, a sample at 2550 falls in column 25; samples before fromMs
    // get negative columns.
    return static_cast<long>(std::floor((atMs - fromMs) * columns / width));
  };

  std::vector<TrendPoint> line;
  Column column;
  const auto flush = [&] {
    if (!column.used) return;
    // Sorting keeps the points in time order, and the check below skips a sample that is, for
    // example, both first and lowest.
    std::size_t picked[] = {column.first, column.lowest, column.highest, column.last};
    std::sort(std::begin(picked), std::end(picked));
    for (std::size_t k = 0; k < 4; ++k) {
      if (k > 0 && picked[k] == picked[k - 1]) continue;
      const TrendSample& sample = at(picked[k]);
      line.push_back({sample.atMs, sample.values[s]});
    }
    column.used = false;
  };
  const auto endLine = [&] {
    flush();
    if (!line.empty()) lines.push_back(std::move(line));
    line.clear();
  };

  for (std::size_t i = start; i < end; ++i) {
    const TrendSample& sample = at(i);
    const double value = sample.values[s];
    // A missing value closes the current run, so the plot shows a gap instead of joining across
    // it.
    if (std::isnan(value)) {
      endLine();
      continue;
    }
    const long number = columnOf(sample.atMs);
    if (column.used && number != column.number) flush();
    if (!column.used) {
      column = Column{number, i, i, i, i, value, value, true};
      continue;
    }
    column.last = i;
    if (value < column.low) {
      column.low = value;
      column.lowest = i;
    }
    if (value > column.high) {
      column.high = value;
      column.highest = i;
    }
  }
  endLine();

  // A lamp series steps: points (1000, 0) and (2000, 1) become (1000, 0), (2000, 0) and (2000, 1).
  if (TrendSeriesOf(series).isLamp) {
    for (std::vector<TrendPoint>& points : lines) {
      std::vector<TrendPoint> steps;
      steps.reserve(points.size() * 2);
      for (const TrendPoint& p : points) {
        if (!steps.empty() && steps.back().value != p.value) {
          steps.push_back({p.atMs, steps.back().value});
        }
        steps.push_back(p);
      }
      points = std::move(steps);
    }
  }
  return lines;
}

std::vector<std::string> TrendStore::csvLines() const {
  std::vector<std::string> lines;
  lines.reserve(size_ + 1);
  // The header is written even when there are no samples.
  lines.push_back(StatusCsvHeader(family_));
  StatusRecord record;
  for (std::size_t i = 0; i < size_; ++i) {
    const TrendSample& sample = at(i);
    record = sample.record;
    // The stamp uses the wall-clock timeMs, not the axis position atMs.
    record.time = TimeStampText(sample.timeMs);
    lines.push_back(StatusCsvRow(family_, record));
  }
  return lines;
}
