#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Two's complement of the 8-bit sum of the bytes; 0 for no bytes.
std::uint8_t ComputeLrc(const std::uint8_t* bytes, std::size_t count);

// The Modbus CRC-16 (start FFFF, polynomial A001, no final XOR) with its two bytes swapped, so that
// writing it as 4 hex digits gives the low byte first, as it goes on the line.
std::uint16_t ComputeCrc16(const std::uint8_t* bytes, std::size_t count);

// The sum of the X/Q character framing: the character codes of every character after the first
// (the STX), modulo 256, as 2 upper-case hex digits.
std::string SumChecksum(std::string_view text);
