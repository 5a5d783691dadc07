/*
 * Describes the eight plotted series in one constant table indexed by the enum, and turns a record
 * into each series' value. A value series parses its label's text as a decimal number. A lamp
 * series maps the lamp's mode to a step height. A failed record, unparsable text or an unavailable
 * lamp gives NaN, which the store and the plot treat as a gap rather than as zero.
 */
#include "monitor/trend_series.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "monitor/indicator_table.h"

namespace {

// NaN never compares equal, so callers test for a gap with std::isnan.
constexpr double kGap = std::numeric_limits<double>::quiet_NaN();

constexpr TrendSeriesRow Value(TrendSeries series, StatusValue value, const char* unit,
                               TrendAxis axis, Text caption, bool shown) {
  // A value row's lamp field is never read, since isLamp is false.
  return {series, false, value, Lamp::RUN, unit, axis, caption, shown};
}
constexpr TrendSeriesRow Step(TrendSeries series, Lamp lamp, Text caption) {
  return {series, true, StatusValue::ErrNum, lamp, "", TrendAxis::Lamps, caption, true};
}

// TrendSeriesOf indexes this array by the enum, so rows must follow the enum's order; InOrder
// checks this at compile time.
constexpr std::array<TrendSeriesRow, kTrendSeriesCount> kSeries = {{
    Value(TrendSeries::Fcom, StatusValue::Fcom, "Hz", TrendAxis::Left,
          {"Freq. command", "頻率命令"}, true),
    Value(TrendSeries::Fout, StatusValue::Fout, "Hz", TrendAxis::Left, {"Output freq.", "輸出頻率"},
          true),
    Value(TrendSeries::Cout, StatusValue::Cout, "A", TrendAxis::Right,
          {"Output current", "輸出電流"}, true),
    Value(TrendSeries::VDCB, StatusValue::VDCB, "V", TrendAxis::Right,
          {"DC bus voltage", "直流母線電壓"}, false),
    Value(TrendSeries::Vout, StatusValue::Vout, "V", TrendAxis::Right,
          {"Output voltage", "輸出電壓"}, false),
    Value(TrendSeries::Counter, StatusValue::Counter, "", TrendAxis::Right,
          {"Counter value", "計數器數值"}, false),
    Step(TrendSeries::RUN, Lamp::RUN, {"RUN", "運轉"}),
    Step(TrendSeries::FWD, Lamp::FWD, {"FWD", "正轉"}),
}};

constexpr bool InOrder() {
  for (int i = 0; i < kTrendSeriesCount; ++i) {
    if (static_cast<int>(kSeries[i].series) != i) return false;
  }
  return true;
}
static_assert(InOrder());

// The labels show plain decimal numbers ("60.00"); anything else ("--------") is no value.
double LabelNumber(const std::string& text) {
  double number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  // stop != end rejects trailing text such as a unit, and isfinite rejects the "inf" and "nan"
  // forms that from_chars accepts; empty text fails outright.
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(number)) return kGap;
  return number;
}

}  // namespace

std::span<const TrendSeriesRow> TrendSeriesTable() { return kSeries; }

const TrendSeriesRow& TrendSeriesOf(TrendSeries series) {
  return kSeries[static_cast<int>(series)];
}

bool TrendSeriesAvailable(Family family, TrendSeries series) {
  const TrendSeriesRow& row = TrendSeriesOf(series);
  const IndicatorEnableRow& enables = IndicatorEnablesFor(family);
  // This reads the same enable row that picks the CSV columns, so a series is plottable exactly
  // when its column is written.
  return row.isLamp ? enables.lamps[static_cast<int>(row.lamp)]
                    : enables.values[static_cast<int>(row.value)];
}

double TrendValue(const StatusRecord& record, TrendSeries series) {
  if (record.failed()) return kGap;
  const TrendSeriesRow& row = TrendSeriesOf(series);
  if (!row.isLamp) return LabelNumber(record.values[static_cast<int>(row.value)]);
  switch (record.lamps[static_cast<int>(row.lamp)]) {
    case LampMode::Red:
      return 1;
    case LampMode::Blinking:
      // A blinking lamp plots halfway between lit and unlit.
      return 0.5;
    case LampMode::White:
      return 0;
    case LampMode::Unavailable:
      break;
  }
  return kGap;
}
