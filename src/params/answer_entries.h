#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "comm/answer.h"

// The list lines made from load answers that passed the answer check. What a reader indexes is
// given as the length the check must find: message bytes (address, function, count, data) for
// the Modbus families, received characters for the others.

// A parameter answer: K reads four registers (content, maximum, minimum, attribute), W, J and x
// one; Q and X carry the value as four hex characters, G as four decimal characters.
std::size_t ParameterAnswerLength(char family);
// Empty when the value characters are not digits of their base.
std::optional<std::string> ParameterEntryOf(const Answer& answer, std::uint32_t group,
                                            std::uint32_t index);

// Registers 2101h and 2102h: the direction line and the frequency line.
constexpr std::size_t kDirFreqAnswerLength = 3 + 4;
struct DirFreqEntries {
  std::string direction;
  std::string frequency;
};
DirFreqEntries DirFreqEntriesOf(const Answer& answer);

// One register, or with the byte function (family K) one byte.
std::size_t AddressAnswerLength(bool byteFunction);
std::string AddressEntryOf(const Answer& answer, std::uint32_t address, bool byteFunction);
