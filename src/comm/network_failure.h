#pragma once

#include <string>

#include "comm/network_address.h"

// Why a connection to a network port failed or ended, kept apart from its words so that each
// window says it in its own language.
enum class NetworkFailureKind { Refused, NoAnswer, ClosedByServer, HostNotFound, Other };

struct NetworkFailure {
  NetworkFailureKind kind = NetworkFailureKind::Other;
  std::string where;        // "10.0.0.5:4001"
  int waitedSeconds = 0;    // NoAnswer: how long the attempt waited
  std::string systemWords;  // Other: the system's own reason

  bool operator==(const NetworkFailure&) const = default;
};

// The host and port an address leads to, as a reason names them: "10.0.0.5:4001", "[::1]:502".
std::string NetworkWhereText(const NetworkAddress& address);

// "Connection refused: 127.0.0.1:4001", "No answer from 10.0.0.5:4001 within 2 s", "Connection
// closed by the server", "Host not found: ...", or the system's reason after the address.
std::string NetworkFailureText(const NetworkFailure& failure, int languageIndex);
