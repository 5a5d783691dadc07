#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "comm/serial_port.h"
#include "sim/drive.h"

// A fixed moment for the pictures' virtual clocks, so that every run draws the same picture.
constexpr std::int64_t kPictureStartMs = 1'800'000'000'000;

// A line to drivesim's drive in virtual time: what a window writes reaches the drive at the
// present moment, and its answers arrive when they fall due. The case moves the clock on between
// the window's ticks.
class SimulatedLine : public SerialPort {
 public:
  SimulatedLine() : drive_(DriveConfig{}) {}
  bool open() override { return open_ = true; }
  void close() override { open_ = false; }
  bool isOpen() const override { return open_; }
  bool write(const Bytes& bytes) override {
    for (Reply& reply : drive_.receive(bytes, nowMs)) replies_.push_back(std::move(reply));
    return open_;
  }
  void discardInput() override {}
  void deliverDue() {
    std::vector<Reply> later;
    for (Reply& reply : replies_) {
      if (reply.atMs <= nowMs) {
        deliver(reply.bytes);
      } else {
        later.push_back(std::move(reply));
      }
    }
    replies_ = std::move(later);
  }

  std::int64_t nowMs = kPictureStartMs;

 private:
  Drive drive_;
  std::vector<Reply> replies_;
  bool open_ = false;
};
