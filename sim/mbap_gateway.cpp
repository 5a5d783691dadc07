/*
 * Converts between the MBAP frames of a Modbus TCP client and the frames on the drive's serial
 * line. TakeMbapRequest cuts a request out of the client's byte stream, and LineFrameOf frames its
 * unit id and PDU for the line. MessageOfLineFrame checks and unwraps what the drive answers, and
 * MbapFrameOf wraps that answer again under the request's transaction number.
 */
#include "sim/mbap_gateway.h"

#include <string>

#include "comm/checksums.h"

namespace {

// Transaction number, protocol id and length come before the unit id.
constexpr std::size_t kHeadBytes = 6;

}  // namespace

std::optional<MbapRequest> TakeMbapRequest(Bytes& received) {
  while (received.size() >= kHeadBytes) {
    // The length field counts the unit id and everything after it. For 00 01 00 00 00 06, the
    // whole frame is 6 + 6 = 12 bytes.
    const std::size_t length = received[4] * 256U + received[5];
    // An incomplete frame is left in received untouched, so later bytes can complete it.
    if (received.size() < kHeadBytes + length) return std::nullopt;
    const auto end = received.begin() + static_cast<std::ptrdiff_t>(kHeadBytes + length);
    const bool modbus = received[2] == 0 && received[3] == 0;
    MbapRequest request{static_cast<std::uint16_t>(received[0] << 8 | received[1]),
                        Bytes(received.begin() + kHeadBytes, end)};
    received.erase(received.begin(), end);
    // A frame of another protocol, or one shorter than unit id plus function, has already been
    // erased at this point, and the loop goes on to the next frame.
    if (modbus && request.message.size() >= 2) return request;
  }
  return std::nullopt;
}

Bytes LineFrameOf(const Bytes& message, bool rtu) {
  if (rtu) {
    Bytes frame = message;
    const std::uint16_t crc = ComputeCrc16(message.data(), message.size());
    frame.push_back(static_cast<std::uint8_t>(crc >> 8));  // low byte first, as it is kept
    frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    return frame;
  }
  const std::string text = ":" + BytesToHexText(message) +
                           NumberToText(ComputeLrc(message.data(), message.size()), 16, 2) + "\r\n";
  return Bytes(text.begin(), text.end());
}

std::optional<Bytes> MessageOfLineFrame(const Bytes& frame, bool rtu) {
  if (rtu) {
    if (frame.size() < 4) return std::nullopt;
    const std::size_t n = frame.size() - 2;
    const std::uint16_t crc = ComputeCrc16(frame.data(), n);
    if (frame[n] != (crc >> 8) || frame[n + 1] != (crc & 0xFF)) return std::nullopt;
    return Bytes(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(n));
  }
  if (frame.size() < 7 || frame.front() != ':' || frame[frame.size() - 1] != '\n') {
    return std::nullopt;
  }
  // The leading ':' and the last two bytes (CR LF) are cut off before decoding; the last decoded
  // byte is the LRC.
  Bytes bytes = HexTextToBytes(std::string(frame.begin() + 1, frame.end() - 2));
  if (bytes.size() < 2) return std::nullopt;
  const std::size_t n = bytes.size() - 1;
  if (ComputeLrc(bytes.data(), n) != bytes[n]) return std::nullopt;
  bytes.pop_back();
  return bytes;
}

Bytes MbapFrameOf(std::uint16_t transaction, const Bytes& message) {
  Bytes frame;
  frame.reserve(6 + message.size());
  // Three big-endian words: the transaction number, protocol id 0, and the length of message,
  // which already includes the unit id.
  for (std::size_t value : {std::size_t{transaction}, std::size_t{0}, message.size()}) {
    frame.push_back(static_cast<std::uint8_t>(value >> 8));
    frame.push_back(static_cast<std::uint8_t>(value & 0xFF));
  }
  frame.insert(frame.end(), message.begin(), message.end());
  return frame;
}
