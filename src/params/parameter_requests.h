#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/family.h"

// Request texts of the parameter manager, before framing (SS the slave address as two hex
// digits, DD as two decimal digits, STX and ETX the characters 02h and 03h).

// How one family reads and writes a parameter: the address as `addressDigits` digits of
// `addressBase` (hex; G its decimal number), and the requests built around it.
struct FamilyParameterRequests {
  Family family;
  int addressDigits;
  int addressBase;
  // K: SS 03 GGII 0004 (content, maximum, minimum, attribute); W, J, x: SS 03 aaaa 0001;
  // Q: STX SS 08 GGII ETX; X: STX SS 08 aa ETX; G: "R" 03h 01h DD nn.
  std::string (*load)(std::uint32_t slave, std::string_view address);
  // K, W, J, x: SS 06 aaaa vvvv; Q, X: STX SS 17 address vvvv ETX; G: "P" 03h 01h DD nn dddd.
  std::string (*write)(std::uint32_t slave, std::string_view address, std::uint32_t value);
  // Whether arbitrary addresses may be read a byte at a time (function 04, CheckBox_Byte).
  bool byteLoad = false;
  // Fast exchange: at most this many parameters in one read (function 03 from the first one);
  // 0 where a parameter is not one register (K answers four for each).
  int blockLoad = 0;
  // Whether its reads name registers and their count (Modbus), so that a read can be confirmed
  // by a read of another count, whose answer a late one cannot pass.
  bool readsRegisters = false;
};

// SS 03 aaaa nnnn, `count` registers from `address`: fast exchange's block read, and the reads
// that confirm another.
std::string RegisterReadRequest(std::uint32_t slave, std::uint32_t address, int count);

const FamilyParameterRequests& ParameterRequestsOf(Family family);
std::span<const FamilyParameterRequests> ParameterRequestsTable();

// A register or parameter address in the family's request digits (upper-case hex).
std::string RequestAddressText(const FamilyParameterRequests& requests, std::uint32_t address);

// Families K, W, J and x only.
std::string DirFreqRequest(std::uint32_t slave);  // SS 03 2101 0002
// SS 03 aaaa 0001; function 04 for family K with the byte box ticked.
std::string AddressLoadRequest(std::uint32_t slave, std::uint32_t address, bool byteFunction);
std::string AddressWriteRequest(std::uint32_t slave, std::uint32_t address, std::uint32_t value);

// MaskEdit_WriteAdr per family: how many characters the address has, their base, how the
// progress line of a direct write ends, and the field's edit mask and start text.
struct WriteAddressField {
  Family family;
  int width;
  int base;
  std::string_view progressEnd;
  std::string_view mask;
  std::string_view startText;
};
const WriteAddressField& WriteAddressFieldOf(Family family);

// The typed address of a direct write or of an address load: `width` characters with unfilled
// positions as "0", each a digit of `base`. Empty when a character is not.
std::optional<std::string> TypedAddressDigits(std::string_view typed, int width, int base);
