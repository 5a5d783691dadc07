#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "comm/framing.h"
#include "comm/serial_port.h"
#include "core/family.h"
#include "core/traffic.h"

// Frames a request text for the family and mode with its framing unit: Modbus ASCII (":" + hex +
// LRC + CR LF), Modbus RTU (the bytes and their CRC, low byte first), Modbus TCP (the MBAP header
// and the bytes), X/Q (the message and its sum) or G (as it is). Nothing when a request is longer
// than its frame can hold: 63 bytes in Modbus ASCII, 60 in RTU and TCP, 63 characters for X, Q
// and G.
std::optional<Frame> FrameRequest(std::string_view request, Family familyCode, ModbusMode commMode,
                                  Carrier carrier);

// Frames the request for what carries the port's frames, numbers it (a Modbus TCP transaction:
// one count for the process, taken here and nowhere else), writes it to the open port and hands
// the framed text to the traffic hook. Returns the frame; nothing, and nothing written, when the
// request is too long.
std::optional<Frame> SendFrame(std::string_view request, SerialPort& port, Family familyCode,
                               ModbusMode commMode, const TrafficList& traffic);
