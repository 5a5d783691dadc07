#pragma once

#include <string>

#include "core/hex_text.h"

// What a serial device server says to a client it turns away before it closes the connection
// ("Port already in use" when another client has the port). Those words are the server's reason,
// not the drive's answer: the first bytes of a connection are held back while they may still be
// such a line, and a whole one is kept as the reason instead of being delivered.
class ServerRefusal {
 public:
  // Takes what arrived on the connection (after the Telnet decoding); returns what is the line's
  // to deliver now.
  Bytes take(const Bytes& bytes);
  // The server's words when a whole refusal came ("Port already in use"); empty otherwise.
  const std::string& words() const { return words_; }

 private:
  Bytes held_;
  bool decided_ = false;
  std::string words_;
};
