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
      {'K', "Series K", FamilyOfCode('K').baudList, kProtocolListK, 254, ModbusProbe},
      {'G', "Series G", FamilyOfCode('G').baudList, kProtocolListG, 31, GProbe},
      {'W', "Series W", FamilyOfCode('K').baudList, kProtocolListW, 254, ModbusProbe},
      {'Q', "Series Q", FamilyOfCode('K').baudList, kProtocolListX, 255, CharacterProbe},
      {'X', "Series X", FamilyOfCode('K').baudList, kProtocolListX, 254, CharacterProbe},
  }};
  return table;
}

}  // namespace

std::span<const DetectFamily> DetectFamilies() { return Table(); }

const DetectFamily* FindDetectFamily(char familyCode) {
  for (const DetectFamily& family : Table()) {
    if (family.code == familyCode) return &family;
  }
  return nullptr;
}
