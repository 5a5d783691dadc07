#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "comm/carrier.h"
#include "core/family.h"
#include "core/hex_text.h"

// An answer is read once. The exchange hands over what arrived (`Answer`); `CheckAnswer` verifies
// it against the request it answers and turns it into one value (`CheckedAnswer`): the verdict and
// the message read from the frame. Every reader (status display, parameter manager, command line)
// takes its values from that message and never looks at the received bytes again:
//
//   const CheckedAnswer checked = CheckAnswer(answer, LanguageIndex);
//   if (!checked.isGood()) { show checked.verdict.text; queue a reset if needsErrorReset; }
//   else Fout = checked.message.registerAt(3);     // or hexField(...), decimalValue()

// A complete answer as the exchange hands it over.
struct Answer {
  Family family = Family::K;
  ModbusMode mode = ModbusMode::Ascii;
  Carrier carrier = Carrier::SerialLine;
  std::string request;  // the request text it answers, without frame or checksum
  Bytes sent;           // the request as it went out (Modbus TCP: its transaction number)
  Bytes received;       // the characters or bytes exactly as they arrived
  // The answer as the windows show it: the received characters (up to a zero character) in
  // character mode and for family G, the bytes as hex text in RTU mode.
  std::string AnswerText;
};

Answer BuildAnswer(const Bytes& received, Family family, ModbusMode mode, std::string_view request,
                   Carrier carrier, const Bytes& sent);

// What the working windows make of an answer before they use it.
struct AnswerVerdict {
  enum class Kind {
    Good,             // use it
    Invalid,          // broken frame, wrong checksum or shape, or not the request's answer
    ModbusException,  // the drive refused the request; exceptionCode tells why
    ErrorAnswer,      // the error answer of families G, X and Q
  };
  Kind kind = Kind::Good;
  int exceptionCode = 0;
  // An X/Q error answer that is not the answer to the reset request: the window queues the
  // request that clears the drive's communication error.
  bool needsErrorReset = false;
  std::string text;  // what the window shows; empty for a good answer

  bool isGood() const { return kind == Kind::Good; }
};

// What a verified answer says, by framing:
// - Modbus: `slave`, `function` (80h set for an exception) and `data`: for a read (03, 04) the
//   register bytes after the byte count, for an exception its code, otherwise every byte after
//   the function code (a write's address and value).
// - X and Q: `slave`, `command` (the two command characters as received: "09", or "89" in the
//   error form) and `fields`, the characters between the command and the ETX, all upper-case hex.
// - G: `slave` (its two decimal digits), `command` (the letter), `item` and `fields`, the four
//   value characters (decimal digits in a good answer).
struct AnswerMessage {
  std::uint8_t slave = 0;
  std::uint8_t function = 0;
  std::string command;
  std::optional<int> item;  // G only
  Bytes data;
  std::string fields;

  bool operator==(const AnswerMessage&) const = default;

  // Modbus read: register n counted from the first one asked for; 0 beyond the answer.
  std::uint16_t registerAt(std::size_t n) const;
  // X/Q: the hex field at offset (0 is the first character after the command).
  std::uint32_t hexField(std::size_t offset, std::size_t length) const;
  // G: the four value digits as a number.
  std::uint32_t decimalValue() const;
};

// One answer, read and judged once.
struct CheckedAnswer {
  AnswerVerdict verdict;
  AnswerMessage message;  // as read; empty for an invalid answer

  bool isGood() const { return verdict.isGood(); }
};

// Verifies an answer against its request as strictly as the family's framing allows, then
// applies the family's error indications:
// - Modbus (ASCII and RTU): frame, LRC or CRC, upper-case hex digits, the request's slave and
//   function; a read's byte count twice the registers asked for (04 may also answer one byte per
//   item) and the frame as long as the count says; a write (06, 10h) echoes the request's address
//   and value (or count); an exception carries exactly its code. Through a Modbus TCP gateway
//   the MBAP header takes the place of the frame and checksum: the request's transaction number,
//   protocol 0, the length of what follows, and the unit id checked as the slave.
// - X and Q: STX first, ETX third from the end, the sum right, the request's address, the
//   request's command or its error form (8 added to the first digit), every field upper-case hex,
//   and the length of the command's answer where the command has a known one (09: the 34 status
//   characters; 08: the request's data and a four-digit value).
// - G (no checksum: its shape is all there is): 11 characters, the request's letter, 03h, ack
//   06h or 07h (error), the request's address (any for a broadcast), the item asked for, and in a
//   good answer four decimal digits of value.
// Anything else is Invalid with "Communicaton Error!!! Invalid answer!".
CheckedAnswer CheckAnswer(const Answer& answer, int languageIndex);

// The Modbus exception text, "Communicaton Error!!! Error Code=2, Illegal data address".
std::string ModbusExceptionText(int code, int languageIndex);

// The request that clears an X/Q drive's communication error: STX, the address as 2 hex digits,
// "16", ETX.
std::string CommErrorResetRequest(std::uint32_t slaveAddress);
