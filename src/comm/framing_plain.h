#pragma once

#include "comm/framing.h"

// Family G: plain messages without checksum, sent as they are (at most 63 characters). The
// answer, always 11 characters, ends after three quiet ticks.
const FramingUnit& PlainFraming();
