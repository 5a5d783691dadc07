#pragma once

#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include "comm/serial_port.h"

// The moments a benchmark reads off the program's port.
struct PortMoments {
  std::vector<std::chrono::steady_clock::time_point> openings;
  std::vector<std::chrono::steady_clock::time_point> statusRequests;
};

// The program's port (any implementation, passed in) with the moment of every opening and every
// status request noted; everything else is the inner port's own.
class TimedPort : public SerialPort {
 public:
  TimedPort(std::unique_ptr<SerialPort> inner, PortMoments& moments)
      : inner_(std::move(inner)), moments_(moments) {
    inner_->setReceiveHandler([this](const Bytes& bytes) { deliver(bytes); });
  }
  bool open() override {
    moments_.openings.push_back(std::chrono::steady_clock::now());
    inner_->settings() = settings();
    return inner_->open();
  }
  std::string openFailure() const override { return inner_->openFailure(); }
  std::string lineLost() const override { return inner_->lineLost(); }
  void close() override { inner_->close(); }
  bool isOpen() const override { return inner_->isOpen(); }
  bool write(const Bytes& bytes) override {
    if (IsStatusRequest(bytes, inner_->carrier())) {
      moments_.statusRequests.push_back(std::chrono::steady_clock::now());
    }
    return inner_->write(bytes);
  }
  void discardInput() override { inner_->discardInput(); }
  Carrier carrier() const override { return inner_->carrier(); }

 private:
  // Modbus function 03 in ASCII (":0103..."), RTU (01 03 ...) or Modbus TCP (six bytes of MBAP
  // header, the unit id, then 03).
  static bool IsStatusRequest(const Bytes& bytes, Carrier carrier) {
    if (carrier == Carrier::ModbusTcp) return bytes.size() > 7 && bytes[7] == 0x03;
    if (bytes.size() > 5 && bytes[0] == ':') return bytes[3] == '0' && bytes[4] == '3';
    return bytes.size() > 2 && bytes[1] == 0x03;
  }

  std::unique_ptr<SerialPort> inner_;
  PortMoments& moments_;
};
