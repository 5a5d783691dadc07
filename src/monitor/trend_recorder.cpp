/*
 * Gathers what the engine shows and appends it to the store when each status exchange ends. Value
 * and error texts are cached as they arrive, and the lamps are read from the monitor at that
 * moment.
 */
#include "monitor/trend_recorder.h"

#include "monitor/status_monitor.h"

TrendRecorder::TrendRecorder(const StatusMonitor& monitor, TrendStore& store, Clock clock)
    : monitor_(monitor), store_(store), clock_(std::move(clock)) {
  // Labels not yet set read as dashes, which TrendValue turns into gaps.
  values_.fill("--------");
}

void TrendRecorder::setValue(StatusValue which, const std::string& text) {
  values_[static_cast<int>(which)] = text;
}

void TrendRecorder::exchangeEnded(bool statusRequest) {
  if (!statusRequest) return;
  const Family family = monitor_.familyCode();
  record_.values = values_;
  record_.lamps = monitor_.display().lampModes(family);
  record_.error = error_;
  const std::int64_t ms = clock_();
  store_.append(family, ms, record_);
  if (onRecord) onRecord(family, ms, record_);
  if (onSample) onSample();
}
