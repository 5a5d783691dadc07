#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/family.h"

// One parameter as the drive keeps it. Families K, W and Q address a parameter as group << 8 |
// index; the others by its number.
struct Parameter {
  std::uint16_t value = 0;
  std::uint16_t minimum = 0;
  std::uint16_t maximum = 9999;
  std::uint16_t attribute = 0;  // bit value 8: read-only
};

constexpr std::uint16_t kReadOnlyAttribute = 8;

using ParameterTable = std::map<std::uint16_t, Parameter>;

// The parameters a new drive of the family holds.
ParameterTable MakeParameterTable(Family family);

enum class WriteResult { Ok, NoSuchAddress, ReadOnly, OutOfRange };

WriteResult WriteParameter(ParameterTable& table, std::uint16_t address, std::uint16_t value);

// Where the family keeps its frequency source and operation source, and the values that hand
// them to the serial line (they light EXT and PU). Absent (address -1) for family J.
struct ControlSources {
  int frequencyAddress = -1;
  std::uint16_t frequencyFromLine = 0;
  int operationAddress = -1;
  std::uint16_t operationFromLine = 0;
};

ControlSources ControlSourcesOf(Family family);

// Overrides values and ranges from the lines of a parameter data file that belong to the
// family ("K: Pr.01-00 [01-00H], C06000, D06000, M40000, m05000, A00000" and the shorter lines
// of the other families). Returns the number of lines taken; `error` names the first line that
// could not be read.
int LoadParameterFile(ParameterTable& table, Family family, const std::string& path,
                      std::string* error);
