#pragma once

#include "comm/framing.h"

// Families X and Q: STX, address, command, fields, ETX and a sum of two hex digits; a request
// holds at most 63 characters before its sum. The answer ends two characters after its last ETX.
const FramingUnit& StxEtxFraming();
