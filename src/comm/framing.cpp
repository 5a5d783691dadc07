#include "comm/framing.h"

#include <array>

#include "comm/families.h"
#include "comm/framing_modbus.h"
#include "comm/framing_plain.h"
#include "comm/framing_stx_etx.h"

namespace {

// One row per unit: the framing a family names, the mode it serves (nothing: every mode) and the
// unit. A new framing is a new unit and its row here.
struct FramingRow {
  Framing framing;
  std::optional<ModbusMode> mode;
  const FramingUnit& (*unit)();
};

constexpr std::array<FramingRow, 4> kFramingRows = {{
    {Framing::Modbus, ModbusMode::Ascii, ModbusAsciiFraming},
    {Framing::Modbus, ModbusMode::Rtu, ModbusRtuFraming},
    {Framing::StxEtx, std::nullopt, StxEtxFraming},
    {Framing::Plain, std::nullopt, PlainFraming},
}};

constexpr bool Serves(const FramingRow& row, Framing framing, ModbusMode mode) {
  return row.framing == framing && (!row.mode || *row.mode == mode);
}

// Every framing has exactly one unit in every mode.
constexpr bool CoversEveryFraming() {
  for (Framing framing : kAllFramings) {
    for (ModbusMode mode : {ModbusMode::Ascii, ModbusMode::Rtu}) {
      int found = 0;
      for (const FramingRow& row : kFramingRows) found += Serves(row, framing, mode) ? 1 : 0;
      if (found != 1) return false;
    }
  }
  return true;
}
static_assert(CoversEveryFraming());

}  // namespace

const FramingUnit& FramingOf(Family family, ModbusMode mode) {
  const Framing framing = DescriptionOf(family).framing;
  for (const FramingRow& row : kFramingRows) {
    if (Serves(row, framing, mode)) return row.unit();
  }
  return kFramingRows.front().unit();  // unreachable: every framing has its units
}
