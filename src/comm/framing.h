#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "comm/answer.h"
#include "comm/answer_end.h"
#include "comm/carrier.h"
#include "core/family.h"
#include "core/hex_text.h"

// A request as it goes on the line: the framed text that the windows show and the traffic hook
// logs, and the bytes written to the port (in RTU mode the text is the hex text with its CRC).
struct Frame {
  std::string text;
  Bytes bytes;
};

// Everything one framing knows, in one place: how a request goes on the line, how its answer ends
// and how long it will be, how the windows show it and how it is verified. The code outside the
// units asks the family's unit (`FramingOf`) and never tells framings apart itself.
class FramingUnit {
 public:
  virtual ~FramingUnit() = default;

  // The request text framed for the line; nothing when it is longer than the frame can hold.
  // Framing has no side effect: a frame that carries a number (a Modbus TCP transaction) gets it
  // from numberFrame when it is sent.
  virtual std::optional<Frame> frame(std::string_view request) const = 0;
  // Puts the number the request is sent with into its frame, where the carrier has one.
  virtual void numberFrame(Frame& /*frame*/, std::uint16_t /*number*/) const {}

  // The request for a message typed without the framing's own characters (the arbitrary
  // command), as the family's own requests are made: STX and ETX around it (X, Q), 03h 01h after
  // its first letter (G), or as typed (Modbus).
  virtual std::string typedRequest(std::string_view typed) const { return std::string(typed); }

  // How an answer in this framing ends.
  virtual AnswerEnd answerEnd() const = 0;

  // The length of the complete answer to `request` once it can be told from the request and the
  // characters received so far (an exception, a read's byte count); nothing while it cannot.
  virtual std::optional<std::size_t> expectedAnswerLength(
      std::string_view request, std::span<const std::uint8_t> received) const = 0;

  // What arrived as the windows show it.
  virtual std::string answerText(const Bytes& received) const = 0;

  // Verifies the answer against its request as strictly as the framing allows and reads its
  // message (see CheckAnswer).
  virtual CheckedAnswer check(const Answer& answer, int languageIndex) const = 0;

  // Whether a character spoilt on the way fails the check: a checksum, or the carrier's own.
  // Without one (G's plain frame) a value read once may be wrong, so readers read it twice.
  virtual bool answersChecked() const { return true; }
};

// The unit a family's requests and answers go through in the given mode (only the Modbus framing
// has two on a serial line: ASCII and RTU) over the given carrier (a Modbus TCP gateway takes
// one framing, whatever the mode). A family the carrier cannot take (CarrierTakes) gets its
// serial line's unit: the exchange refuses to begin before anything is framed.
const FramingUnit& FramingOf(Family family, ModbusMode mode, Carrier carrier);

// Whether the carrier has a unit for the family's framing.
bool CarrierTakes(Carrier carrier, Family family);
