#pragma once

#include <QString>

#include "comm/serial_adapters.h"

// The system's serial adapters from the toolkit's port enumeration, each with its stable name
// (the link in /dev/serial/by-id that leads to it) and whether another program holds it open.
class QtSerialAdapters : public SerialAdapterEnumerator {
 public:
  explicit QtSerialAdapters(QString stableNameFolder = "/dev/serial/by-id");

  std::vector<SerialAdapter> adapters() override;
  std::string resolve(const std::string& path) override;
  bool isCharacterDevice(const std::string& device) override;

 private:
  QString stableNameFolder_;
};

// The devices among `devices` that a process other than this one has open, as far as /proc
// shows them (every process to root, the user's own otherwise). Opening a device to find out
// would raise its modem lines, which some drives and adapters take as a signal.
std::vector<std::string> DevicesHeldByOthers(const std::vector<std::string>& devices);
