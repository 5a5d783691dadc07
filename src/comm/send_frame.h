#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "comm/serial_port.h"
#include "core/family.h"
#include "core/hex_text.h"
#include "core/traffic.h"

// A request as it goes on the line: the framed text that the windows show and the traffic hook
// logs, and the bytes written to the port (in RTU mode the text is the hex text with its CRC).
struct Frame {
  std::string text;
  Bytes bytes;
};

// A Modbus request holds at most 63 bytes in ASCII mode and 60 plus the CRC in RTU mode; an X/Q
// or G request at most 63 characters before its sum (the longest the windows build has 14), so a
// typed request cannot put an unbounded message on the line.
constexpr std::size_t kMaxAsciiRequestBytes = 63;
constexpr std::size_t kMaxRtuRequestBytes = 60;
constexpr std::size_t kMaxCharacterRequest = 63;

// Frames a request text for the family and mode: Modbus ASCII (":" + hex + LRC + CR LF), Modbus
// RTU (the bytes and their CRC, low byte first), X/Q (the message and its sum) or G (as it is).
// Nothing when a request is longer than its frame can hold.
std::optional<Frame> FrameRequest(std::string_view request, Family familyCode, ModbusMode commMode);

// Frames the request, writes it to the open port and hands the framed text to the traffic hook.
// Returns the framed text; nothing, and nothing written, when the request is too long.
std::optional<std::string> SendFrame(std::string_view request, SerialPort& port, Family familyCode,
                                     ModbusMode commMode, const TrafficList& traffic);
