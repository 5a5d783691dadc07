#pragma once

#include <cstdint>
#include <string>

#include "comm/answer.h"
#include "core/family.h"

// The list lines made from load answers that passed the answer check, read from the checked
// message (which the check has verified against the request: register counts, echoed fields,
// hex and decimal digits).

// A parameter answer: K reads four registers (content, maximum, minimum, attribute), W, J and x
// one; Q and X carry the value as four hex characters after the echoed address, G as four decimal
// digits.
std::string ParameterEntryOf(Family family, const AnswerMessage& message, std::uint32_t group,
                             std::uint32_t index);

// Registers 2101h and 2102h: the direction line and the frequency line.
struct DirFreqEntries {
  std::string direction;
  std::string frequency;
};
DirFreqEntries DirFreqEntriesOf(Family family, const AnswerMessage& message);

// One register, or with the byte function (family K) one byte.
std::string AddressEntryOf(Family family, const AnswerMessage& message, std::uint32_t address,
                           bool byteFunction);
