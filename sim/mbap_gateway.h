#pragma once

#include <cstdint>
#include <optional>

#include "core/hex_text.h"

// The drive behind a Modbus TCP gateway: MBAP frames from a client become frames on the drive's
// own line (Modbus ASCII or RTU), and what the drive answers goes back in an MBAP frame with the
// request's transaction number. Written from the gateway's side of the protocol, without the
// program's framing units.

struct MbapRequest {
  std::uint16_t transaction = 0;
  Bytes message;  // unit id, function, data
};

// The first complete frame at the front of what a client sent, taken out of it; nothing while it
// is incomplete. A frame of another protocol than Modbus (protocol id not 0) is dropped unread.
std::optional<MbapRequest> TakeMbapRequest(Bytes& received);

// A message as it goes on the drive's line: ":", hex, LRC, CR LF; or the bytes and their CRC.
Bytes LineFrameOf(const Bytes& message, bool rtu);

// The message of a frame from the drive's line; nothing when its checksum or shape is wrong (a
// gateway passes no broken frame on).
std::optional<Bytes> MessageOfLineFrame(const Bytes& frame, bool rtu);

Bytes MbapFrameOf(std::uint16_t transaction, const Bytes& message);
