/*
 * Turns port settings into line time: the bits of one character over the baud rate, then a count
 * of characters rounded up to whole milliseconds.
 */
#include "comm/line_time.h"

#include <algorithm>
#include <cmath>

double CharacterMs(const PortSettings& port) {
  const int bits = 1 + port.DataBits + (port.Parity == ParityKind::None ? 0 : 1) + port.StopBits;
  // A baud below 1 counts as 1, so there is no division by zero; 8 data bits, no parity and 1 stop
  // bit at 9600 baud give 10 bits, about 1.04 ms.
  return bits * 1000.0 / std::max(port.Baud, 1);
}

std::int64_t WireMs(std::size_t characters, const PortSettings& port) {
  return static_cast<std::int64_t>(std::ceil(static_cast<double>(characters) * CharacterMs(port)));
}
