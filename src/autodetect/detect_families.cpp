#include "autodetect/detect_families.h"

#include <array>

#include "comm/families.h"
#include "core/hex_text.h"

namespace {

std::string Hex2(std::int32_t address) {
  return NumberToText(static_cast<std::uint32_t>(address), 16, 2);
}

// Modbus function 03: one register at 2102H, framed as ASCII or RTU by the probe's entry.
std::string ModbusProbe(std::int32_t address) { return Hex2(address) + "0321020001"; }

// STX, address, command 19, ETX; the framing appends the sum.
std::string CharacterProbe(std::int32_t address) {
  return std::string(1, '\x02') + Hex2(address) + "19" + std::string(1, '\x03');
}

// Q, then the bytes 03 and 01, the address as two decimal digits and "00"; sent as built.
std::string GProbe(std::int32_t address) {
  return std::string("Q\x03\x01") + NumberToText(static_cast<std::uint32_t>(address), 10, 2) + "00";
}

const std::array<DetectFamily, 5>& Table() {
  static const std::array<DetectFamily, 5> table = {{
      {Family::K, "Series K", DescriptionOf(Family::K).baudList, kProtocolListK, 254, ModbusProbe},
      {Family::G, "Series G", DescriptionOf(Family::G).baudList, kProtocolListG, 31, GProbe},
      {Family::W, "Series W", DescriptionOf(Family::K).baudList, kProtocolListW, 254, ModbusProbe},
      {Family::Q, "Series Q", DescriptionOf(Family::K).baudList, kProtocolListX, 255,
       CharacterProbe},
      {Family::X, "Series X", DescriptionOf(Family::K).baudList, kProtocolListX, 254,
       CharacterProbe},
  }};
  return table;
}

}  // namespace

std::span<const DetectFamily> DetectFamilies() { return Table(); }

const DetectFamily* FindDetectFamily(Family wanted) {
  for (const DetectFamily& family : Table()) {
    if (family.family == wanted) return &family;
  }
  return nullptr;
}
