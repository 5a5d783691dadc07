#include "monitor/indicator_table.h"

namespace {

// value labels: ErrNum AMD Fcom Fout Cout VDCB Vout MultiStep PLCStep PLCTime Counter
// lamps:        RUN STOP FWD REV JOG EXT PU
constexpr IndicatorEnableRow kRowK{{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1}};
constexpr IndicatorEnableRow kRowG{{1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 0, 0}};
constexpr IndicatorEnableRow kRowW{{1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1}, {1, 1, 1, 1, 1, 1, 1}};
constexpr IndicatorEnableRow kRowX{{1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1}, {1, 1, 1, 1, 1, 0, 0}};
constexpr IndicatorEnableRow kRowJ{{1, 1, 1, 1, 0, 1, 1, 0, 0, 0, 0}, {1, 1, 1, 1, 0, 0, 1}};

}  // namespace

const IndicatorEnableRow& IndicatorEnablesFor(char family) {
  switch (family) {
    case 'G':
      return kRowG;
    case 'W':
    case 'x':
      return kRowW;
    case 'X':
    case 'Q':
      return kRowX;
    case 'J':
      return kRowJ;
    default:
      return kRowK;
  }
}
