// drivesim: one simulated drive on a pseudo-terminal, for trying the program without a drive.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sim/drive_line.h"
#include "sim/pty_server.h"
#include "sim/sim_families.h"
#include "sim/tcp_server.h"

namespace {

// Set only by the signal handler and read by the serve loops, which return once it is set.
volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) { stopRequested = 1; }

const char kHelp[] =
    "usage: drivesim [options]\n"
    "Simulates one drive, or several on one line, on a pseudo-terminal and serves until\n"
    "interrupted.\n"
    "\n"
    "  --family F         K, G, W, Q, X, x or J (default K)\n"
    "  --mode M           ascii or rtu (default ascii; G is always rtu, X and Q always ascii,\n"
    "                     J has no rtu)\n"
    "  --address LIST     slave address (default 1), or several separated by commas (1,3,7):\n"
    "                     a drive at each, answering only its own; on a line of several a\n"
    "                     drive's plain parameters are offset by 1000 x its address where\n"
    "                     their range allows, and its frequency command is its address in Hz\n"
    "  --link PATH        make PATH a link to the terminal (e.g. /tmp/tavrel-com1)\n"
    "  --tcp PORT         serve Modbus TCP on 127.0.0.1:PORT instead of a terminal, as a\n"
    "                     gateway in front of the drive would (families K, W, x and J)\n"
    "  --baud N           the drive's baud rate (default 9600; 4800 for G)\n"
    "  --format DPS       data bits, parity N/E/O, stop bits (default 7N2 in ascii, 8N2 in\n"
    "                     rtu, 8O1 for G)\n"
    "  --log FILE         append every request and answer in hex with a time stamp\n"
    "  --params FILE      take parameter values and ranges from a parameter data file\n"
    "  --wire-speed       take requests in and give answers out at the wire speed of the baud\n"
    "                     rate (10 bits a character), as a real line would\n"
    "  --turnaround MS    with --wire-speed: start each answer MS milliseconds after its\n"
    "                     request has arrived (default 0)\n"
    "\n"
    "Misbehaviour on purpose:\n"
    "  --silent           never answer\n"
    "  --late MS          answer MS milliseconds late\n"
    "  --split MS         answer in two pieces with a pause of MS milliseconds\n"
    "  --late-every N     with --late: only every N-th answer is late\n"
    "  --split-every N    with --split: only every N-th answer comes in two pieces\n"
    "  --corrupt-every N  spoil the checksum of every N-th answer\n"
    "  --flip-bit-every N flip one random bit anywhere in every N-th answer\n"
    "  --seed N           where the flipped bits fall (default 1: every run the same)\n"
    "  --garbage          answer with meaningless bytes\n"
    "  --faults-at LIST   only the drives at these addresses (1,3) misbehave; the others\n"
    "                     answer plainly (default: every drive)\n"
    "  --strict-line      deaf unless the line is at the drive's baud and format (a terminal\n"
    "                     shows baud, stop bits and odd parity, not data bits or even parity)\n"
    "  --help             this text\n";

// Accepts only a whole decimal text within low..high. Empty text and trailing characters are
// rejected.
bool ParseNumber(const std::string& text, int low, int high, int* out) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || v < low || v > high) return false;
  *out = static_cast<int>(v);
  return true;
}

// Exactly three characters: data bits 7 or 8, parity N, E or O, and stop bits 1 or 2. "8O1" gives
// 8, 'O', 1.
bool ParseFormat(const std::string& text, DriveConfig& c) {
  if (text.size() != 3 || (text[0] != '7' && text[0] != '8') ||
      std::string("NEO").find(text[1]) == std::string::npos || (text[2] != '1' && text[2] != '2'))
    return false;
  c.dataBits = text[0] - '0';
  c.parity = text[1];
  c.stopBits = text[2] - '0';
  return true;
}

// "1,3,7": distinct addresses 0..255.
bool ParseAddressList(const std::string& text, std::vector<int>* out) {
  std::vector<int> addresses;
  std::size_t start = 0;
  // The loop also runs when start equals the size, so a trailing comma or an empty text yields an
  // empty piece that ParseNumber rejects. "1,3," fails; "1,3,7" gives 1, 3, 7.
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    int address = 0;
    if (!ParseNumber(text.substr(start, comma - start), 0, 255, &address)) return false;
    // A repeated address makes the whole list invalid.
    for (int known : addresses)
      if (known == address) return false;
    addresses.push_back(address);
    start = comma + 1;
  }
  *out = addresses;
  return true;
}

// Every argument error exits with status 2.
int Fail(const std::string& message) {
  std::cerr << "drivesim: " << message << "\n(drivesim --help lists the options)\n";
  return 2;
}

std::string AddressesText(const std::vector<int>& addresses) {
  std::string text = addresses.size() == 1 ? "address " : "addresses ";
  for (std::size_t i = 0; i < addresses.size(); ++i)
    text += (i > 0 ? "," : "") + std::to_string(addresses[i]);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  DriveConfig config;
  bool wireSpeed = false;
  int turnaroundMs = 0;
  int tcpPort = 0;
  std::vector<int> addresses{1};
  std::vector<int> faultsAt;
  std::string mode = "ascii", link, logPath, paramsPath, baudText, formatText;
  Misbehaviour& m = config.misbehaviour;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    // Consumes the next argument and advances i past it; it fails when there is none.
    auto value = [&](std::string* out) {
      if (i + 1 >= argc) return false;
      *out = argv[++i];
      return true;
    };
    std::string v;
    if (option == "--help") {
      std::cout << kHelp;
      return 0;
    } else if (option == "--silent") {
      m.silent = true;
    } else if (option == "--garbage") {
      m.garbage = true;
    } else if (option == "--strict-line") {
      m.strictLine = true;
    } else if (option == "--wire-speed") {
      wireSpeed = true;
    } else if (!value(&v)) {
      return Fail("unknown option or missing value: " + option);
    } else if (option == "--family") {
      const std::optional<Family> family =
          v.size() == 1 ? FamilyOfLetter(v[0]) : std::optional<Family>();
      if (!family) return Fail("unknown family " + v);
      config.family = *family;
    } else if (option == "--mode") {
      if (v != "ascii" && v != "rtu") return Fail("mode is ascii or rtu");
      mode = v;
    } else if (option == "--address") {
      if (!ParseAddressList(v, &addresses))
        return Fail("--address is 0..255, or several different ones such as 1,3,7");
    } else if (option == "--faults-at") {
      if (!ParseAddressList(v, &faultsAt))
        return Fail("--faults-at takes addresses such as 3 or 1,3");
    } else if (option == "--tcp") {
      if (!ParseNumber(v, 1, 65535, &tcpPort)) return Fail("--tcp takes a port number 1..65535");
    } else if (option == "--link") {
      link = v;
    } else if (option == "--baud") {
      // Baud and format are kept as text and parsed only after ApplyFamilyDefaults, which would
      // otherwise overwrite them.
      baudText = v;
    } else if (option == "--format") {
      formatText = v;
    } else if (option == "--log") {
      logPath = v;
    } else if (option == "--params") {
      paramsPath = v;
    } else if (option == "--turnaround") {
      if (!ParseNumber(v, 0, 10000, &turnaroundMs)) return Fail("--turnaround takes milliseconds");
    } else if (option == "--late") {
      if (!ParseNumber(v, 0, 600000, &m.lateMs)) return Fail("--late takes milliseconds");
    } else if (option == "--split") {
      if (!ParseNumber(v, 1, 600000, &m.splitPauseMs)) return Fail("--split takes milliseconds");
    } else if (option == "--late-every") {
      if (!ParseNumber(v, 1, 1000000, &m.lateEvery)) return Fail("--late-every takes N >= 1");
    } else if (option == "--split-every") {
      if (!ParseNumber(v, 1, 1000000, &m.splitEvery)) return Fail("--split-every takes N >= 1");
    } else if (option == "--corrupt-every") {
      if (!ParseNumber(v, 1, 1000000, &m.corruptEvery)) return Fail("--corrupt-every takes N >= 1");
    } else if (option == "--flip-bit-every") {
      if (!ParseNumber(v, 1, 1000000, &m.flipBitEvery))
        return Fail("--flip-bit-every takes N >= 1");
    } else if (option == "--seed") {
      int seed = 0;
      if (!ParseNumber(v, 0, 2147483647, &seed)) return Fail("--seed takes a number");
      m.seed = static_cast<std::uint32_t>(seed);
    } else {
      return Fail("unknown option " + option);
    }
  }

  // Checked before the defaults, because ApplyFamilyDefaults forces ASCII on a family without RTU
  // and RTU on G.
  config.rtu = mode == "rtu";
  if (config.rtu && !FamilyHasRtu(config.family))
    return Fail(std::string("family ") + LetterOf(config.family) + " has no rtu mode");
  ApplyFamilyDefaults(config);
  if (!baudText.empty() && !ParseNumber(baudText, 300, 230400, &config.baud))
    return Fail("bad baud rate " + baudText);
  if (!formatText.empty() && !ParseFormat(formatText, config))
    return Fail("format is data bits, parity, stop bits, e.g. 7N2 or 8O1");

  // DriveLine gives each drive its own address anyway. This sets what the line reports as the
  // first drive's address.
  config.address = addresses.front();
  DriveLine drives(config, addresses, std::set<int>(faultsAt.begin(), faultsAt.end()));
  std::string error;
  // Loaded after the line is built, so each drive's offset is reapplied to the file's values.
  if (!paramsPath.empty() && !drives.loadParameterFile(paramsPath, &error)) return Fail(error);
  // SIGINT and SIGTERM set stopRequested so serve returns and main exits with 0. SIGPIPE is
  // ignored so a write to a closed peer cannot end the process.
  struct sigaction action {};
  action.sa_handler = RequestStop;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  if (tcpPort != 0) {
    // Only Modbus framing can go through the TCP gateway, and a TCP run takes no terminal options.
    if (SimFamilyOf(config.family).framing != LineFraming::Modbus)
      return Fail(std::string("family ") + LetterOf(config.family) + " does not speak Modbus");
    if (!link.empty() || wireSpeed)
      return Fail("--tcp serves no terminal: no --link, --wire-speed");
    ModbusTcpServer gateway(drives);
    if (!gateway.listen(tcpPort, &error) || !gateway.openLog(logPath, &error)) return Fail(error);
    // The first line printed is the endpoint, just as the terminal run prints its path first.
    std::cout << "modbus-tcp://127.0.0.1:" << tcpPort << std::endl;
    std::cout << "drivesim: family " << LetterOf(config.family) << " behind a Modbus TCP gateway"
              << ", " << AddressesText(addresses) << std::endl;
    gateway.serve(stopRequested);
    return 0;
  }

  PtyServer server(drives);
  if (!server.open(link, &error) || !server.openLog(logPath, &error)) return Fail(error);
  // Without --wire-speed, the turnaround is parsed but unused.
  if (wireSpeed) server.paceAtWireSpeed(turnaroundMs);

  // The link path if one was made, otherwise the pseudo-terminal's own path.
  std::cout << (link.empty() ? server.terminalPath() : link) << std::endl;
  std::cout << "drivesim: family " << LetterOf(config.family) << " "
            << (config.rtu ? "RTU" : "ASCII") << ", " << AddressesText(addresses) << ", "
            << config.baud << " " << config.dataBits << config.parity << config.stopBits << " on "
            << server.terminalPath() << std::endl;
  server.serve(stopRequested);
  return 0;
}
