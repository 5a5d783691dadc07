#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "comm/hex_text.h"

// A complete answer as the exchange hands it to its engine.
struct Answer {
  char familyCode = 'K';
  char commMode = 'A';
  std::string request;  // the request text it answers, without frame or checksum
  Bytes received;       // the characters or bytes exactly as they arrived
  // The answer as the windows show it: the received characters (up to a zero character) in
  // character mode and for family G, the bytes as hex text in RTU mode.
  std::string AnswerText;
  // The answer as the readers index it. Modbus: byte 0 the slave address, byte 1 the function
  // code, then the data (in ASCII mode converted from the hex pairs after the ':'; the pairs of
  // the LRC, CR and LF follow). Other framings: the received characters.
  Bytes bytes;
};

// How an answer is read: whether its hex pairs are turned into bytes. The working windows do so
// for the Modbus families in ASCII mode; the auto-detection for every answer it reads as
// characters.
enum class AnswerReading { Windows, AutoDetect };

Answer BuildAnswer(const Bytes& received, char familyCode, char commMode, std::string_view request,
                   AnswerReading reading = AnswerReading::Windows);

// What the working windows make of an answer before they use it.
struct AnswerVerdict {
  enum class Kind {
    Good,             // use it
    Invalid,          // broken frame, wrong checksum, not the request's answer, or too short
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

// Checks an answer in the order the windows do: verification first, then the error indications
// of the family. neededLength is what the reader will index: for the Modbus families the message
// bytes (address, function and data, without checksum), for the others the received characters.
AnswerVerdict CheckAnswer(const Answer& answer, std::size_t neededLength, int languageIndex);

// The Modbus exception text, "Communicaton Error!!! Error Code=2, Illegal data address".
std::string ModbusExceptionText(int code, int languageIndex);

// The request that clears an X/Q drive's communication error: STX, the address as 2 hex digits,
// "16", ETX.
std::string CommErrorResetRequest(std::uint32_t slaveAddress);
