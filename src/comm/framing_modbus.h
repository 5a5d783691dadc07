#pragma once

#include "comm/framing.h"

// The Modbus framing in its two modes. ASCII: ":", the message as hex text, its LRC, CR LF; at
// most 63 message bytes. RTU: the message bytes and their CRC, low byte first; at most 60 message
// bytes. Both verify the same message shapes (see CheckAnswer).
const FramingUnit& ModbusAsciiFraming();
const FramingUnit& ModbusRtuFraming();
