#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/hex_text.h"

// What the simulator's servers (the terminal and the Modbus TCP port) share.

// Milliseconds of a steady clock: the time handed to the drive.
std::int64_t NowMs();

// Writes all bytes to a non-blocking descriptor; false when the other end went away or read
// nothing for 2 s (the bytes are then dropped, as on an unplugged line).
bool WriteAll(int fd, const Bytes& bytes);

// Every request and answer in hex with a time stamp, one line each: "date time RX|TX hex".
class TrafficLog {
 public:
  TrafficLog() = default;
  ~TrafficLog();
  TrafficLog(const TrafficLog&) = delete;
  TrafficLog& operator=(const TrafficLog&) = delete;

  // Appends to the file at path; an empty path logs nothing.
  bool open(const std::string& path, std::string* error);
  void write(const char* direction, const Bytes& bytes);

 private:
  std::FILE* file_ = nullptr;
};
