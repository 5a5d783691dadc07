#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "comm/port_map.h"
#include "comm/serial_adapters.h"

// Adapters and a saved mapping that stay as they are given: what tests and the screenshots use
// instead of the system's enumeration and the user's settings store.
class FixedSerialAdapters : public SerialAdapterEnumerator {
 public:
  FixedSerialAdapters() = default;
  explicit FixedSerialAdapters(std::vector<SerialAdapter> adapters) : list(std::move(adapters)) {}

  std::vector<SerialAdapter> adapters() override { return list; }
  // An adapter's device or stable name leads to its device; other paths lead where `links` say.
  std::string resolve(const std::string& path) override {
    for (const SerialAdapter& adapter : list) {
      if (path == adapter.device || path == adapter.stableName) return adapter.device;
    }
    const auto link = links.find(path);
    return link == links.end() ? std::string() : link->second;
  }

  // Every device is a character device but the plain files named here.
  bool isCharacterDevice(const std::string& device) override {
    return plainFiles.count(device) == 0;
  }

  std::vector<SerialAdapter> list;
  std::map<std::string, std::string> links;  // path -> device, for devices the list does not show
  std::set<std::string> plainFiles;
};

class MemoryPortMapStore : public PortMapStore {
 public:
  std::string saved(int comNumber) const override {
    const auto found = devices.find(comNumber);
    return found == devices.end() ? std::string() : found->second;
  }
  bool save(int comNumber, const std::string& device) override {
    if (!writable) return false;
    if (device.empty()) {
      devices.erase(comNumber);
    } else {
      devices[comNumber] = device;
    }
    return true;
  }

  std::map<int, std::string> devices;
  bool writable = true;
};
