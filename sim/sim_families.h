#pragma once

#include <cstdint>
#include <optional>

#include "core/family.h"

// How a simulated drive finds the requests on its line.
enum class LineFraming {
  Modbus,      // K, W, x, J: Modbus ASCII, or RTU in byte mode
  Characters,  // X, Q: STX, address, command, data, ETX, sum
  G,           // plain messages without checksum, always in byte mode
};

// What sets the families apart on the drive's side of the line, one row per family. The drive
// keeps this apart from the program's family tables: it answers as a drive would, on its own.
struct SimFamily {
  Family family;
  LineFraming framing;
  bool rtu;                    // also speaks Modbus RTU (G's byte mode counts as one)
  bool runDirectionCodes;      // the status word codes run state and direction in two bits each
  bool describesParameters;    // a read of four registers at a parameter gives its content,
                               // maximum, minimum and attribute; function 04 reads bytes
  int parameterAddressDigits;  // X/Q: hex digits of a parameter's address in a request
  // X/Q: the parameter that holds the frequency command.
  std::optional<std::uint16_t> frequencyCommandParameter;
};

const SimFamily& SimFamilyOf(Family family);
