#pragma once

#include <cstddef>
#include <cstdint>

#include "comm/serial_port.h"

// The time one character takes on the line: start bit, data bits, parity bit, stop bits.
double CharacterMs(const PortSettings& port);
// The time `characters` take on the line, rounded up to whole milliseconds.
std::int64_t WireMs(std::size_t characters, const PortSettings& port);
