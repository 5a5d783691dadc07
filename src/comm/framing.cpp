#include "comm/framing.h"

#include <array>

#include "comm/families.h"
#include "comm/framing_modbus.h"
#include "comm/framing_plain.h"
#include "comm/framing_stx_etx.h"

namespace {

// One row per unit: the framing a family names, the mode it serves (nothing: every mode), the
// carrier and the unit. A new framing is a new unit and its row here.
struct FramingRow {
  Framing framing;
  std::optional<ModbusMode> mode;
  Carrier carrier;
  const FramingUnit& (*unit)();
};

constexpr auto kLine = Carrier::SerialLine;

constexpr std::array<FramingRow, 5> kFramingRows = {{
    {Framing::Modbus, ModbusMode::Ascii, kLine, ModbusAsciiFraming},
    {Framing::Modbus, ModbusMode::Rtu, kLine, ModbusRtuFraming},
    {Framing::StxEtx, std::nullopt, kLine, StxEtxFraming},
    {Framing::Plain, std::nullopt, kLine, PlainFraming},
    {Framing::Modbus, std::nullopt, Carrier::ModbusTcp, ModbusTcpFraming},
}};

constexpr bool Serves(const FramingRow& row, Framing framing, ModbusMode mode, Carrier carrier) {
  return row.framing == framing && row.carrier == carrier && (!row.mode || *row.mode == mode);
}

// Every framing has exactly one unit in every mode on a serial line, and at most one over any
// other carrier.
constexpr bool CoversEveryFraming() {
  for (Framing framing : kAllFramings) {
    for (ModbusMode mode : {ModbusMode::Ascii, ModbusMode::Rtu}) {
      for (Carrier carrier : {Carrier::SerialLine, Carrier::ModbusTcp}) {
        int found = 0;
        for (const FramingRow& row : kFramingRows) {
          found += Serves(row, framing, mode, carrier) ? 1 : 0;
        }
        if (found > 1 || (carrier == kLine && found != 1)) return false;
      }
    }
  }
  return true;
}
static_assert(CoversEveryFraming());

const FramingRow* FindRow(Family family, ModbusMode mode, Carrier carrier) {
  const Framing framing = DescriptionOf(family).framing;
  for (const FramingRow& row : kFramingRows) {
    if (Serves(row, framing, mode, carrier)) return &row;
  }
  return nullptr;
}

}  // namespace

const FramingUnit& FramingOf(Family family, ModbusMode mode, Carrier carrier) {
  const FramingRow* row = FindRow(family, mode, carrier);
  if (row == nullptr) row = FindRow(family, mode, kLine);
  return row != nullptr ? row->unit() : kFramingRows.front().unit();
}

bool CarrierTakes(Carrier carrier, Family family) {
  return FindRow(family, ModbusMode::Ascii, carrier) != nullptr;
}
