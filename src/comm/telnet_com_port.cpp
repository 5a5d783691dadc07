/*
 * Builds and reads the Telnet bytes of a COM port control connection. The static functions make
 * the outgoing bytes: Offer goes first, then Configure's four sub-negotiations, and Escape is
 * applied to every data byte. receive runs a byte-at-a-time state machine whose state_ and verb_
 * persist between calls. It splits what arrives into the line's data and the replies that
 * negotiate queues. negotiate records whether the server took or refused the COM port option, and
 * it answers each other offer at most once.
 */
#include "comm/telnet_com_port.h"

namespace {

constexpr std::uint8_t kIac = 0xFF;
constexpr std::uint8_t kDont = 0xFE;
constexpr std::uint8_t kDo = 0xFD;
constexpr std::uint8_t kWont = 0xFC;
constexpr std::uint8_t kWill = 0xFB;
constexpr std::uint8_t kSb = 0xFA;
constexpr std::uint8_t kSe = 0xF0;
constexpr std::uint8_t kComPortOption = 44;

constexpr std::uint8_t kSetBaudRate = 1;
constexpr std::uint8_t kSetDataSize = 2;
constexpr std::uint8_t kSetParity = 3;
constexpr std::uint8_t kSetStopSize = 4;

// Frames one setting as IAC SB 44, the command, the value, then IAC SE.
void AppendSubNegotiation(Bytes& out, std::uint8_t command, const Bytes& value) {
  out.insert(out.end(), {kIac, kSb, kComPortOption, command});
  // A value byte FFh is doubled inside a sub-negotiation too.
  const Bytes escaped = TelnetComPort::Escape(value);
  out.insert(out.end(), escaped.begin(), escaped.end());
  out.insert(out.end(), {kIac, kSe});
}

// The COM port option's parity codes: None 1, Odd 2, Even 3.
std::uint8_t ParityCode(ParityKind parity) {
  switch (parity) {
    case ParityKind::Odd:
      return 2;
    case ParityKind::Even:
      return 3;
    case ParityKind::None:
      break;
  }
  return 1;
}

}  // namespace

Bytes TelnetComPort::Offer() { return {kIac, kWill, kComPortOption}; }

Bytes TelnetComPort::Configure(const PortSettings& settings) {
  Bytes out;
  // The baud rate goes most significant byte first, so 9600 (2580h) is sent as 00 00 25 80.
  const auto baud = static_cast<std::uint32_t>(settings.Baud);
  AppendSubNegotiation(
      out, kSetBaudRate,
      {static_cast<std::uint8_t>(baud >> 24), static_cast<std::uint8_t>(baud >> 16),
       static_cast<std::uint8_t>(baud >> 8), static_cast<std::uint8_t>(baud)});
  AppendSubNegotiation(out, kSetDataSize, {static_cast<std::uint8_t>(settings.DataBits)});
  AppendSubNegotiation(out, kSetParity, {ParityCode(settings.Parity)});
  // Any stop-bit count other than 2 is sent as 1.
  AppendSubNegotiation(out, kSetStopSize,
                       {static_cast<std::uint8_t>(settings.StopBits == 2 ? 2 : 1)});
  return out;
}

Bytes TelnetComPort::Escape(const Bytes& data) {
  Bytes out;
  out.reserve(data.size());
  for (std::uint8_t c : data) {
    out.push_back(c);
    // A lone FFh would start a command at the far end, so FF 41 goes out as FF FF 41.
    if (c == kIac) out.push_back(kIac);
  }
  return out;
}

void TelnetComPort::negotiate(std::uint8_t verb, std::uint8_t option, Bytes& reply) {
  if (option == kComPortOption) {
    // The client's own offer is answered by DO; a server offering the option itself is welcome.
    if (verb == kDo) comPortAccepted_ = true;
    // DONT withdraws an earlier acceptance and also marks the refusal; WONT for this option
    // changes nothing.
    if (verb == kDont) {
      comPortAccepted_ = false;
      comPortRefused_ = true;
    }
    if (verb == kWill && !refusedWill_[option]) {
      refusedWill_[option] = true;  // answered once
      reply.insert(reply.end(), {kIac, kDo, option});
    }
    return;
  }
  // Every other option is turned down, DO with WONT and WILL with DONT, once per option; DONT and
  // WONT get no answer.
  if (verb == kDo && !refusedDo_[option]) {
    refusedDo_[option] = true;
    reply.insert(reply.end(), {kIac, kWont, option});
  } else if (verb == kWill && !refusedWill_[option]) {
    refusedWill_[option] = true;
    reply.insert(reply.end(), {kIac, kDont, option});
  }
}

TelnetComPort::Decoded TelnetComPort::receive(const Bytes& bytes) {
  Decoded decoded;
  for (std::uint8_t c : bytes) {
    switch (state_) {
      case State::Data:
        if (c == kIac) {
          state_ = State::Command;
        } else {
          decoded.data.push_back(c);
        }
        break;
      case State::Command:
        // IAC IAC stands for one data byte FFh.
        if (c == kIac) {
          decoded.data.push_back(kIac);
          state_ = State::Data;
        } else if (c == kDo || c == kDont || c == kWill || c == kWont) {
          verb_ = c;
          state_ = State::Option;
        } else if (c == kSb) {
          state_ = State::SubNegotiation;
        } else {
          state_ = State::Data;  // NOP, GA and the like carry nothing for the line
        }
        break;
      case State::Option:
        // verb_ holds the DO, DONT, WILL or WONT read in the previous byte, which may have come in
        // the previous batch.
        negotiate(verb_, c, decoded.reply);
        state_ = State::Data;
        break;
      case State::SubNegotiation:
        // The server's answers to the settings (command + 100) are dropped up to IAC SE.
        if (c == kIac) state_ = State::SubNegotiationCommand;
        break;
      case State::SubNegotiationCommand:
        // Inside a sub-negotiation, an IAC that is not followed by SE (a doubled FFh) goes back to
        // skipping.
        state_ = c == kSe ? State::Data : State::SubNegotiation;
        break;
    }
  }
  return decoded;
}
