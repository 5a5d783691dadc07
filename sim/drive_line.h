#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sim/drive.h"

// Several drives on one line, each at its own slave address: every drive hears every byte and
// answers only what is addressed to it, so the line carries what one of them says. A drive on a
// line of several keeps values of its own: its plain parameters are offset by 1000 times its
// address where their range allows, and its frequency command is its address in hertz, so a
// value read tells which drive it came from.
class DriveLine {
 public:
  // `faultsAt`: the addresses whose drives misbehave as `config` says; empty: all of them. The
  // others answer plainly.
  DriveLine(const DriveConfig& config, const std::vector<int>& addresses,
            const std::set<int>& faultsAt = {});

  // Values and ranges from a parameter data file for every drive, each keeping its own offset.
  bool loadParameterFile(const std::string& path, std::string* error);

  // What every drive answers to the bytes, in the order the answers fall due.
  std::vector<Reply> receive(const Bytes& bytes, std::int64_t nowMs,
                             const LineSettings* line = nullptr);

  // The line's settings and the first drive's address.
  const DriveConfig& config() const { return drives_.front()->config(); }
  std::vector<std::unique_ptr<Drive>>& drives() { return drives_; }

 private:
  std::vector<std::unique_ptr<Drive>> drives_;
  bool several_ = false;
};

// The offset of a drive's parameter values on a line of several: 1000 times its address, added
// where the parameter's range takes the result.
void OffsetParameterValues(ParameterTable& table, int address);
