#pragma once

#include <array>
#include <cstdint>

#include "comm/serial_port.h"
#include "core/hex_text.h"

// The Telnet side of a serial device server's COM port control: the client offers the option
// (WILL 44), sets the server's line with SET-BAUDRATE, SET-DATASIZE, SET-PARITY and SET-STOPSIZE,
// and escapes the byte FFh both ways. Every other option either side offers is refused; the
// server's answers to the settings are read and dropped (modem lines are not used, so nothing
// waits for an acknowledgement).
class TelnetComPort {
 public:
  // What goes out first on a new connection: the offer of the COM port option.
  static Bytes Offer();
  // The four settings as sub-negotiations, in that order.
  static Bytes Configure(const PortSettings& settings);
  // The line's bytes as they cross the connection: FFh doubled.
  static Bytes Escape(const Bytes& data);

  struct Decoded {
    Bytes data;   // the line's bytes
    Bytes reply;  // what the option negotiation asks to send back now
  };
  // Reads what arrived; a command cut between two batches is finished by the next one.
  Decoded receive(const Bytes& bytes);

  // Whether the server agreed to the COM port option (DO 44), or refused it (DONT 44):
  // then it keeps its own line settings, whatever this client sends.
  bool comPortAccepted() const { return comPortAccepted_; }
  bool comPortRefused() const { return comPortRefused_; }

 private:
  enum class State { Data, Command, Option, SubNegotiation, SubNegotiationCommand };
  void negotiate(std::uint8_t verb, std::uint8_t option, Bytes& reply);

  State state_ = State::Data;
  std::uint8_t verb_ = 0;
  bool comPortAccepted_ = false;
  bool comPortRefused_ = false;
  // The options already refused, so that a server repeating an offer is not answered forever.
  std::array<bool, 256> refusedDo_{};
  std::array<bool, 256> refusedWill_{};
};
