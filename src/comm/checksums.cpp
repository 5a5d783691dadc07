/*
 * Computes the checksums the framings append: the Modbus LRC, the Modbus CRC-16 and the X/Q
 * character sum.
 */
#include "comm/checksums.h"

#include "core/hex_text.h"

std::uint8_t ComputeLrc(const std::uint8_t* bytes, std::size_t count) {
  std::uint8_t lrc = 0;
  for (std::size_t i = 0; i < count; ++i) lrc = static_cast<std::uint8_t>(lrc - bytes[i]);
  return lrc;
}

std::uint16_t ComputeCrc16(const std::uint8_t* bytes, std::size_t count) {
  std::uint16_t crc = 0xFFFF;
  for (std::size_t i = 0; i < count; ++i) {
    crc ^= bytes[i];
    for (int bit = 0; bit < 8; ++bit) {
      const bool carry = (crc & 1) != 0;
      crc >>= 1;
      if (carry) crc ^= 0xA001;
    }
  }
  // The bytes are swapped, so a CRC of 0x1234 returns 0x3412, whose hex text starts with the low
  // byte.
  return static_cast<std::uint16_t>((crc << 8) | (crc >> 8));
}

std::string SumChecksum(std::string_view text) {
  unsigned sum = 0;
  // Starting at index 1 skips the STX.
  for (std::size_t i = 1; i < text.size(); ++i) sum += static_cast<unsigned char>(text[i]);
  return NumberToText(sum & 0xFF, 16, 2);
}
