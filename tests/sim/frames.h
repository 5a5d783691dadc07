#pragma once

#include <string>
#include <vector>

#include "comm/checksums.h"
#include "core/hex_text.h"
#include "sim/drive.h"

// Requests framed the way they go on the line, and answers taken apart, for the simulator tests.

// ":" hex LRC CR LF.
inline Bytes AsciiRequest(const std::string& hex) {
  const Bytes b = HexTextToBytes(hex);
  return TextBytes(":" + hex + NumberToText(ComputeLrc(b.data(), b.size()), 16, 2) + "\r\n");
}

// The bytes followed by the CRC, low byte first.
inline Bytes RtuRequest(const std::string& hex) {
  Bytes b = HexTextToBytes(hex);
  const std::uint16_t crc = ComputeCrc16(b.data(), b.size());
  b.push_back(static_cast<std::uint8_t>(crc >> 8));
  b.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  return b;
}

// STX, address, command, data, ETX and the sum of everything after the STX.
inline Bytes CharacterRequest(const std::string& inside) {
  const std::string text = "\x02" + inside + "\x03";
  return TextBytes(text + SumChecksum(text));
}

// The hex text of a Modbus ASCII answer after checking its frame and LRC; "bad frame" otherwise.
inline std::string AsciiAnswerHex(const Bytes& answer) {
  const std::string text(answer.begin(), answer.end());
  if (text.size() < 9 || text[0] != ':' || text.substr(text.size() - 2) != "\r\n")
    return "bad frame";
  const std::string hex = text.substr(1, text.size() - 5);
  const Bytes b = HexTextToBytes(hex);
  if (NumberToText(ComputeLrc(b.data(), b.size()), 16, 2) != text.substr(text.size() - 4, 2))
    return "bad LRC";
  return hex;
}

// The hex text of a Modbus RTU answer without its CRC after checking it; "bad CRC" otherwise.
inline std::string RtuAnswerHex(const Bytes& answer) {
  if (answer.size() < 4) return "bad CRC";
  const std::uint16_t crc = ComputeCrc16(answer.data(), answer.size() - 2);
  if (answer[answer.size() - 2] != (crc >> 8) || answer.back() != (crc & 0xFF)) return "bad CRC";
  return BytesToHexText(answer.data(), answer.size() - 2);
}

// The inside of an X/Q answer (between STX and ETX) after checking the frame and sum.
inline std::string CharacterAnswerInside(const Bytes& answer) {
  const std::string text(answer.begin(), answer.end());
  if (text.size() < 4 || text[0] != '\x02' || text[text.size() - 3] != '\x03') return "bad frame";
  if (SumChecksum(text.substr(0, text.size() - 2)) != text.substr(text.size() - 2))
    return "bad sum";
  return text.substr(1, text.size() - 4);
}

// Everything the drive sends back for the bytes, whenever it is due.
inline Bytes Joined(const std::vector<Reply>& replies) {
  Bytes all;
  for (const Reply& r : replies) all.insert(all.end(), r.bytes.begin(), r.bytes.end());
  return all;
}

inline DriveConfig Config(Family family, bool rtu = false, int address = 1) {
  DriveConfig c;
  c.family = family;
  c.rtu = rtu;
  c.address = address;
  ApplyFamilyDefaults(c);
  return c;
}
