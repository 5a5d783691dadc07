#include "monitor/indicator_table.h"

namespace {

// clang-format off
// value labels: ErrNum AMD Fcom Fout Cout VDCB Vout MultiStep PLCStep PLCTime Counter
// lamps:        RUN STOP FWD REV JOG EXT PU
constexpr std::array<IndicatorEnableRow, 7> kIndicatorEnableTable = {{
    {Family::K, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1}},
    {Family::G, {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 0, 0}},
    {Family::W, {1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1}, {1, 1, 1, 1, 1, 1, 1}},
    {Family::Q, {1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1}, {1, 1, 1, 1, 1, 0, 0}},
    {Family::X, {1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1}, {1, 1, 1, 1, 1, 0, 0}},
    {Family::x, {1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1}, {1, 1, 1, 1, 1, 1, 1}},
    {Family::J, {1, 1, 1, 1, 0, 1, 1, 0, 0, 0, 0}, {1, 1, 1, 1, 0, 0, 1}},
}};
// clang-format on
static_assert(CoversEveryFamily(kIndicatorEnableTable));

}  // namespace

const IndicatorEnableRow& IndicatorEnablesFor(Family family) {
  return RowOf(kIndicatorEnableTable, family);
}
