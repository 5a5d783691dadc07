/*
 * Reads the line command. ParseLine dispatches on the second word, and ParseScan reads the scan's
 * options into LineScanOptions. The line itself is read by ReadLineOptions, the same reader the
 * status monitor's command uses. The slave address list is then built from --addresses or from the
 * family's default range. The two help texts are printed for "line --help" and "line scan --help".
 */
#include <algorithm>

#include "cli/cli_help.h"
#include "cli/command_arguments.h"
#include "cli/command_parsers.h"
#include "comm/families.h"
#include "line/address_list.h"

// tavrel-cli line: the drives of one line.

const char kLineHelp[] =
    "usage: tavrel-cli line scan --setting TEXT [options]\n"
    "Works on every drive of one line (an RS-485 line or a Modbus TCP gateway), each at its own\n"
    "slave address.\n"
    "\n"
    "  scan       find every drive on the line: the status request to each address\n"
    "\n"
    "tavrel-cli params load, diff and write take --addresses LIST to back up, compare and\n"
    "restore every drive of a line at once (params --help).\n";

const char kLineScanHelp[] =
    "usage: tavrel-cli line scan --setting TEXT [options]\n"
    "Sends the family's status request to each slave address of the list, one at a time, at\n"
    "the setting's baud rate and format, and prints every drive that answers: its address and\n"
    "what its status says (the status monitor's values and lamps), or the refusal it answered\n"
    "with. A silent address costs the time-out (with --fast the wire times and the reply\n"
    "allowance). An answer that comes after its address's wait is listed at the address it\n"
    "names, marked late, never at the address probed when it came.\n"
    "\n"
    "  --setting TEXT       communication setting as the windows show it,\n"
    "                       e.g. \"W-Type,COM1,9600,8,N,2 RTU\"\n"
    "  --port DEVICE        use this device instead of the setting's COM port; or a network\n"
    "                       port: socket://HOST:PORT, rfc2217://HOST:PORT or\n"
    "                       modbus-tcp://HOST[:PORT] (the unit id is the slave address)\n"
    "  --addresses LIST     the slave addresses: 1-247, 1,3,7 or 5-9,12 (default 1-247, family\n"
    "                       G 1-31)\n"
    "  --timeout SECONDS    a silent address's wait at the 100 ms pacing, 0.1..60.0 (default 0.5)\n"
    "  --fast               fast exchange: each probe as soon as the last is answered; a silent\n"
    "                       one waits the wire times and the reply allowance\n"
    "  --reply-allowance MS with --fast: the reply allowance, 0..10000 ms (default 50)\n"
    "  --format FORMAT      text (a line per drive) or json (one object per drive, with\n"
    "                       \"address\", the values, the lamps, and \"lateMs\" for a late one)\n"
    "  --lang LANGUAGE      en or zh: the language of the texts (default en)\n"
    "\n"
    "Example: tavrel-cli line scan --setting \"W-Type,COM1,9600,8,N,2 RTU\" --fast\n"
    "The drives go to standard output as they answer, the progress and the time left to\n"
    "standard error. Ctrl-C stops the scan and keeps what was found. Exit status: 0 a drive\n"
    "answered, 1 none did, 2 a usage error or a port that would not open.\n";

namespace {

// Slave address 0 is every drive; the highest a scan takes is the family's, within Modbus's 247.
std::int32_t HighestScanAddress(Family family) {
  // A family whose highest address is below 247 keeps its own; one above is capped at 247. The
  // default list is then "1-" plus this value.
  return std::min<std::int32_t>(static_cast<std::int32_t>(DescriptionOf(family).highestAddress),
                                247);
}

ParsedCommandLine ParseScan(const std::vector<std::string>& args) {
  std::string error;
  // The split starts at index 2, after "line" and "scan".
  const auto a = SplitArguments(args, 2,
                                {"--setting", "--port", "--addresses", "--timeout", "--fast",
                                 "--reply-allowance", "--format", "--lang"},
                                error);
  if (!a) return UsageError(error);
  if (a->help) return Help(kLineScanHelp);
  if (!a->positional.empty()) return UsageError("line scan takes no argument " + a->positional[0]);
  CliCommand command;
  command.kind = CliCommand::Kind::Line;
  LineScanOptions& s = command.lineScan;
  // --address is not in this command's list, so ReadLineOptions leaves the address untouched,
  // while --setting is still required.
  if (!ReadLineOptions(*a, s.line, error)) return UsageError(error);
  s.fast = a->option("--fast") != nullptr;
  if (a->option("--reply-allowance") != nullptr) {
    // As with detect, the --fast rule is checked before the value is read.
    if (!s.fast) return UsageError("--reply-allowance applies to --fast");
    int allowance = 0;
    if (!ReadRangedOption(*a, "--reply-allowance", kReplyAllowanceRange, " ms", allowance, error))
      return UsageError(error);
    s.replyAllowanceMs = allowance;
  }
  const std::int32_t highest = HighestScanAddress(s.line.familyCode);
  const std::string* listed = a->option("--addresses");
  // Without --addresses the list is "1-HIGHEST", e.g. "1-247". A given list is limited by the same
  // highest address, and its error text comes in the chosen language.
  const AddressList list = ReadAddressList(
      listed != nullptr ? *listed : "1-" + std::to_string(highest), highest, s.line.languageIndex);
  if (!list.valid()) return UsageError("--addresses: " + list.error);
  s.addresses = list.addresses;
  if (!ReadWordOption(
          *a, "--format",
          {{"text", LineScanOptions::Format::Text}, {"json", LineScanOptions::Format::Json}},
          s.format, error))
    return UsageError(error);
  return {command, {}};
}

}  // namespace

ParsedCommandLine ParseLine(const std::vector<std::string>& args) {
  // args[0] is "line", so fewer than two words means no subcommand was given.
  if (args.size() < 2) return UsageError("line needs scan");
  const std::string& what = args[1];
  // Help is recognized here because the subcommand's own split never sees a word before "scan".
  if (what == "--help" || what == "-h") return Help(kLineHelp);
  if (what == "scan") return ParseScan(args);
  return UsageError("line knows scan, not " + what);
}
