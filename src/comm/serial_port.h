#pragma once

#include <functional>
#include <string>
#include <utility>

#include "comm/carrier.h"
#include "core/hex_text.h"

enum class ParityKind { None = 0, Odd = 1, Even = 2 };

// A port's configuration as the setting texts describe it; applied when the port is opened.
struct PortSettings {
  int ComNumber = 1;  // 1 or 2
  int Baud = 9600;
  int DataBits = 7;
  ParityKind Parity = ParityKind::None;
  int StopBits = 2;
};

// The serial line as the engines see it. A working window keeps its port closed except during one
// exchange; the program implements it on QSerialPort, tests with fakes or the drive simulator.
class SerialPort {
 public:
  using ReceiveHandler = std::function<void(const Bytes&)>;

  virtual ~SerialPort() = default;

  // False when the device is absent or held by another window or program.
  virtual bool open() = 0;
  // Why the last open() failed, in the system's words with the device first ("/dev/ttyUSB0: No
  // such file or directory"); empty when there is nothing to add to the window's busy text.
  virtual std::string openFailure() const { return {}; }
  // Whether the last open() failed because the line could not be reached (a network server
  // refused or did not answer): its reason says it all, and the port is not busy.
  virtual bool lineUnreachable() const { return false; }
  // Why the port closed itself while it was open (the device went away: an unplugged adapter),
  // in the same words; empty when it did not. The next open() clears it.
  virtual std::string lineLost() const { return {}; }
  virtual void close() = 0;
  virtual bool isOpen() const = 0;
  // Bytes go out in order; false when the port is closed or the device refused them.
  virtual bool write(const Bytes& bytes) = 0;
  // Drops what was received and not yet delivered, so an old answer cannot mix into a new one.
  virtual void discardInput() = 0;
  // What carries the frames where the port leads now; the framing unit follows from it.
  virtual Carrier carrier() const { return Carrier::SerialLine; }
  // The device or network address the port leads to now (a mapped COM port's mapping); empty
  // where the port has no such name.
  virtual std::string leadsTo() const { return {}; }
  // The far end keeps its own line settings, so the baud rate and format set here do not reach
  // the drive: an RFC 2217 server that refused COM port control. Known once it has said so.
  virtual bool keepsOwnLine() const { return false; }

  PortSettings& settings() { return settings_; }
  const PortSettings& settings() const { return settings_; }

  // Received bytes are handed over in batches, one call per receive event.
  void setReceiveHandler(ReceiveHandler handler) { receiveHandler_ = std::move(handler); }
  // Called after each batch has been handed over: what drives an engine wakes it.
  void setArrivalHandler(std::function<void()> handler) { arrivalHandler_ = std::move(handler); }

 protected:
  void deliver(const Bytes& bytes) {
    if (receiveHandler_) receiveHandler_(bytes);
    if (arrivalHandler_) arrivalHandler_();
  }

 private:
  PortSettings settings_;
  ReceiveHandler receiveHandler_;
  std::function<void()> arrivalHandler_;
};
