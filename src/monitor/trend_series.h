#pragma once

#include <array>
#include <span>

#include "core/family.h"
#include "core/text.h"
#include "monitor/status_record.h"

// The values a trend plots: those of the status answer that move with the motor, and the RUN and
// FWD lamps as steps.
enum class TrendSeries { Fcom, Fout, Cout, VDCB, Vout, Counter, RUN, FWD };
inline constexpr int kTrendSeriesCount = 8;

// Hertz on the left scale, amperes, volts and the counter on the right one; the lamps in a band
// of their own along the bottom, without a scale.
enum class TrendAxis { Left, Right, Lamps };

struct TrendSeriesRow {
  TrendSeries series;
  bool isLamp;
  StatusValue value;  // the label a value series follows
  Lamp lamp;          // the lamp a step series follows
  const char* unit;   // as the axis names it; empty for the counter and the lamps
  TrendAxis axis;
  Text caption;
  bool shownAtFirst;
};

std::span<const TrendSeriesRow> TrendSeriesTable();
const TrendSeriesRow& TrendSeriesOf(TrendSeries series);

// Whether the family's window has the series' label or lamp.
bool TrendSeriesAvailable(Family family, TrendSeries series);

// A series' value in a record: the number its label shows, a lamp as 1 (lit), 0.5 (blinking) or
// 0 (unlit). Not a number (a gap) when the exchange failed or the label holds no number yet.
double TrendValue(const StatusRecord& record, TrendSeries series);
