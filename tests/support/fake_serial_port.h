#pragma once

#include <string>
#include <vector>

#include "comm/serial_port.h"

// A serial port in memory: records what is written and how often it was opened, can refuse to
// open, and delivers bytes as the receive event would.
class FakeSerialPort : public SerialPort {
 public:
  bool open() override {
    ++openCount;
    if (refuseOpen) return false;
    open_ = true;
    return true;
  }
  std::string openFailure() const override { return refuseOpen ? openFailureText : ""; }
  void close() override { open_ = false; }
  bool isOpen() const override { return open_; }
  bool write(const Bytes& bytes) override {
    if (!open_) return false;
    written.push_back(bytes);
    return true;
  }
  void discardInput() override { ++discardCount; }
  Carrier carrier() const override { return carrierKind; }
  bool keepsOwnLine() const override { return keepsLine; }

  // One receive event with these bytes.
  void arrive(const Bytes& bytes) { deliver(bytes); }
  void arrive(std::string_view text) { deliver(Bytes(text.begin(), text.end())); }

  Carrier carrierKind = Carrier::SerialLine;
  bool keepsLine = false;  // a device server that refused COM port control
  bool refuseOpen = false;
  std::string openFailureText;  // the system's reason while refusing
  int openCount = 0;
  int discardCount = 0;
  std::vector<Bytes> written;

 private:
  bool open_ = false;
};
