#pragma once

#include <array>

#include "monitor/status_view.h"

// Which value labels (with their caption labels) and which lamps a family has.
struct IndicatorEnableRow {
  std::array<bool, kStatusValueCount> values;  // in StatusValue order
  std::array<bool, kLampCount> lamps;          // in Lamp order
};

// The row of IndicatorEnableTable for a family code (K, G, W, x, X, Q, J; any other reads as K).
const IndicatorEnableRow& IndicatorEnablesFor(char family);
