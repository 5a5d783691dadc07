#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A serial adapter that the system has, as its port enumeration describes it.
struct SerialAdapter {
  std::string device{};      // where the system has it now: /dev/ttyUSB0
  std::string stableName{};  // the link that follows it from socket to socket
                             // (/dev/serial/by-id/...); empty where there is none
  std::string description{};
  std::string manufacturer{};
  std::string serialNumber{};
  std::optional<std::uint16_t> vendorId{};
  std::optional<std::uint16_t> productId{};
  bool busy = false;  // held by another program

  // The name a mapping keeps: the stable one where it exists.
  const std::string& mappingName() const { return stableName.empty() ? device : stableName; }

  bool operator==(const SerialAdapter&) const = default;
};

// The system's serial adapters: the toolkit's port enumeration in the program, a fake in tests
// and screenshots.
class SerialAdapterEnumerator {
 public:
  virtual ~SerialAdapterEnumerator() = default;

  // Every adapter present now, in a stable order.
  virtual std::vector<SerialAdapter> adapters() = 0;
  // The device that a path leads to now, links followed; empty when nothing is there.
  virtual std::string resolve(const std::string& path) = 0;
  // Whether a device that resolve found can be a serial line: a character device (an adapter, a
  // terminal, a pseudo-terminal), not a regular file or a folder.
  virtual bool isCharacterDevice(const std::string& device) = 0;
};
