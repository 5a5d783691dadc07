#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "core/program.h"
#include "core/tick.h"
#include "monitor/status_monitor.h"
#include "monitor/status_view_fanout.h"
#include "monitor/trend_range.h"
#include "monitor/trend_recorder.h"
#include "monitor/trend_store.h"
#include "monitor/trend_texts.h"
#include "recording_status_view.h"
#include "support/fake_serial_port.h"
#include "trend_drive.h"

namespace {

using Drive = std::function<std::optional<Bytes>(const std::string&)>;

constexpr std::int64_t kStartMs = 1'800'000'000'000;  // the virtual clock's first moment

// A status monitor as its window sets it up, polling at 0.1 s, on a fake port whose drive answers
// before the next tick; its view is the window's recorder and, optionally, a trend beside it.
struct TrendRig {
  explicit TrendRig(Program& program, bool withTrend)
      : monitor(program, port, fanOut), recorder(monitor, store, [this] { return nowMs(); }) {
    fanOut.add(view);
    if (withTrend) fanOut.add(recorder);
    monitor.resetFrequency(FrequencyControl::kDefault, FrequencyControl::kDefault);
    monitor.MonitorInterval = 1;
    monitor.start();
  }
  std::int64_t nowMs() const { return kStartMs + ticks * kTickIntervalMs; }
  void tick() {
    const std::size_t before = port.written.size();
    monitor.tick();
    ++ticks;
    if (port.written.size() > before) {
      const Bytes& last = port.written.back();
      if (auto answer = drive(std::string(last.begin(), last.end()))) port.arrive(*answer);
    }
  }

  FakeSerialPort port;
  RecordingStatusView view;
  StatusViewFanOut fanOut;
  TrendStore store;
  StatusMonitor monitor;
  TrendRecorder recorder;
  Drive drive = RampingKDrive();
  std::int64_t ticks = 0;
};

double LabelValue(const std::string& text) {
  double value = std::numeric_limits<double>::quiet_NaN();
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The trend follows the engine beside the window, which sees exactly what it saw alone.
TEST(TrendRecorder, TheMonitorBehavesAsWithoutATrend) {
  Program alone, beside;
  TrendRig plain(alone, false), traced(beside, true);
  for (int i = 0; i < 3000; ++i) {
    plain.tick();
    traced.tick();
    if (i == 1500) {
      plain.monitor.pressStandard(StandardCommand::RUN);
      traced.monitor.pressStandard(StandardCommand::RUN);
    }
  }
  EXPECT_EQ(plain.view.txHistory, traced.view.txHistory);
  EXPECT_EQ(plain.view.endings, traced.view.endings);
  EXPECT_EQ(plain.view.values, traced.view.values);
  EXPECT_EQ(plain.view.lamps, traced.view.lamps);
  EXPECT_TRUE(plain.store.empty());
  EXPECT_GT(traced.store.size(), 1000u);
}

// Half an hour and more of answers at the fastest interval: the trend holds the last 30 minutes;
// each sample holds what the labels and lamps show, and nothing where the exchange failed.
TEST(TrendRecorder, KeepsThirtyMinutesOfTheLabelsWithGapsWhereExchangesFailed) {
  Program program;
  TrendRig rig(program, true);
  std::vector<std::int64_t> times;
  std::vector<bool> good;
  int mismatches = 0;
  rig.recorder.onSample = [&] {
    const TrendSample& sample = rig.store.newest();
    const bool read = rig.view.error.empty();
    times.push_back(sample.atMs);
    good.push_back(read);
    for (const TrendSeriesRow& row : TrendSeriesTable()) {
      const double value = sample.values[static_cast<int>(row.series)];
      double expected = std::numeric_limits<double>::quiet_NaN();
      if (read && !row.isLamp) expected = LabelValue(rig.view.value(row.value));
      if (read && row.isLamp) {
        const LampMode mode =
            rig.monitor.display().lampModes(Family::K)[static_cast<int>(row.lamp)];
        expected = mode == LampMode::Red ? 1 : mode == LampMode::Blinking ? 0.5 : 0;
      }
      const bool same = std::isnan(expected) ? std::isnan(value) : value == expected;
      if (!same) ++mismatches;
    }
  };
  const int ticks = 36 * 60 * 10;
  for (int i = 0; i < ticks; ++i) rig.tick();

  EXPECT_EQ(mismatches, 0);
  const std::int64_t newest = times.back();
  const auto kept = std::count_if(times.begin(), times.end(), [newest](std::int64_t t) {
    return t >= newest - TrendStore::kKeptMs;
  });
  ASSERT_EQ(rig.store.size(), static_cast<std::size_t>(kept));
  // The line settles for a time-out length after each time-out, so a little fewer than 9000.
  EXPECT_GT(kept, 7500);
  EXPECT_EQ(rig.store.at(0).atMs, times[times.size() - kept]);
  EXPECT_TRUE(std::count(good.begin(), good.end(), false) > 50);

  // Drawn point for point (a column per 100 ms), the line breaks at every failed exchange.
  std::size_t runs = 0;
  for (std::size_t i = times.size() - kept; i < times.size(); ++i) {
    if (good[i] && (i == times.size() - kept || !good[i - 1])) ++runs;
  }
  const auto lines = rig.store.polylines(TrendSeries::Fout, rig.store.at(0).atMs, newest,
                                         static_cast<int>(TrendStore::kKeptMs / kTickIntervalMs));
  EXPECT_EQ(lines.size(), runs);
  for (const auto& line : lines) {
    for (const TrendPoint& p : line) ASSERT_FALSE(std::isnan(p.value));
  }
}

StatusRecord Record(const std::string& fout, LampMode run, const std::string& error = "") {
  StatusRecord record;
  record.values.fill("--------");
  record.values[static_cast<int>(StatusValue::Fout)] = fout;
  record.lamps.fill(LampMode::White);
  record.lamps[static_cast<int>(Lamp::RUN)] = run;
  record.error = error;
  return record;
}

TEST(TrendStore, RingKeepsTheNewestWithinItsTimeAndSize) {
  TrendStore store(5, 1000);
  for (int i = 0; i < 7; ++i)
    store.append(Family::K, i * kTickIntervalMs, Record(std::to_string(i), LampMode::Red));
  ASSERT_EQ(store.size(), 5u);
  EXPECT_EQ(store.at(0).timeMs, 200);
  EXPECT_EQ(store.newest().values[static_cast<int>(TrendSeries::Fout)], 6);
  store.append(Family::K, 1250, Record("7", LampMode::Red));  // 200 is now older than 1000 ms
  EXPECT_EQ(store.at(0).timeMs, 300);
  EXPECT_EQ(store.firstAtOrAfter(550), 3u);

  // A clock set back keeps its time stamp but not its place.
  store.append(Family::K, 900, Record("8", LampMode::Red));
  EXPECT_EQ(store.newest().timeMs, 900);
  EXPECT_EQ(store.newest().atMs, 1250);

  // Another family's samples have other columns: the history starts afresh.
  store.append(Family::G, 1300, Record("9", LampMode::Red));
  EXPECT_EQ(store.size(), 1u);
  EXPECT_EQ(store.family(), Family::G);
}

TEST(TrendStore, PolylinesBreakAtGapsThinColumnsAndStepLamps) {
  TrendStore store;
  const char* fout[] = {"1.00", "5.00", "2.00", "8.00", "3.00", "", "4.00", "--------", "6.00"};
  const LampMode run[] = {LampMode::White,    LampMode::White, LampMode::Red,
                          LampMode::Red,      LampMode::White, LampMode::Red,
                          LampMode::Blinking, LampMode::Red,   LampMode::Red};
  for (int i = 0; i < 9; ++i) {
    store.append(Family::K, i * kTickIntervalMs, Record(fout[i], run[i], i == 5 ? "Time out" : ""));
  }
  using Line = std::vector<std::pair<std::int64_t, double>>;
  const auto lines = [&store](TrendSeries series, int columns) {
    std::vector<Line> result;
    for (const auto& line : store.polylines(series, 0, 800, columns)) {
      Line points;
      for (const TrendPoint& p : line) points.push_back({p.atMs, p.value});
      result.push_back(points);
    }
    return result;
  };
  // A column per sample: every point, broken at the time-out and at the label without a number.
  EXPECT_EQ(lines(TrendSeries::Fout, 100),
            (std::vector<Line>{
                {{0, 1}, {100, 5}, {200, 2}, {300, 8}, {400, 3}}, {{600, 4}}, {{800, 6}}}));
  // One column for all: its first, lowest, highest and last points of each run.
  EXPECT_EQ(lines(TrendSeries::Fout, 1),
            (std::vector<Line>{{{0, 1}, {300, 8}, {400, 3}}, {{600, 4}}, {{800, 6}}}));
  // A lamp holds its value until the next sample.
  EXPECT_EQ(lines(TrendSeries::RUN, 100),
            (std::vector<Line>{{{0, 0}, {100, 0}, {200, 0}, {200, 1}, {300, 1}, {400, 1}, {400, 0}},
                               {{600, 0.5}, {700, 0.5}, {700, 1}, {800, 1}}}));
  // From the last sample before the stretch to the first after it.
  const auto inner = store.polylines(TrendSeries::Fout, 150, 250, 10);
  ASSERT_EQ(inner.size(), 1u);
  EXPECT_EQ(inner[0].front().atMs, 100);
  EXPECT_EQ(inner[0].back().atMs, 300);
}

TEST(TrendScale, NiceStepsWithZeroOnTheScale) {
  struct Case {
    const char* name;
    double low, high;
    double from, to, step;
    int decimals;
  } cases[] = {
      {"frequency", 0, 60, 0, 60, 20, 0},
      {"small current", 0.05, 0.35, 0, 0.4, 0.1, 1},
      {"bus voltage", 305, 318, 0, 400, 100, 0},
      {"below zero", -3, 10, -5, 10, 5, 0},
      {"nothing", std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
       0, 1, 0.5, 1},
  };
  for (const Case& c : cases) {
    const TrendScale scale = NiceScale(c.low, c.high, 5);
    EXPECT_DOUBLE_EQ(scale.from, c.from) << c.name;
    EXPECT_DOUBLE_EQ(scale.to, c.to) << c.name;
    EXPECT_DOUBLE_EQ(scale.step, c.step) << c.name;
    EXPECT_EQ(scale.decimals, c.decimals) << c.name;
  }
  EXPECT_EQ(TimeTickStep(1), 1000);
  EXPECT_EQ(TimeTickStep(12000), 15000);
  EXPECT_EQ(TimeTickStep(3'600'000), 600000);
}

TEST(TrendTimeRange, ScrollsLiveZoomsHoldsAndGoesBackToLive) {
  TrendStore store;
  TrendTimeRange range;
  EXPECT_EQ(range.shown(store).width(), TrendTimeRange::kLiveAtLeastMs);
  store.append(Family::K, 0, Record("1", LampMode::Red));
  store.append(Family::K, 3000, Record("1", LampMode::Red));
  EXPECT_EQ(range.shown(store).fromMs, 3000 - TrendTimeRange::kLiveAtLeastMs);  // fresh: 10 s
  store.append(Family::K, 300'000, Record("1", LampMode::Red));
  EXPECT_EQ(range.shown(store).fromMs, 300'000 - TrendTimeRange::kDefaultSpanMs);
  EXPECT_EQ(range.shown(store).toMs, 300'000);

  range.zoom(0.5, 0);  // live: a shorter span, still ending at the newest
  EXPECT_TRUE(range.isLive());
  EXPECT_EQ(range.shown(store).width(), 60'000);

  range.hold({100'000, 200'000});  // the rubber band
  store.append(Family::K, 301'000, Record("1", LampMode::Red));
  EXPECT_EQ(range.shown(store).fromMs, 100'000);
  range.zoom(0.5, 120'000);  // about the mouse
  EXPECT_EQ(range.shown(store).fromMs, 110'000);
  EXPECT_EQ(range.shown(store).toMs, 160'000);
  range.zoom(0.0001, 120'000);
  EXPECT_EQ(range.shown(store).width(), TrendTimeRange::kShortestMs);

  range.backToLive();
  EXPECT_EQ(range.shown(store).toMs, 301'000);
  EXPECT_EQ(range.shown(store).width(), 60'000);
  range.pause(store);
  store.append(Family::K, 302'000, Record("1", LampMode::Red));
  EXPECT_EQ(range.shown(store).toMs, 301'000);
}

TEST(TrendPictureTitle, NamesTheLineTheAddressAndTheStretchShown) {
  // The times are local; the rows are written for UTC.
  setenv("TZ", "UTC", 1);
  tzset();
  const std::int64_t noon = 1'781'352'000'000;  // 2026-06-13 12:00:00 UTC
  struct Case {
    const char* name;
    TimeSpan shown;
    int language;
    const char* title;
  } cases[] = {
      {"within a day: the end without its date",
       {noon, noon + 30 * 60'000},
       0,
       "K-Type,COM1,9600,7,N,2 ASCII   slave address 7   2026-06-13 12:00:00 to 12:30:00"},
      {"over midnight: both dates",
       {noon + 11 * 3'600'000 + 50 * 60'000, noon + 12 * 3'600'000 + 10 * 60'000},
       0,
       "K-Type,COM1,9600,7,N,2 ASCII   slave address 7   2026-06-13 23:50:00 to 2026-06-14 "
       "00:10:00"},
      {"Chinese",
       {noon, noon + 2 * 60'000 + 500},
       1,
       "K-Type,COM1,9600,7,N,2 ASCII   通訊位址 7   2026-06-13 12:00:00 至 12:02:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrendPictureTitle("K-Type,COM1,9600,7,N,2 ASCII", 7, c.shown, c.language), c.title)
        << c.name;
  }
  unsetenv("TZ");
  tzset();
}

}  // namespace
