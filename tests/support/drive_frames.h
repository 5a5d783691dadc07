#pragma once

#include <string>
#include <vector>

#include "comm/checksums.h"
#include "core/hex_text.h"

// Answers as a drive puts them on the line, for feeding the engines in tests and the windows in the
// screenshots.

inline Bytes ModbusMessage(std::uint8_t function, const std::vector<std::uint16_t>& registers) {
  Bytes bytes{0x01, function, static_cast<std::uint8_t>(registers.size() * 2)};
  for (std::uint16_t r : registers) {
    bytes.push_back(static_cast<std::uint8_t>(r >> 8));
    bytes.push_back(static_cast<std::uint8_t>(r & 0xFF));
  }
  return bytes;
}

inline Bytes AsciiFrame(const Bytes& message) {
  const std::string text = ":" + BytesToHexText(message) +
                           NumberToText(ComputeLrc(message.data(), message.size()), 16, 2) + "\r\n";
  return Bytes(text.begin(), text.end());
}

inline Bytes RtuFrame(Bytes message) {
  const std::uint16_t crc = ComputeCrc16(message.data(), message.size());
  message.push_back(static_cast<std::uint8_t>(crc >> 8));
  message.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  return message;
}

// A Modbus TCP frame: transaction number, protocol id, the length of what follows, then the
// message (unit id first).
inline Bytes MbapFrame(std::uint16_t transaction, const Bytes& message,
                       std::uint16_t protocol = 0) {
  Bytes frame;
  frame.reserve(6 + message.size());
  for (std::size_t value : {std::size_t{transaction}, std::size_t{protocol}, message.size()}) {
    frame.push_back(static_cast<std::uint8_t>(value >> 8));
    frame.push_back(static_cast<std::uint8_t>(value & 0xFF));
  }
  frame.insert(frame.end(), message.begin(), message.end());
  return frame;
}

// A Modbus status answer of n registers, 0 except those given.
inline Bytes StatusRegisters(std::vector<std::uint16_t> registers, std::size_t n) {
  registers.resize(n, 0);
  return ModbusMessage(0x03, registers);
}

// An X/Q message from STX to ETX with its sum.
inline Bytes XQFrame(const std::string& message) {
  const std::string text = message + SumChecksum(message);
  return Bytes(text.begin(), text.end());
}

// An X/Q status answer from drive 01 with its error number and status characters, the other
// fields zero.
inline Bytes XQStatusAnswer(const std::string& error, const std::string& status) {
  return XQFrame(
      "\x02"
      "0109" +
      error + status + std::string(30, '0') + "\x03");
}

inline Bytes Chars(const std::string& text) { return Bytes(text.begin(), text.end()); }
