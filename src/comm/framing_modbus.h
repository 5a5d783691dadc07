#pragma once

#include "comm/framing.h"

// The Modbus framing in its two modes. ASCII: ":", the message as hex text, its LRC, CR LF; at
// most 63 message bytes. RTU: the message bytes and their CRC, low byte first; at most 60 message
// bytes. Both verify the same message shapes (see CheckAnswer).
const FramingUnit& ModbusAsciiFraming();
const FramingUnit& ModbusRtuFraming();

// Modbus through a TCP gateway: the MBAP header (a transaction number, one more for every
// request framed, protocol 0, the length of what follows) before the message, whose address is
// the unit id; no checksum. An answer counts only with its request's transaction number, and
// ends once it is as long as its header says. The windows show it as hex text.
const FramingUnit& ModbusTcpFraming();
