#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "autodetect/detect_candidates.h"
#include "cli/ports_command.h"
#include "comm/serial_port.h"
#include "core/family.h"
#include "monitor/monitor_requests.h"
#include "params/load_ranges.h"
#include "tools/calculator.h"

// The command line of tavrel-cli, read into what the commands need, every value checked by the
// rules the windows apply to the same setting.

// What monitor and send share: the line to the drive and how long an answer may take.
struct LineOptions {
  std::string settingText;  // as given; it reads back as itself
  PortSettings port;
  Family familyCode = Family::K;
  ModbusMode commMode = ModbusMode::Ascii;
  std::string device;  // --port: a device instead of the COM mapping
  std::uint32_t address = 1;
  int timeoutTicks = 5;
  int languageIndex = 0;
  bool broadcast = false;  // family G requests to all drives
};

enum class RecordFormat { Text, Csv, Json };

struct MonitorOptions {
  LineOptions line;
  int intervalTicks = 5;
  long count = 0;  // records before stopping; 0 until interrupted
  RecordFormat format = RecordFormat::Text;
};

// One press of a panel button or menu item, a frequency write, or a typed request.
struct SendAction {
  enum class Kind { Standard, G, M, ControlSource, Frequency, Raw };
  Kind kind = Kind::Standard;
  StandardCommand standard = StandardCommand::RUN;
  GCommand g = GCommand::FWDRUN;
  MCommand m = MCommand::FWDRUN;
  ControlSource source = ControlSource::FreqCom;
  std::string request;  // Raw: the request text, before framing
};

struct SendOptions {
  LineOptions line;
  SendAction action;
  std::string actionText;          // as typed, for messages
  std::uint32_t frequency = 6000;  // hundredths of a hertz: a frequency write's value, and what
                                   // family G run, stop and reset requests carry
};

struct CalcOptions {
  enum class Kind { Crc, Lrc, Sum, Convert };
  Kind kind = Kind::Crc;
  std::string text;  // Sum: with its escapes replaced
  NumberBase from = NumberBase::Decimal;
};

// What the auto-detection window would be set to: the family, the port and, for each of baud,
// protocol and address, either ticked ("all") or one value.
struct DetectOptions {
  Family familyCode = Family::K;
  std::string portName = "COM1";  // --com
  std::string device;             // --port: a device instead of the COM mapping
  DetectChoice choice;
  enum class Format { Text, Json };
  Format format = Format::Text;
  int languageIndex = 0;
  bool fast = false;   // fast exchange instead of the window's 100 ms pacing
  bool first = false;  // stop at the first combination that answers
  // Fast exchange: how long a silent probe waits beyond the wire times (nothing: the default).
  std::optional<int> replyAllowanceMs;
};

// tavrel-cli params: what the parameter manager window would be set to, and the files.
struct ParamsOptions {
  enum class Action { Load, Write, Diff, Check, Report, Recover };
  Action action = Action::Load;
  LineOptions line;        // load, write, and diff against a drive
  bool withDrive = false;  // diff FILE --setting ...: the drive is the other side
  std::string file;        // load: --out; the others: FILE.kda
  std::string other;       // diff of two files: OTHER.kda; report: --against OTHER.kda
  std::string reportOut;   // report: --out REPORT.pdf or REPORT.csv
  // load: the group boxes ("all" ticks All Groups; the window's ticks unless given), the
  // maximum parameter number of the families without groups (the window's unless given), the
  // direction and frequency lines, and an address range (function 04 with --byte).
  bool allGroups = false;
  std::optional<std::array<bool, kGroupCount>> groups;
  std::optional<int> maxPr;
  bool dirFreq = false;
  std::optional<std::string> addressStart;  // four hex digits
  int addressCount = 1;
  bool byteFunction = false;
  enum class Format { Text, Json, Csv };
  Format format = Format::Text;  // diff
  bool onlyDifferences = false;  // write: only the lines the drive holds otherwise
  bool fast = false;             // fast exchange instead of the window's 100 ms pacing
  bool quiet = false;            // load, write, diff: the summary lines and failures only
  // The write journal (WriteJournal::DefaultPath() when the command line is read): where write
  // records its temporary values and recover finds them.
  std::string journalPath;
  // Every drive of a line, one after the other (--addresses with load --out-dir, diff --dir,
  // write --from-dir): each drive's file is DIR/W-007.kda. Empty: the one drive of --address.
  std::vector<std::int32_t> drives;
  std::string driveFolder;
  bool questionSaid = false;  // a write of several drives has said its question once for all
};

// tavrel-cli line scan: the line, the addresses to probe and how to print the drives found.
struct LineScanOptions {
  LineOptions line;  // --setting, --port, --timeout (a probe's wait at the tick pacing), --lang
  std::vector<std::int32_t> addresses;
  bool fast = false;
  std::optional<int> replyAllowanceMs;  // fast exchange: a silent probe's wait beyond the wires
  enum class Format { Text, Json };
  Format format = Format::Text;
};

struct CliCommand {
  enum class Kind { Help, Version, Monitor, Send, Calc, Detect, Params, Ports, Line };
  Kind kind = Kind::Help;
  std::string helpText;  // Help: the text to print
  MonitorOptions monitor;
  SendOptions send;
  CalcOptions calc;
  DetectOptions detect;
  ParamsOptions params;
  PortsOptions ports;
  LineScanOptions lineScan;
};

// The command, or the message of a usage error (which ends the program with status 2).
struct ParsedCommandLine {
  std::optional<CliCommand> command;
  std::string error;
};

// The arguments after the program name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The actions a family's panels and menus offer, in the order the help lists them.
std::vector<std::string> ActionsOfFamily(Family familyCode);
