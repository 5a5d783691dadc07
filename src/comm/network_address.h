#pragma once

#include <optional>
#include <string>

#include "comm/carrier.h"
#include "core/text.h"

// A port that leads to the network instead of a device: a serial device server's raw socket
// (socket://HOST:PORT), its Telnet port with COM port control (rfc2217://HOST:PORT), or a Modbus
// TCP gateway (modbus-tcp://HOST[:PORT], 502 when no port is given).
enum class NetworkScheme { Socket, Rfc2217, ModbusTcp };

struct NetworkAddress {
  NetworkScheme scheme = NetworkScheme::Socket;
  std::string host;  // a name, an IPv4 address or an IPv6 address without its brackets
  int port = 0;

  bool operator==(const NetworkAddress&) const = default;
};

// What reading an address gave: the address, or why it is not one (in both languages).
struct NetworkAddressReading {
  std::optional<NetworkAddress> address;
  Text error{"", ""};
};

// Whether a mapping names the network rather than a device: it has a scheme ("...://").
bool IsNetworkAddress(const std::string& text);

// Reads "scheme://host[:port]". A user name, a path, a query or a fragment is refused: a device
// server is reached by its address and port alone.
NetworkAddressReading ReadNetworkAddress(const std::string& text);

// The address as it is written: "rfc2217://10.0.0.5:4001", "modbus-tcp://[::1]:502".
std::string NetworkAddressText(const NetworkAddress& address);
const char* SchemeName(NetworkScheme scheme);  // socket, rfc2217, modbus-tcp
// How this program's connection to an address stands: never tried, being made, standing, or
// failed at the last attempt.
enum class NetworkLinkState { None, Connecting, Connected, Failed };

// What carries the frames to such an address: a device server passes the line's bytes, a
// Modbus TCP gateway takes MBAP frames.
Carrier CarrierOf(NetworkScheme scheme);
