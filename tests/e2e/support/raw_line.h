#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "core/hex_text.h"

// The program's end of a simulated line, opened the plain POSIX way, for tests that talk to
// drivesim byte by byte.
class RawLine {
 public:
  // Opens the terminal raw at the given baud rate; `stopBits` 1 or 2, `parity` 'N', 'E' or 'O'.
  RawLine(const std::string& path, int baud, int stopBits, char parity);
  ~RawLine();
  RawLine(const RawLine&) = delete;
  RawLine& operator=(const RawLine&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  void write(const Bytes& bytes);
  void write(const std::string& text) { write(TextBytes(text)); }
  // Everything that arrives until nothing more has come for `quiet` (or `limit` has passed).
  Bytes readUntilQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds limit);
  // Everything that arrives within `span`.
  Bytes readFor(std::chrono::milliseconds span);

 private:
  Bytes read(std::chrono::milliseconds limit, std::optional<std::chrono::milliseconds> quiet);

  int fd_ = -1;
};

std::string TextOf(const Bytes& bytes);
