/*
 * Puts one Drive per address on a shared line. Each is built from the common configuration with
 * its own address, and every byte goes to all of them. Their replies are merged and stable-sorted
 * by due time. With several drives, each drive's parameters and frequency command are shifted by
 * its address, both at construction and after a parameter file is loaded.
 */
#include "sim/drive_line.h"

#include <algorithm>

DriveLine::DriveLine(const DriveConfig& config, const std::vector<int>& addresses,
                     const std::set<int>& faultsAt) {
  several_ = addresses.size() > 1;
  for (int address : addresses) {
    DriveConfig own = config;
    own.address = address;
    // When faultsAt is non-empty, drives not listed get a default Misbehaviour and answer plainly.
    if (!faultsAt.empty() && faultsAt.count(address) == 0) own.misbehaviour = {};
    auto drive = std::make_unique<Drive>(own);
    if (several_) {
      OffsetParameterValues(drive->parameters(), address);
      // Address 7 gets 700, which is 7.00 Hz, capped at kMaxFrequency.
      drive->model().setFrequencyCommand(
          static_cast<std::uint16_t>(std::min(address * 100, int{DriveModel::kMaxFrequency})));
    }
    drives_.push_back(std::move(drive));
  }
}

bool DriveLine::loadParameterFile(const std::string& path, std::string* error) {
  for (auto& drive : drives_) {
    const DriveConfig& c = drive->config();
    // A fresh table per drive means the offset is applied once, to the file's values.
    ParameterTable table = MakeParameterTable(c.family);
    // The first failure stops the loop; drives already handled keep their new tables.
    if (LoadParameterFile(table, c.family, path, error) < 0) return false;
    if (several_) OffsetParameterValues(table, c.address);
    drive->parameters() = table;
  }
  return true;
}

std::vector<Reply> DriveLine::receive(const Bytes& bytes, std::int64_t nowMs,
                                      const LineSettings* line) {
  std::vector<Reply> replies;
  for (auto& drive : drives_) {
    for (Reply& reply : drive->receive(bytes, nowMs, line)) replies.push_back(std::move(reply));
  }
  // The sort is stable, so answers due at the same moment keep drive order.
  std::stable_sort(replies.begin(), replies.end(),
                   [](const Reply& a, const Reply& b) { return a.atMs < b.atMs; });
  return replies;
}

void OffsetParameterValues(ParameterTable& table, int address) {
  const int offset = 1000 * address;
  for (auto& [number, parameter] : table) {
    const int value = parameter.value + offset;
    // Read-only parameters and results outside the parameter's range are left alone. A value of 50
    // with range 0..999 at address 1 would become 1050, so it stays 50.
    if ((parameter.attribute & kReadOnlyAttribute) == 0 && value >= parameter.minimum &&
        value <= parameter.maximum) {
      parameter.value = static_cast<std::uint16_t>(value);
    }
  }
}
