#pragma once

#include <array>

#include "core/family.h"
#include "monitor/status_view.h"

// Which value labels (with their caption labels) and which lamps a family has.
struct IndicatorEnableRow {
  Family family;
  std::array<bool, kStatusValueCount> values;  // in StatusValue order
  std::array<bool, kLampCount> lamps;          // in Lamp order
};

// The row of IndicatorEnableTable for a family.
const IndicatorEnableRow& IndicatorEnablesFor(Family family);
