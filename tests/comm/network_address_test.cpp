#include "comm/network_address.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NetworkAddress, GoodFormsReadAsSchemeHostAndPort) {
  const struct {
    const char* name;
    std::string text;
    NetworkAddress address;
    // The canonical text, which can differ from text: lower-case scheme, default port added, IPv6
    // host in brackets.
    std::string written;
  } rows[] = {
      {"raw socket",
       "socket://10.0.0.5:4001",
       {NetworkScheme::Socket, "10.0.0.5", 4001},
       "socket://10.0.0.5:4001"},
      {"rfc2217 by name",
       "rfc2217://ds-3.plant.local:4002",
       {NetworkScheme::Rfc2217, "ds-3.plant.local", 4002},
       "rfc2217://ds-3.plant.local:4002"},
      {"modbus-tcp default port",
       "modbus-tcp://gateway",
       {NetworkScheme::ModbusTcp, "gateway", 502},
       "modbus-tcp://gateway:502"},
      {"modbus-tcp own port",
       "modbus-tcp://127.0.0.1:1502",
       {NetworkScheme::ModbusTcp, "127.0.0.1", 1502},
       "modbus-tcp://127.0.0.1:1502"},
      {"ipv6 in brackets",
       "socket://[::1]:4001",
       {NetworkScheme::Socket, "::1", 4001},
       "socket://[::1]:4001"},
      {"ipv6 without port",
       "modbus-tcp://[fe80::1]",
       {NetworkScheme::ModbusTcp, "fe80::1", 502},
       "modbus-tcp://[fe80::1]:502"},
      {"scheme in capitals",
       "RFC2217://host:1",
       {NetworkScheme::Rfc2217, "host", 1},
       "rfc2217://host:1"},
      {"highest port", "socket://h:65535", {NetworkScheme::Socket, "h", 65535}, "socket://h:65535"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(IsNetworkAddress(row.text));
    const NetworkAddressReading reading = ReadNetworkAddress(row.text);
    // On failure the English error is printed, so a refused good form shows why.
    ASSERT_TRUE(reading.address) << reading.error.en;
    EXPECT_EQ(*reading.address, row.address);
    EXPECT_EQ(NetworkAddressText(*reading.address), row.written);
  }
}

TEST(NetworkAddress, BadFormsAreRefusedWithTheReason) {
  const struct {
    const char* name;
    std::string text;
    std::string reason;  // the start of the English message
  } rows[] = {
      {"unknown scheme", "telnet://host:23", "Unknown kind of network port"},
      {"http", "http://host:80", "Unknown kind of network port"},
      {"user name", "socket://admin@host:4001", "A network port takes no user name"},
      {"user and password", "rfc2217://a:b@host:4001", "A network port takes no user name"},
      {"path", "socket://host:4001/port1", "A network port takes no path"},
      {"trailing slash", "socket://host:4001/", "A network port takes no path"},
      {"query", "socket://host:4001?baud=9600", "A network port takes no query or fragment"},
      {"fragment", "modbus-tcp://host#1", "A network port takes no query or fragment"},
      {"no host", "socket://:4001", "The network port names no host"},
      {"nothing at all", "rfc2217://", "The network port names no host"},
      {"space in host", "socket://my host:4001", "The host may hold only"},
      {"unbracketed ipv6", "socket://::1:4001", "The host may hold only"},
      {"unclosed bracket", "socket://[::1:4001", "The host may hold only"},
      {"colon alone in brackets", "socket://[:]:1", "The host may hold only"},
      {"two double colons", "socket://[1::2::3]:1", "The host may hold only"},
      {"name of 3000 characters", "socket://" + std::string(3000, 'a') + ":1",
       "The host name is longer than 253"},
      {"socket without port", "socket://host", "The network port needs a port number"},
      {"rfc2217 without port", "rfc2217://host", "The network port needs a port number"},
      {"empty port", "socket://host:", "The network port needs a port number"},
      {"port zero", "socket://host:0", "The port number must be 1 to 65535"},
      {"port too high", "socket://host:65536", "The port number must be 1 to 65535"},
      {"port not a number", "modbus-tcp://host:http", "The port number must be 1 to 65535"},
      {"signed port", "socket://host:+80", "The port number must be 1 to 65535"},
  };
  // A port outside 1 to 65535, signed or not a number gets one reason; an empty port counts as no
  // port.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const NetworkAddressReading reading = ReadNetworkAddress(row.text);
    EXPECT_FALSE(reading.address);
    // Only the start of the English message is compared.
    EXPECT_EQ(std::string(reading.error.en).substr(0, row.reason.size()), row.reason);
    // Every refusal must also carry a non-empty Chinese text.
    EXPECT_NE(std::string(reading.error.zh), "");
  }
}

TEST(NetworkAddress, DevicesAreNotNetworkAddresses) {
  // Plain and by-id device paths, one holding a colon, must not read as network addresses.
  for (const char* device : {"/dev/ttyUSB0", "tavrel-com1", "/dev/serial/by-id/usb-x:y-port0"}) {
    SCOPED_TRACE(device);
    EXPECT_FALSE(IsNetworkAddress(device));
  }
}

}  // namespace
