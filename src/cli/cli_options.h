#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "autodetect/detect_candidates.h"
#include "comm/serial_port.h"
#include "core/family.h"
#include "monitor/monitor_requests.h"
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
};

struct CliCommand {
  enum class Kind { Help, Version, Monitor, Send, Calc, Detect };
  Kind kind = Kind::Help;
  std::string helpText;  // Help: the text to print
  MonitorOptions monitor;
  SendOptions send;
  CalcOptions calc;
  DetectOptions detect;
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
