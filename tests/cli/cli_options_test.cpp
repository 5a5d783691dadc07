/*
 * Checks that ParseCommandLine turns argument lists into a CliCommand or a usage error, and that
 * EscapeText and UnescapeText invert each other. Each test feeds whole command lines and reads
 * either the error text, matched exactly or by its start, or the fields of the one options struct
 * that matches the command kind. Refusals are checked by an empty command together with a
 * non-empty message. Accepted lines are compared with the values the matching window would hold,
 * such as ticks, list indices and default ports.
 */
#include "cli/cli_options.h"

#include <gtest/gtest.h>

#include "cli/escaped_text.h"

namespace {

// Shared family-K setting: family and "-Type", COM port, baud, data bits, parity and stop bits,
// then the protocol after the space, as the field checks in MonitorReadsTheWindowsSettings show
// for a W setting.
const std::string kK = "K-Type,COM1,9600,7,N,2 ASCII";

// Returns the list as a vector, so a braced list of Args calls has one element type that a
// range-for can deduce; bare nested braces could not be deduced there.
std::vector<std::string> Args(std::initializer_list<std::string> list) { return list; }

// Every row must be refused with a message; the trailing comments name the rule each row breaks,
// across all six commands and the calc subcommands.
TEST(CliOptions, UsageErrorsAreRefusedWithAMessage) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate"},
      {"--version", "extra"},
      {"monitor"},                                               // --setting is required
      {"monitor", "--setting", "K-Type,COM1,9601,7,N,2 ASCII"},  // baud the family has not
      {"monitor", "--setting", "K-Type,COM3,9600,7,N,2 ASCII"},  // port the program has not
      {"monitor", "--setting", "Z-Type,COM1,9600,7,N,2 ASCII"},  // no family Z
      {"monitor", "--setting", "J-Type,COM1,9600,8,N,2 RTU"},    // J has no RTU
      {"monitor", "--setting", kK, "--bogus"},
      {"monitor", "--setting", kK, "--interval", "0"},
      {"monitor", "--setting", kK, "--interval", "9000.1"},
      {"monitor", "--setting", kK, "--interval", "fast"},
      {"monitor", "--setting", kK, "--timeout", "60.1"},
      {"monitor", "--setting", kK, "--address", "255"},
      {"monitor", "--setting", "G-Type,COM1,4800,8,O,1 RTU", "--address", "32"},
      {"monitor", "--setting", kK, "--broadcast"},  // G only
      {"monitor", "--setting", kK, "--count", "0"},
      {"monitor", "--setting", kK, "--format", "xml"},
      {"monitor", "--setting", kK, "--lang", "de"},
      {"monitor", "--setting", kK, "--count"},  // value missing
      {"monitor", "--setting", kK, "--count", "2", "--count", "3"},
      {"monitor", "--setting", kK, "stray"},
      {"monitor", "--setting", kK, "--freq", "10"},  // a send option
      {"send", "--setting", kK},
      {"send", "--setting", kK, "fly"},
      {"send", "--setting", kK, "run", "now"},
      {"send", "--setting", kK, "fwd-run"},  // G and X/Q panels only
      {"send", "--setting", "J-Type,COM1,9600,7,N,2 ASCII", "jog"},
      {"send", "--setting", "J-Type,COM1,9600,7,N,2 ASCII", "reset"},
      {"send", "--setting", "J-Type,COM1,9600,7,N,2 ASCII", "run-by-comm"},
      {"send", "--setting", "G-Type,COM1,4800,8,O,1 RTU", "run"},
      {"send", "--setting", "G-Type,COM1,4800,8,O,1 RTU", "freq", "10"},
      {"send", "--setting", "X-Type,COM1,9600,7,N,2 ASCII", "fwd-stop"},
      {"send", "--setting", kK, "freq"},
      {"send", "--setting", kK, "freq", "400.01"},
      {"send", "--setting", kK, "--freq", "10", "run"},  // --freq is family G's
      {"send", "--setting", kK, "raw", "01030000000"},   // odd number of digits
      {"send", "--setting", kK, "raw", "0103ZZ"},
      {"send", "--setting", kK, "raw", std::string(128, '0')},  // beyond the 63-byte frame
      {"send", "--setting", "Q-Type,COM1,9600,7,N,2 ASCII", "raw", "0109"},  // no STX/ETX
      {"send", "--setting", kK, "raw", "\\q"},
      {"calc"},
      {"calc", "md5", "00"},
      {"calc", "crc"},
      {"calc", "crc", "00", "11"},
      {"calc", "crc", "00", "--from", "hex"},
      {"calc", "convert", "10"},
      {"calc", "convert", "10", "--from", "bin"},
      {"calc", "sum", "0109\\x03"},  // must start with STX
      {"detect"},                    // --family is required
      {"detect", "--family", "x"},   // not offered
      {"detect", "--family", "KW"},
      {"detect", "--family", "K", "--baud", "1200"},  // G's rate
      {"detect", "--family", "G", "--baud", "9600"},
      {"detect", "--family", "K", "--protocol", "9"},
      {"detect", "--family", "W", "--protocol", "6"},
      {"detect", "--family", "G", "--address", "32"},
      {"detect", "--family", "K", "--address", "255"},
      {"detect", "--family", "K", "--com", "COM3"},
      {"detect", "--family", "K", "--com", "COM2", "--port", "/dev/ttyUSB0"},
      {"detect", "--family", "K", "--format", "csv"},
      {"detect", "--family", "K", "--setting", kK},  // a monitor option
      {"detect", "--family", "K", "now"},
      {"params"},
      {"params", "backup"},
      {"params", "--setting", kK},           // no command
      {"params", "load", "--setting", kK},   // --out is required
      {"params", "load", "--out", "k.kda"},  // --setting is required
      {"params", "load", "--setting", kK, "--out", "k.kda", "extra"},
      {"params", "load", "--setting", kK, "--out", "k.kda", "--address", "256"},
      {"params", "load", "--setting", kK, "--out", "k.kda", "--groups", "10"},  // K ends at 9
      {"params", "load", "--setting", kK, "--out", "k.kda", "--groups", "3-1"},
      {"params", "load", "--setting", kK, "--out", "k.kda", "--groups", "0,,2"},
      {"params", "load", "--setting", kK, "--out", "k.kda", "--groups", ""},
      {"params", "load", "--setting", kK, "--out", "k.kda", "--max-pr", "5"},  // K has groups
      {"params", "load", "--setting", "X-Type,COM1,9600,7,N,2 ASCII", "--out", "x.kda", "--groups",
       "1"},
      {"params", "load", "--setting", "X-Type,COM1,9600,7,N,2 ASCII", "--out", "x.kda", "--max-pr",
       "256"},
      {"params", "load", "--setting", "G-Type,COM1,4800,8,O,1 RTU", "--out", "g.kda", "--max-pr",
       "100"},  // two digits
      {"params", "load", "--setting", "Q-Type,COM1,9600,7,N,2 ASCII", "--out", "q.kda",
       "--dir-freq"},
      {"params", "load", "--setting", kK, "--out", "k.kda", "--addresses", "21:3"},
      {"params", "load", "--setting", kK, "--out", "k.kda", "--addresses", "2100"},
      {"params", "load", "--setting", kK, "--out", "k.kda", "--addresses", "2100:257"},
      {"params", "load", "--setting", kK, "--out", "k.kda", "--addresses", "21G0:1"},
      {"params", "load", "--setting", kK, "--out", "k.kda", "--byte"},  // without --addresses
      {"params", "load", "--setting", "W-Type,COM1,9600,7,N,2 ASCII", "--out", "w.kda",
       "--addresses", "2100:1", "--byte"},  // K only
      {"params", "load", "--setting", kK, "--out", "k.kda", "--broadcast"},
      {"params", "write", "--setting", kK},  // no file
      {"params", "write", "a.kda", "b.kda", "--setting", kK},
      {"params", "write", "a.kda", "--setting", kK, "--format", "json"},
      {"params", "diff", "a.kda"},  // neither a second file nor a drive
      {"params", "diff", "a.kda", "b.kda", "--setting", kK},
      {"params", "diff", "a.kda", "b.kda", "--timeout", "1"},
      {"params", "diff", "a.kda", "b.kda", "--fast"},  // two files: no exchange to pace
      {"params", "write", "a.kda", "--setting", kK, "--address", "0", "--broadcast",
       "--only-differences"},  // a broadcast reads nothing back
      {"params", "diff", "a.kda", "b.kda", "--format", "xml"},
      {"params", "report", "a.kda"},  // --out is required
      {"params", "report", "a.kda", "--against", "b.kda", "--setting", kK, "--out", "r.pdf"},
      {"params", "report", "a.kda", "--port", "/dev/null", "--out", "r.pdf"},  // no --setting
      {"params", "check", "a.kda", "--fast"},
      {"monitor", "--setting", kK, "--fast"},   // only the long operations have it
      {"monitor", "--setting", kK, "--first"},  // only detect stops at an answer
      {"detect", "--family", "W", "--first=yes"},
      {"params", "diff", "a.kda", "b.kda", "c.kda"},
      {"params", "check"},
      {"params", "check", "a.kda", "b.kda"},
      {"params", "check", "a.kda", "--setting", kK},
      {"ports", "--format", "xml"},
      {"ports", "now"},
  };
  // Each row is parsed on its own, so one accepted row fails only its own check and the loop goes
  // on.
  for (const auto& args : cases) {
    std::string joined;
    // The joined arguments go into each failure message, which is the only way to tell the rows
    // apart in the output.
    for (const auto& a : args) joined += a + " ";
    // A refusal means both checks below hold: no command, and a message the user can read.
    const ParsedCommandLine parsed = ParseCommandLine(args);
    EXPECT_FALSE(parsed.command.has_value()) << joined;
    EXPECT_FALSE(parsed.error.empty()) << joined;
  }
}

// A --port that names the network must be an address the program can reach: a usage error in the
// chosen language, not a busy port after the command started.
TEST(CliOptions, NetworkPortsThatAreNoAddressAreUsageErrorsInTheChosenLanguage) {
  // Each row gives the start of the expected message; the "zh" rows expect it in the second
  // language, which matches languageIndex 1 elsewhere.
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string says;
  } rows[] = {
      {"monitor, unknown scheme",
       {"monitor", "--setting", kK, "--port", "telnet://h:23"},
       "--port: Unknown kind of network port"},
      {"params load, colon alone, Chinese",
       {"params", "load", "--setting", kK, "--out", "k.kda", "--port", "socket://[:]:1", "--lang",
        "zh"},
       "--port: 主機只能含"},
      {"detect, host of 3000 characters",
       {"detect", "--family", "K", "--port", "rfc2217://" + std::string(3000, 'h') + ":4001"},
       "--port: The host name is longer than 253"},
      {"send, no port number, Chinese",
       {"send", "--setting", kK, "--lang", "zh", "--port", "socket://h", "run"},
       "--port: 網路埠需要埠號"},
  };
  // The port strings are refused while parsing, for monitor, params load, detect and send alike.
  for (const auto& row : rows) {
    // The row's name is attached to every failure inside this iteration.
    SCOPED_TRACE(row.name);
    const ParsedCommandLine parsed = ParseCommandLine(row.args);
    EXPECT_FALSE(parsed.command.has_value());
    // A prefix compare: if the error is shorter than the expected text, substr gives the whole
    // error and the compare fails.
    EXPECT_EQ(parsed.error.substr(0, row.says.size()), row.says);
  }
}

// A number option without a digit is a usage error with a message naming the option, never 0
// (which as an address is every drive on the line).
TEST(CliOptions, NumberOptionsWithoutADigitAreRefused) {
  // Family G setting; G's address range, 0..31, differs from K's in the messages below.
  const std::string g = "G-Type,COM1,4800,8,O,1 RTU";
  // The expected message start also carries the range for the command and family: for family K,
  // send gives 0..254 while params write gives 0..255.
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string error;  // the start of the message
  } rows[] = {
      {"empty address on send",
       {"send", "--setting", kK, "--address", "", "run"},
       "--address needs a number, 0..254 for family K"},
      {"blank address on send",
       {"send", "--setting", kK, "--address", " ", "run"},
       "--address needs a number"},
      {"empty address joined by =",
       {"send", "--setting", kK, "--address=", "run"},
       "--address needs a number"},
      {"sign only", {"send", "--setting", kK, "--address", "-", "run"}, "--address needs a number"},
      {"point only", {"monitor", "--setting", kK, "--address", "."}, "--address needs a number"},
      {"a word", {"monitor", "--setting", kK, "--address", "x"}, "--address needs a number"},
      {"empty address on params write",
       {"params", "write", "k.kda", "--setting", kK, "--address", ""},
       "--address needs a number, 0..255 for family K"},
      {"empty G address",
       {"send", "--setting", g, "--address", "", "reset"},
       "--address needs a number, 0..31 for family G"},
      {"empty time-out",
       {"monitor", "--setting", kK, "--timeout", ""},
       "--timeout needs a number, 0.1..60.0 seconds"},
      {"empty interval",
       {"monitor", "--setting", kK, "--interval", " "},
       "--interval needs a number"},
      {"empty count", {"monitor", "--setting", kK, "--count", ""}, "--count is a whole number"},
      {"empty G frequency",
       {"send", "--setting", g, "--freq", "", "reset"},
       "--freq needs a number, 0.00..400.00 Hz"},
      {"empty frequency", {"send", "--setting", kK, "freq", ""}, "freq is 0.00..400.00 Hz"},
      {"empty maximum parameter",
       {"params", "load", "--setting", "X-Type,COM1,9600,7,N,2 ASCII", "--out", "x.kda", "--max-pr",
        ""},
       "--max-pr needs a number"},
      {"empty group in a list",
       {"params", "load", "--setting", kK, "--out", "k.kda", "--groups", "1-"},
       "--groups is all"},
      {"empty register count",
       {"params", "load", "--setting", kK, "--out", "k.kda", "--addresses", "2100:"},
       "--addresses is HHLL:COUNT"},
      {"empty detect address",
       {"detect", "--family", "K", "--address", ""},
       "--address is all or 0..254"},
      {"empty protocol", {"detect", "--family", "K", "--protocol", ""}, "--protocol is all"},
      {"reply allowance without fast exchange",
       {"detect", "--family", "W", "--reply-allowance", "200"},
       "--reply-allowance applies to --fast"},
      {"reply allowance beyond the stored setting's range",
       {"detect", "--family", "W", "--fast", "--reply-allowance", "10001"},
       "--reply-allowance is 0..10000 ms"},
  };
  // Each row is refused whether the value is empty, blank, a bare sign or point, or a word, so
  // none of them is read as 0.
  for (const auto& row : rows) {
    const ParsedCommandLine parsed = ParseCommandLine(row.args);
    EXPECT_FALSE(parsed.command.has_value()) << row.name;
    // rfind with position 0 can only match at the start, so it returns 0 exactly when the error
    // begins with the expected text and npos otherwise.
    EXPECT_EQ(parsed.error.rfind(row.error, 0), 0u) << row.name << ": " << parsed.error;
  }
}

// Address 0 of the families without a broadcast byte is every drive on the line: send and params
// write take it only with --broadcast, and --broadcast there means address 0.
TEST(CliOptions, AddressZeroActsOnEveryDriveOnlyWithBroadcast) {
  // G has a broadcast byte of its own; X, like K, uses address 0 for every drive.
  const std::string g = "G-Type,COM1,4800,8,O,1 RTU";
  const std::string x = "X-Type,COM1,9600,7,N,2 ASCII";
  // An empty error marks a row that must parse; its address and broadcastByte are then compared
  // with the chosen LineOptions.
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string error;  // the start of the message; empty: accepted
    // These defaults cover the accepted rows that give only three fields: they expect address 0
    // and no broadcast byte, so a family-K --broadcast sets only the address.
    std::uint32_t address = 0;
    bool broadcastByte = false;  // family G's
  } rows[] = {
      {"send to address 0",
       {"send", "--setting", kK, "--address", "0", "run"},
       "--address 0 is every drive on the line of family K: give --broadcast as well"},
      {"send to address 00",
       {"send", "--setting", x, "--address", "00", "stop"},
       "--address 0 is every drive on the line of family X"},
      {"params write to address 0",
       {"params", "write", "k.kda", "--setting", kK, "--address", "0"},
       "--address 0 is every drive on the line of family K"},
      {"send with both", {"send", "--setting", kK, "--address", "0", "--broadcast", "run"}, ""},
      {"params write with both",
       {"params", "write", "k.kda", "--setting", kK, "--broadcast", "--address", "0"},
       ""},
      {"broadcast with another address",
       {"send", "--setting", kK, "--address", "5", "--broadcast", "run"},
       "--broadcast is --address 0 for family K (every drive on the line); --address 5 is one "
       "drive"},
      {"broadcast without an address",
       {"params", "write", "k.kda", "--setting", kK, "--broadcast"},
       "--broadcast is --address 0 for family K (every drive on the line); give --address 0 as "
       "well"},
      {"G address 0 is one drive",
       {"send", "--setting", g, "--address", "0", "reset"},
       "",
       0,
       false},
      {"G broadcast byte to any address",
       {"send", "--setting", g, "--address", "7", "--broadcast", "reset"},
       "",
       7,
       true},
      {"G params write has no broadcast",
       {"params", "write", "g.kda", "--setting", g, "--broadcast"},
       "params write of family G writes to one drive: it has no --broadcast"},
      {"G params write to address 0",
       {"params", "write", "g.kda", "--setting", g, "--address", "0"},
       "",
       0,
       false},
      {"monitor reads address 0", {"monitor", "--setting", kK, "--address", "0"}, ""},
      {"monitor broadcast is G's",
       {"monitor", "--setting", kK, "--address", "0", "--broadcast"},
       "--broadcast is for family G only"},
      {"load reads address 0",
       {"params", "load", "--setting", kK, "--address", "0", "--out", "k.kda"},
       ""},
      {"diff reads address 0", {"params", "diff", "k.kda", "--setting", kK, "--address", "0"}, ""},
  };
  // Refused rows stop after the message check; accepted rows go on to the address fields.
  for (const auto& row : rows) {
    const ParsedCommandLine parsed = ParseCommandLine(row.args);
    // A row with an expected message must yield no command, whatever the parser's other findings.
    if (!row.error.empty()) {
      EXPECT_FALSE(parsed.command.has_value()) << row.name;
      EXPECT_EQ(parsed.error.rfind(row.error, 0), 0u) << row.name << ": " << parsed.error;
      continue;
    }
    // ASSERT leaves the whole test on an accepted row that failed, since the dereference below
    // needs the command.
    ASSERT_TRUE(parsed.command.has_value()) << row.name << ": " << parsed.error;
    const CliCommand& c = *parsed.command;
    // Picks the LineOptions of the command kind; the rows use only send, monitor and params, so
    // anything else is read as params.
    const LineOptions& line = c.kind == CliCommand::Kind::Send      ? c.send.line
                              : c.kind == CliCommand::Kind::Monitor ? c.monitor.line
                                                                    : c.params.line;
    EXPECT_EQ(line.address, row.address) << row.name;
    EXPECT_EQ(line.broadcast, row.broadcastByte) << row.name;
  }
}

// After "--" every argument is positional: a file may be named like an option.
TEST(CliOptions, DoubleDashEndsTheOptions) {
  // "--lang.kda" after "--" is a file name, not the --lang option.
  const ParsedCommandLine check = ParseCommandLine({"params", "check", "--", "--lang.kda"});
  ASSERT_TRUE(check.command) << check.error;
  EXPECT_EQ(check.command->params.file, "--lang.kda");

  // --lang before "--" still takes effect, while "-x.kda" and "--help" after it become the first
  // and second file rather than a help request.
  const ParsedCommandLine diff =
      ParseCommandLine({"params", "diff", "--lang", "zh", "--", "-x.kda", "--help"});
  ASSERT_TRUE(diff.command) << diff.error;
  EXPECT_EQ(diff.command->kind, CliCommand::Kind::Params);
  EXPECT_EQ(diff.command->params.file, "-x.kda");
  EXPECT_EQ(diff.command->params.other, "--help");
  // "zh" maps to language index 1.
  EXPECT_EQ(diff.command->params.line.languageIndex, 1);

  // "-h" after "--" is the file to write, so no help is shown.
  const ParsedCommandLine write =
      ParseCommandLine({"params", "write", "--setting", kK, "--", "-h"});
  ASSERT_TRUE(write.command) << write.error;
  EXPECT_EQ(write.command->params.file, "-h");

  // Options after it are arguments too, so they are refused where no argument is taken.
  const ParsedCommandLine late = ParseCommandLine({"monitor", "--", "--setting", kK});
  // The reported fault is the stray argument "--setting", not the missing required --setting.
  EXPECT_FALSE(late.command.has_value());
  EXPECT_EQ(late.error, "monitor takes no argument --setting");
}

// Help may come after the command, or after the params subcommand, and in short or long form.
TEST(CliOptions, HelpAndVersion) {
  // The row with a bad --setting still yields help, so a help request is honoured before the
  // setting is checked.
  for (const auto& args :
       {Args({"--help"}), Args({"monitor", "--help"}), Args({"send", "-h"}),
        Args({"calc", "--help"}), Args({"send", "--setting", "bad", "--help"}),
        Args({"detect", "--help"}), Args({"params", "--help"}), Args({"params", "load", "-h"}),
        Args({"params", "write", "--help"}), Args({"params", "diff", "--help"}),
        Args({"params", "check", "--help"})}) {
    const ParsedCommandLine parsed = ParseCommandLine(args);
    ASSERT_TRUE(parsed.command) << parsed.error;
    EXPECT_EQ(parsed.command->kind, CliCommand::Kind::Help);
    // Each help text must contain the usage line; its wording beyond that is not checked.
    EXPECT_NE(parsed.command->helpText.find("usage: tavrel-cli"), std::string::npos);
  }
  // --version alone is a command; with an extra argument it is refused, as the first test shows.
  const ParsedCommandLine version = ParseCommandLine({"--version"});
  ASSERT_TRUE(version.command);
  EXPECT_EQ(version.command->kind, CliCommand::Kind::Version);
}

TEST(CliOptions, MonitorReadsTheWindowsSettings) {
  // The --setting=value form is accepted. Times count in tenths of a second: interval 1.25 gives
  // 12.5, kept as 12 ticks, and timeout 2 gives 20.
  const ParsedCommandLine parsed =
      ParseCommandLine({"monitor", "--setting=W-Type,COM2,19200,8,E,1 RTU", "--port",
                        "/dev/ttyUSB0", "--address", "17", "--interval", "1.25", "--timeout", "2",
                        "--count", "100", "--format", "csv", "--lang", "zh"});
  ASSERT_TRUE(parsed.command) << parsed.error;
  const MonitorOptions& m = parsed.command->monitor;
  EXPECT_EQ(m.line.familyCode, Family::W);
  EXPECT_EQ(m.line.commMode, ModbusMode::Rtu);
  EXPECT_EQ(m.line.port.ComNumber, 2);
  EXPECT_EQ(m.line.port.Baud, 19200);
  EXPECT_EQ(m.line.port.DataBits, 8);
  EXPECT_EQ(m.line.port.Parity, ParityKind::Even);
  EXPECT_EQ(m.line.port.StopBits, 1);
  EXPECT_EQ(m.line.device, "/dev/ttyUSB0");
  EXPECT_EQ(m.line.address, 17u);
  EXPECT_EQ(m.intervalTicks, 12);  // truncated toward zero, as the input box reads it
  EXPECT_EQ(m.line.timeoutTicks, 20);
  EXPECT_EQ(m.count, 100);
  EXPECT_EQ(m.format, RecordFormat::Csv);
  EXPECT_EQ(m.line.languageIndex, 1);
}

TEST(CliOptions, DetectReadsTheWindowsSettings) {
  // "all" for baud, protocol and address ticks the window's boxes instead of choosing one value.
  const ParsedCommandLine all =
      ParseCommandLine({"detect", "--family", "Q", "--com", "COM2", "--baud", "all", "--protocol",
                        "all", "--address", "all", "--format", "json", "--lang", "zh"});
  ASSERT_TRUE(all.command) << all.error;
  ASSERT_EQ(all.command->kind, CliCommand::Kind::Detect);
  const DetectOptions& a = all.command->detect;
  EXPECT_EQ(a.familyCode, Family::Q);
  EXPECT_EQ(a.portName, "COM2");
  // With all three ticked, the index fields are not checked.
  EXPECT_TRUE(a.choice.baudTicked && a.choice.protocolTicked && a.choice.addressTicked);
  EXPECT_EQ(a.format, DetectOptions::Format::Json);
  EXPECT_EQ(a.languageIndex, 1);

  // --port gives a device path instead of a COM name; each single value is stored as its position
  // in the family's list.
  const ParsedCommandLine one = ParseCommandLine(
      {"detect", "--family", "G", "--port", "/dev/ttyUSB0", "--baud", "2400", "--address", "31"});
  ASSERT_TRUE(one.command) << one.error;
  const DetectOptions& o = one.command->detect;
  EXPECT_EQ(o.device, "/dev/ttyUSB0");
  // 2400 is the second entry of G's baud list, so the index is 1 and the box stays unticked.
  EXPECT_EQ(o.choice.baudIndex, 1);
  EXPECT_FALSE(o.choice.baudTicked);
  EXPECT_EQ(o.choice.protocolIndex, 0);
  EXPECT_EQ(o.choice.address, 31);
  EXPECT_EQ(o.format, DetectOptions::Format::Text);

  // Nothing given: what the window shows when it opens for the family.
  const ParsedCommandLine plain = ParseCommandLine({"detect", "--family", "W"});
  ASSERT_TRUE(plain.command) << plain.error;
  const DetectOptions& p = plain.command->detect;
  EXPECT_EQ(p.portName, "COM1");
  EXPECT_EQ(p.choice.baudIndex, 0);
  EXPECT_EQ(p.choice.address, 1);
  EXPECT_FALSE(p.choice.baudTicked || p.choice.protocolTicked || p.choice.addressTicked);
}

// Covers params load with every option set, --fast per command, the detect flags, the unset
// defaults, and the two forms of diff.
TEST(CliOptions, ParamsReadsTheWindowsSettingsAndItsDefaults) {
  // Timeout 1.5 seconds becomes 15 ticks, and address 255, which monitor refuses for K, is
  // accepted here.
  const ParsedCommandLine load = ParseCommandLine(
      {"params",     "load",        "--setting", kK,       "--port",   "/dev/ttyUSB0",
       "--address",  "255",         "--timeout", "1.5",    "--groups", "0-2,5,9",
       "--dir-freq", "--addresses", "21ab:256",  "--byte", "--out",    "k.kda",
       "--lang",     "zh"});
  ASSERT_TRUE(load.command) << load.error;
  ASSERT_EQ(load.command->kind, CliCommand::Kind::Params);
  const ParamsOptions& l = load.command->params;
  EXPECT_EQ(l.action, ParamsOptions::Action::Load);
  EXPECT_EQ(l.line.device, "/dev/ttyUSB0");
  EXPECT_EQ(l.line.address, 255u);  // the parameter manager's range, not the status monitor's
  EXPECT_EQ(l.line.timeoutTicks, 15);
  EXPECT_EQ(l.line.languageIndex, 1);
  EXPECT_FALSE(l.allGroups);
  ASSERT_TRUE(l.groups);
  // "0-2,5,9" ticks groups 0, 1, 2, 5 and 9 of the twelve; the range is inclusive at both ends.
  EXPECT_EQ(*l.groups, (std::array<bool, kGroupCount>{true, true, true, false, false, true, false,
                                                      false, false, true, false, false}));
  EXPECT_TRUE(l.dirFreq);
  // The hex start is stored in upper case; 256 is the largest count, since 257 is refused in the
  // first test.
  EXPECT_EQ(l.addressStart, "21AB");
  EXPECT_EQ(l.addressCount, 256);
  EXPECT_TRUE(l.byteFunction);
  EXPECT_EQ(l.file, "k.kda");

  EXPECT_FALSE(l.fast);  // the window's pacing unless asked

  // --fast on every command that exchanges parameters with a drive, and on detect.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"params", "load", "--setting", kK, "--out", "k.kda", "--fast"},
        {"params", "write", "k.kda", "--setting", kK, "--fast"},
        {"params", "diff", "k.kda", "--setting", kK, "--fast"}}) {
    const ParsedCommandLine fast = ParseCommandLine(args);
    ASSERT_TRUE(fast.command) << fast.error;
    EXPECT_TRUE(fast.command->params.fast) << args[1];
  }
  const ParsedCommandLine fastDetect = ParseCommandLine({"detect", "--family", "W", "--fast"});
  ASSERT_TRUE(fastDetect.command) << fastDetect.error;
  EXPECT_TRUE(fastDetect.command->detect.fast);
  EXPECT_FALSE(fastDetect.command->detect.first);
  const ParsedCommandLine firstDetect = ParseCommandLine({"detect", "--family", "W", "--first"});
  ASSERT_TRUE(firstDetect.command) << firstDetect.error;
  EXPECT_TRUE(firstDetect.command->detect.first);
  const ParsedCommandLine allowance =
      ParseCommandLine({"detect", "--family", "W", "--fast", "--reply-allowance", "200"});
  ASSERT_TRUE(allowance.command) << allowance.error;
  EXPECT_EQ(allowance.command->detect.replyAllowanceMs, 200);
  // Checks fastDetect, which gave --fast without --reply-allowance, so the optional stays empty.
  EXPECT_FALSE(fastDetect.command->detect.replyAllowanceMs);  // the default of fast exchange

  // Nothing given: the window's ticks and maxima stay.
  const ParsedCommandLine plain = ParseCommandLine(
      {"params", "load", "--setting", "J-Type,COM1,9600,7,N,2 ASCII", "--out=j.kda"});
  ASSERT_TRUE(plain.command) << plain.error;
  EXPECT_FALSE(plain.command->params.groups);
  EXPECT_FALSE(plain.command->params.maxPr);
  const ParsedCommandLine all =
      ParseCommandLine({"params", "load", "--setting", "W-Type,COM1,9600,7,N,2 ASCII", "--groups",
                        "all", "--out", "w.kda"});
  ASSERT_TRUE(all.command) << all.error;
  EXPECT_TRUE(all.command->params.allGroups);
  // A lower-case family letter in the setting is accepted, and 255 is within --max-pr for this
  // family; 256 is refused.
  const ParsedCommandLine maxPr =
      ParseCommandLine({"params", "load", "--setting", "x-Type,COM1,9600,7,N,2 ASCII", "--max-pr",
                        "255", "--out", "x.kda"});
  ASSERT_TRUE(maxPr.command) << maxPr.error;
  EXPECT_EQ(maxPr.command->params.maxPr, 255);

  // One file plus --setting compares the file with the drive.
  const ParsedCommandLine drive =
      ParseCommandLine({"params", "diff", "k.kda", "--setting", kK, "--format", "json"});
  ASSERT_TRUE(drive.command) << drive.error;
  EXPECT_TRUE(drive.command->params.withDrive);
  EXPECT_EQ(drive.command->params.format, ParamsOptions::Format::Json);
  // Two files and no setting compare the files, so withDrive is false and the second name is kept
  // in other.
  const ParsedCommandLine files = ParseCommandLine({"params", "diff", "a.kda", "b.kda"});
  ASSERT_TRUE(files.command) << files.error;
  EXPECT_FALSE(files.command->params.withDrive);
  EXPECT_EQ(files.command->params.other, "b.kda");
}

// Frequencies are kept in hundredths of a hertz: 12.345 becomes 1234, the third decimal dropped.
TEST(CliOptions, ActionsResolveToTheFamilysPanel) {
  struct Case {
    std::string setting;
    std::vector<std::string> action;
    SendAction::Kind kind;
    int command;  // the panel enum's value, or the control source
  } cases[] = {
      {kK, {"run"}, SendAction::Kind::Standard, static_cast<int>(StandardCommand::RUN)},
      {kK,
       {"change-dir"},
       SendAction::Kind::Standard,
       static_cast<int>(StandardCommand::ChangeDir)},
      {"J-Type,COM1,9600,7,N,2 ASCII",
       {"stop"},
       SendAction::Kind::Standard,
       static_cast<int>(StandardCommand::STOP)},
      {"G-Type,COM1,4800,8,O,1 RTU",
       {"rev-stop"},
       SendAction::Kind::G,
       static_cast<int>(GCommand::RSTOP)},
      {"G-Type,COM1,4800,8,O,1 RTU",
       {"reset"},
       SendAction::Kind::G,
       static_cast<int>(GCommand::RESET)},
      {"Q-Type,COM1,9600,7,N,2 ASCII",
       {"stop"},
       SendAction::Kind::M,
       static_cast<int>(MCommand::STOP)},
      {"X-Type,COM1,9600,7,N,2 ASCII", {"ef"}, SendAction::Kind::M, static_cast<int>(MCommand::EF)},
      {"x-Type,COM1,9600,7,N,2 ASCII",
       {"run-by-comm"},
       SendAction::Kind::ControlSource,
       static_cast<int>(ControlSource::PU)},
      {kK, {"freq", "12.345"}, SendAction::Kind::Frequency, 1234},
  };
  // Each row builds "send --setting <setting>" followed by the action words.
  for (const auto& c : cases) {
    std::vector<std::string> args = {"send", "--setting", c.setting};
    args.insert(args.end(), c.action.begin(), c.action.end());
    const ParsedCommandLine parsed = ParseCommandLine(args);
    ASSERT_TRUE(parsed.command) << c.action[0] << ": " << parsed.error;
    const SendOptions& s = parsed.command->send;
    EXPECT_EQ(s.action.kind, c.kind) << c.action[0];
    // Only the field that matches the kind is compared.
    switch (c.kind) {
      case SendAction::Kind::Standard:
        EXPECT_EQ(static_cast<int>(s.action.standard), c.command);
        break;
      case SendAction::Kind::G:
        EXPECT_EQ(static_cast<int>(s.action.g), c.command);
        break;
      case SendAction::Kind::M:
        EXPECT_EQ(static_cast<int>(s.action.m), c.command);
        break;
      case SendAction::Kind::ControlSource:
        EXPECT_EQ(static_cast<int>(s.action.source), c.command);
        break;
      // Frequency is the only other kind in the table, so this branch reads send.frequency.
      default:
        EXPECT_EQ(static_cast<int>(s.frequency), c.command);
        break;
    }
  }
}

// Modbus requests are hex digits; X and Q requests are escaped text that must begin with STX and
// end with ETX.
TEST(CliOptions, RawRequestsAreCheckedForTheirFraming) {
  const ParsedCommandLine modbus =
      ParseCommandLine({"send", "--setting", kK, "raw", "0103a0000001"});
  ASSERT_TRUE(modbus.command) << modbus.error;
  // Lower-case hex is accepted and stored upper-cased.
  EXPECT_EQ(modbus.command->send.action.request, "0103A0000001");  // requests are upper case
  // The \x02 and \x03 escapes are unescaped into the real STX and ETX bytes before the framing is
  // checked.
  const ParsedCommandLine xq = ParseCommandLine(
      {"send", "--setting", "X-Type,COM1,9600,7,N,2 ASCII", "raw", "\\x020109\\x03"});
  ASSERT_TRUE(xq.command) << xq.error;
  EXPECT_EQ(xq.command->send.action.request,
            "\x02"
            "0109\x03");
}

// Action names are listed in panel order, raw last; J's list leaves out jog, reset and
// run-by-comm, which the first test refuses for J.
TEST(CliOptions, FamilyActionListsFollowThePanels) {
  EXPECT_EQ(ActionsOfFamily(Family::J),
            (std::vector<std::string>{"run", "stop", "fwd", "rev", "change-dir", "freq", "raw"}));
  EXPECT_EQ(ActionsOfFamily(Family::G),
            (std::vector<std::string>{"reset", "fwd-run", "rev-run", "fwd-stop", "rev-stop",
                                      "fwd-jog", "rev-jog", "freq-by-comm", "run-by-comm", "raw"}));
  EXPECT_EQ(ActionsOfFamily(Family::Q),
            (std::vector<std::string>{"stop", "ef", "reset", "fwd-run", "rev-run", "fwd-jog",
                                      "rev-jog", "freq", "freq-by-comm", "run-by-comm", "raw"}));
}

// The text mixes control bytes, a backslash, CR, LF and DEL, so every escape form is exercised.
TEST(EscapedText, ControlCharactersRoundTrip) {
  const std::string text =
      "\x02"
      "01\\AB\r\n\x03\x7F";
  // Control bytes and DEL become \x with two upper-case hex digits, CR and LF become \r and \n,
  // and a backslash is doubled.
  EXPECT_EQ(EscapeText(text), "\\x0201\\\\AB\\r\\n\\x03\\x7F");
  EXPECT_EQ(UnescapeText(EscapeText(text)), text);
  EXPECT_EQ(UnescapeText("\\x4a\\x4B"), "JK");
  // A lone backslash, \x without two hex digits, a non-hex digit, or an unknown escape such as \t
  // each make UnescapeText return no value.
  for (const char* bad : {"\\", "\\x", "\\x0", "\\xG0", "\\t"}) {
    EXPECT_FALSE(UnescapeText(bad).has_value()) << bad;
  }
}

}  // namespace
