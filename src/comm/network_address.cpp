#include "comm/network_address.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace {

constexpr std::string_view kSeparator = "://";
constexpr int kModbusTcpPort = 502;
// The longest name the name service resolves.
constexpr std::size_t kHostLengthLimit = 253;

struct SchemeRow {
  NetworkScheme scheme;
  const char* name;
  bool portRequired;
};
// Order matters only for the lookups; modbus-tcp is the one scheme that may leave out its port.
constexpr std::array<SchemeRow, 3> kSchemes = {{
    {NetworkScheme::Socket, "socket", true},
    {NetworkScheme::Rfc2217, "rfc2217", true},
    {NetworkScheme::ModbusTcp, "modbus-tcp", false},
}};

const Text kUnknownScheme = {
    "Unknown kind of network port: use socket://, rfc2217:// or modbus-tcp://",
    "未知的網路埠種類：請用 socket://、rfc2217:// 或 modbus-tcp://"};
const Text kUserName = {"A network port takes no user name (nothing before @)",
                        "網路埠不可含使用者名稱（@ 之前的部分）"};
const Text kPath = {"A network port takes no path (nothing after the port number)",
                    "網路埠不可含路徑（埠號之後不可再有文字）"};
const Text kQuery = {"A network port takes no query or fragment (? or #)",
                     "網路埠不可含查詢或片段（? 或 #）"};
const Text kNoHost = {"The network port names no host", "網路埠未指定主機"};
const Text kBadHost = {
    "The host may hold only letters, digits, '-' and '.' (an IPv6 address in [ ])",
    "主機只能含字母、數字、'-' 與 '.'（IPv6 位址請以 [ ] 括住）"};
const Text kHostTooLong = {"The host name is longer than 253 characters",
                           "主機名稱超過 253 個字元"};
const Text kNoPort = {"The network port needs a port number (HOST:PORT)",
                      "網路埠需要埠號（主機:埠號）"};
const Text kBadPort = {"The port number must be 1 to 65535", "埠號必須為 1 至 65535"};

NetworkAddressReading Refused(const Text& why) { return {std::nullopt, why}; }

bool IsHostCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '.';
}

// An IPv6 address as the system reads one: "[:]" or "[1::2::3]" is none.
bool IsIpv6Address(std::string_view host) {
  // Text longer than the system's IPv6 text limit is refused before it is copied for inet_pton.
  if (host.size() > INET6_ADDRSTRLEN) return false;
  in6_addr parsed{};
  return ::inet_pton(AF_INET6, std::string(host).c_str(), &parsed) == 1;
}

// 1..65535 in decimal digits only; nothing else.
std::optional<int> ReadPortNumber(std::string_view digits) {
  // Five digits at most keeps the sum far from int overflow; leading zeros pass, so "00502" reads
  // as 502, while "0" and "65536" fail the range check.
  if (digits.empty() || digits.size() > 5) return std::nullopt;
  int value = 0;
  for (char c : digits) {
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > 65535) return std::nullopt;
  return value;
}

}  // namespace

// Only the presence of "://" is tested; whether the scheme is known is left to ReadNetworkAddress.
bool IsNetworkAddress(const std::string& text) {
  return text.find(kSeparator) != std::string::npos;
}

const char* SchemeName(NetworkScheme scheme) {
  for (const SchemeRow& row : kSchemes) {
    if (row.scheme == scheme) return row.name;
  }
  // A value missing from the table yields an empty name.
  return "";
}

NetworkAddressReading ReadNetworkAddress(const std::string& text) {
  const std::size_t separator = text.find(kSeparator);
  if (separator == std::string::npos) return Refused(kUnknownScheme);
  std::string scheme = text.substr(0, separator);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const auto row = std::find_if(kSchemes.begin(), kSchemes.end(),
                                [&](const SchemeRow& r) { return scheme == r.name; });
  if (row == kSchemes.end()) return Refused(kUnknownScheme);

  std::string_view rest = std::string_view(text).substr(separator + kSeparator.size());
  if (rest.find_first_of("?#") != std::string_view::npos) return Refused(kQuery);
  if (rest.find('@') != std::string_view::npos) return Refused(kUserName);
  if (rest.find('/') != std::string_view::npos) return Refused(kPath);

  NetworkAddress address{row->scheme, "", 0};
  std::string_view portText;
  bool hasPort = false;
  if (!rest.empty() && rest.front() == '[') {
    const std::size_t close = rest.find(']');
    if (close == std::string_view::npos) return Refused(kBadHost);
    // close - 1 is the length between the brackets, so "[]" leaves an empty host.
    const std::string_view host = rest.substr(1, close - 1);
    if (host.empty()) return Refused(kNoHost);
    if (!IsIpv6Address(host)) return Refused(kBadHost);
    address.host = host;
    rest.remove_prefix(close + 1);
    if (!rest.empty()) {
      // After the closing bracket only ":PORT" or nothing may follow; "[::1]x" is a bad host.
      if (rest.front() != ':') return Refused(kBadHost);
      hasPort = true;
      portText = rest.substr(1);
    }
  } else {
    const std::size_t colon = rest.rfind(':');
    const std::string_view host = rest.substr(0, colon);
    if (host.empty()) return Refused(kNoHost);
    if (!std::all_of(host.begin(), host.end(), IsHostCharacter)) return Refused(kBadHost);
    // Characters are checked before length, so an overlong host holding a bad character is
    // reported as a bad host.
    if (host.size() > kHostLengthLimit) return Refused(kHostTooLong);
    address.host = host;
    if (colon != std::string_view::npos) {
      hasPort = true;
      portText = rest.substr(colon + 1);
    }
  }

  if (!hasPort) {
    // Socket and rfc2217 must name a port; only modbus-tcp falls back to 502.
    if (row->portRequired) return Refused(kNoPort);
    address.port = kModbusTcpPort;
    return {address, {"", ""}};
  }
  const std::optional<int> port = ReadPortNumber(portText);
  if (!port) return Refused(portText.empty() ? kNoPort : kBadPort);
  address.port = *port;
  return {address, {"", ""}};
}

std::string NetworkAddressText(const NetworkAddress& address) {
  const bool ipv6 = address.host.find(':') != std::string::npos;
  const std::string host = ipv6 ? "[" + address.host + "]" : address.host;
  return std::string(SchemeName(address.scheme)) + "://" + host + ":" +
         std::to_string(address.port);
}

Carrier CarrierOf(NetworkScheme scheme) {
  return scheme == NetworkScheme::ModbusTcp ? Carrier::ModbusTcp : Carrier::SerialLine;
}
