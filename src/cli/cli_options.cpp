#include "cli/cli_options.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>

#include "cli/cli_help.h"
#include "autodetect/detect_families.h"
#include "cli/escaped_text.h"
#include "comm/comm_setting.h"
#include "comm/families.h"
#include "comm/send_frame.h"
#include "monitor/monitor_settings.h"
#include "tools/input_rules.h"

namespace {

// The buttons of the three command panels under their command-line names. A name that a panel
// does not have is empty there.
struct PanelAction {
  std::string_view name;
  std::optional<StandardCommand> standard;
  std::optional<GCommand> g;
  std::optional<MCommand> m;
};

constexpr std::array<PanelAction, 14> kPanelActions = {{
    {"run", StandardCommand::RUN, {}, {}},
    {"stop", StandardCommand::STOP, {}, MCommand::STOP},
    {"jog", StandardCommand::JOG, {}, {}},
    {"fwd", StandardCommand::FWD, {}, {}},
    {"rev", StandardCommand::REV, {}, {}},
    {"change-dir", StandardCommand::ChangeDir, {}, {}},
    {"ef", StandardCommand::EF, {}, MCommand::EF},
    {"reset", StandardCommand::RESET, GCommand::RESET, MCommand::RESET},
    {"fwd-run", {}, GCommand::FWDRUN, MCommand::FWDRUN},
    {"rev-run", {}, GCommand::REVRUN, MCommand::REVRUN},
    {"fwd-stop", {}, GCommand::FSTOP, {}},
    {"rev-stop", {}, GCommand::RSTOP, {}},
    {"fwd-jog", {}, GCommand::FWDJOG, MCommand::FWDJOG},
    {"rev-jog", {}, GCommand::REVJOG, MCommand::REVJOG},
}};

// The buttons that a family's window may disable.
bool FamilyDisables(Family family, std::string_view action) {
  return !DescriptionOf(family).hasJogResetEf &&
         (action == "jog" || action == "reset" || action == "ef");
}

// The arguments of one command: options by name (with their value, or empty for a flag) and the
// positional arguments in order.
struct Arguments {
  std::map<std::string, std::string> options;
  std::vector<std::string> positional;
  bool help = false;
};

struct OptionSpec {
  std::string_view name;
  bool takesValue;
};

constexpr OptionSpec kLineOptions[] = {
    {"--setting", true}, {"--port", true}, {"--address", true},  {"--broadcast", false},
    {"--timeout", true}, {"--lang", true}, {"--interval", true}, {"--count", true},
    {"--format", true},  {"--freq", true}, {"--from", true},      {"--family", true},
    {"--com", true},     {"--baud", true}, {"--protocol", true},
};

// Splits the arguments; an option that the command does not know is an error.
std::optional<Arguments> SplitArguments(const std::vector<std::string>& args, std::size_t first,
                                        std::initializer_list<std::string_view> allowed,
                                        std::string& error) {
  Arguments result;
  for (std::size_t i = first; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      result.help = true;
      continue;
    }
    if (arg.size() < 2 || arg.compare(0, 2, "--") != 0 || arg == "--") {
      result.positional.push_back(arg);
      continue;
    }
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const auto known = std::find_if(std::begin(kLineOptions), std::end(kLineOptions),
                                    [&name](const OptionSpec& s) { return s.name == name; });
    if (known == std::end(kLineOptions) ||
        std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
      error = "unknown option " + name;
      return std::nullopt;
    }
    std::string value;
    if (known->takesValue) {
      if (equals != std::string::npos) {
        value = arg.substr(equals + 1);
      } else if (i + 1 < args.size()) {
        value = args[++i];
      } else {
        error = name + " needs a value";
        return std::nullopt;
      }
    } else if (equals != std::string::npos) {
      error = name + " takes no value";
      return std::nullopt;
    }
    if (result.options.count(name) != 0) {
      error = name + " is given twice";
      return std::nullopt;
    }
    result.options[name] = value;
  }
  return result;
}

// A number as the input box reads it (decimal, with the range's decimals), within the range.
std::optional<std::int32_t> ReadScaled(const std::string& text, const SettingRange& range) {
  InputBoxRules rules(range);
  if (!rules.confirm(text, false)) return std::nullopt;
  return rules.result();
}

std::string RangeText(const SettingRange& range) {
  return ScaledNumberText(range.minimum, range.decimals) + ".." +
         ScaledNumberText(range.maximum, range.decimals);
}

// The setting text, read by the rules of the environment file. A text that does not read back
// as itself names a family, baud or protocol that the lists do not offer, and would be changed
// silently, so it is refused.
bool ReadSetting(const std::string& text, LineOptions& line, std::string& error) {
  std::string messages;
  ApplyCommSettingText(text, line.port, line.commMode, line.familyCode,
                       [&messages](const std::string& m) { messages += m; });
  const std::string readBack = FormatCommSetting(line.port, line.commMode, line.familyCode);
  if (readBack != text || !messages.empty()) {
    error = "the setting \"" + text + "\" is not one the program offers; it would be read as \"" +
            readBack + "\"";
    return false;
  }
  line.settingText = text;
  return true;
}

bool ReadLineOptions(const Arguments& a, LineOptions& line, std::string& error) {
  const auto option = [&a](const char* name) -> const std::string* {
    const auto it = a.options.find(name);
    return it == a.options.end() ? nullptr : &it->second;
  };
  const std::string* setting = option("--setting");
  if (setting == nullptr) {
    error = "--setting is required, e.g. --setting \"K-Type,COM1,9600,7,N,2 ASCII\"";
    return false;
  }
  if (!ReadSetting(*setting, line, error)) return false;
  if (const std::string* port = option("--port")) {
    if (port->empty()) {
      error = "--port needs a device";
      return false;
    }
    line.device = *port;
  }
  if (const std::string* address = option("--address")) {
    const SettingRange range = AddressRange(line.familyCode);
    const auto value = ReadScaled(*address, range);
    if (!value) {
      error = "--address is " + RangeText(range) + " for family " + LetterOf(line.familyCode);
      return false;
    }
    line.address = static_cast<std::uint32_t>(*value);
  }
  if (const std::string* timeout = option("--timeout")) {
    const auto value = ReadScaled(*timeout, kTimeoutRange);
    if (!value) {
      error = "--timeout is " + RangeText(kTimeoutRange) + " seconds";
      return false;
    }
    line.timeoutTicks = *value;
  }
  if (const std::string* language = option("--lang")) {
    if (*language != "en" && *language != "zh") {
      error = "--lang is en or zh";
      return false;
    }
    line.languageIndex = *language == "zh" ? 1 : 0;
  }
  if (option("--broadcast") != nullptr) {
    if (!DescriptionOf(line.familyCode).broadcasts) {
      error = "--broadcast is for family G only";
      return false;
    }
    line.broadcast = true;
  }
  return true;
}

ParsedCommandLine Error(std::string text) { return {std::nullopt, std::move(text)}; }

ParsedCommandLine Help(const char* text) {
  CliCommand command;
  command.kind = CliCommand::Kind::Help;
  command.helpText = text;
  return {command, {}};
}

ParsedCommandLine ParseMonitor(const std::vector<std::string>& args) {
  std::string error;
  const auto a = SplitArguments(args, 1,
                                {"--setting", "--port", "--address", "--broadcast", "--timeout",
                                 "--lang", "--interval", "--count", "--format"},
                                error);
  if (!a) return Error(error);
  if (a->help) return Help(kMonitorHelp);
  if (!a->positional.empty()) return Error("monitor takes no argument " + a->positional.front());
  CliCommand command;
  command.kind = CliCommand::Kind::Monitor;
  MonitorOptions& m = command.monitor;
  if (!ReadLineOptions(*a, m.line, error)) return Error(error);
  if (const auto it = a->options.find("--interval"); it != a->options.end()) {
    const auto value = ReadScaled(it->second, kMonitorIntervalRange);
    if (!value) return Error("--interval is " + RangeText(kMonitorIntervalRange) + " seconds");
    m.intervalTicks = *value;
  }
  if (const auto it = a->options.find("--count"); it != a->options.end()) {
    const auto value = ReadScaled(it->second, {1, 2147483647, 0});
    if (!value) return Error("--count is a whole number of records, 1 or more");
    m.count = *value;
  }
  if (const auto it = a->options.find("--format"); it != a->options.end()) {
    if (it->second == "text") {
      m.format = RecordFormat::Text;
    } else if (it->second == "csv") {
      m.format = RecordFormat::Csv;
    } else if (it->second == "json") {
      m.format = RecordFormat::Json;
    } else {
      return Error("--format is text, csv or json");
    }
  }
  return {command, {}};
}

// A typed request must be one the family's framing can carry as it is meant.
bool CheckRawRequest(std::string& request, Family family, ModbusMode mode, std::string& error) {
  if (request.empty()) {
    error = "raw needs a request";
    return false;
  }
  if (IsModbusFamily(family)) {
    std::transform(request.begin(), request.end(), request.begin(),
                   [](char c) { return c >= 'a' && c <= 'f' ? static_cast<char>(c - 32) : c; });
    if (!std::all_of(request.begin(), request.end(), IsUpperHexDigit) || request.size() % 2 != 0) {
      error = "a request of family " + std::string(1, LetterOf(family)) +
              " is an even number of hex digits: slave address, function code and data";
      return false;
    }
  } else if (IsEtxFamily(family) &&
             (request.size() < 2 || request.front() != '\x02' || request.back() != '\x03')) {
    error = "a request of family " + std::string(1, LetterOf(family)) + " runs from \\x02 to \\x03";
    return false;
  }
  if (!FrameRequest(request, family, mode)) {
    error = "the request is too long for its frame";
    return false;
  }
  return true;
}

bool ReadAction(const std::vector<std::string>& positional, SendOptions& s, std::string& error) {
  if (positional.empty()) {
    error = "send needs an action";
    return false;
  }
  const std::string& name = positional.front();
  const Family family = s.line.familyCode;
  const DriveFamily& description = DescriptionOf(family);
  s.actionText = name;
  const std::size_t wanted = name == "freq" || name == "raw" ? 2 : 1;
  if (positional.size() != wanted) {
    error = wanted == 2 ? name + " takes one value" : name + " takes no value";
    if (positional.size() > wanted) error = "unexpected argument " + positional[wanted];
    return false;
  }
  const auto missing = [&error, &name, family]() {
    error = "family " + std::string(1, LetterOf(family)) + " has no " + name + "; it has: ";
    for (const std::string& action : ActionsOfFamily(family)) error += action + " ";
    error.pop_back();
    return false;
  };
  SendAction& action = s.action;
  if (name == "raw") {
    const std::optional<std::string> request = UnescapeText(positional[1]);
    if (!request) {
      error = "unknown escape in the request (use \\x02, \\r, \\n, \\\\)";
      return false;
    }
    action.kind = SendAction::Kind::Raw;
    action.request = *request;
    return CheckRawRequest(action.request, family, s.line.commMode, error);
  }
  if (name == "freq") {
    if (description.frequencyInCommands) return missing();
    const auto value = ReadScaled(positional[1], kFrequencyRange);
    if (!value) {
      error = "freq is " + RangeText(kFrequencyRange) + " Hz";
      return false;
    }
    action.kind = SendAction::Kind::Frequency;
    s.frequency = static_cast<std::uint32_t>(*value);
    return true;
  }
  if (name == "freq-by-comm" || name == "run-by-comm") {
    if (!description.handsOverControl) return missing();
    action.kind = SendAction::Kind::ControlSource;
    action.source = name == "freq-by-comm" ? ControlSource::FreqCom : ControlSource::PU;
    return true;
  }
  const auto it = std::find_if(kPanelActions.begin(), kPanelActions.end(),
                               [&name](const PanelAction& p) { return p.name == name; });
  if (it == kPanelActions.end()) {
    error = "unknown action " + name;
    return false;
  }
  switch (description.panel) {
    case CommandPanel::A:
      if (!it->g) return missing();
      action.kind = SendAction::Kind::G;
      action.g = *it->g;
      break;
    case CommandPanel::M:
      if (!it->m) return missing();
      action.kind = SendAction::Kind::M;
      action.m = *it->m;
      break;
    case CommandPanel::Standard:
      if (!it->standard || FamilyDisables(family, name)) return missing();
      action.kind = SendAction::Kind::Standard;
      action.standard = *it->standard;
      break;
  }
  return true;
}

ParsedCommandLine ParseSend(const std::vector<std::string>& args) {
  std::string error;
  const auto a = SplitArguments(
      args, 1, {"--setting", "--port", "--address", "--broadcast", "--timeout", "--lang", "--freq"},
      error);
  if (!a) return Error(error);
  if (a->help) return Help(kSendHelp);
  CliCommand command;
  command.kind = CliCommand::Kind::Send;
  SendOptions& s = command.send;
  if (!ReadLineOptions(*a, s.line, error)) return Error(error);
  if (const auto it = a->options.find("--freq"); it != a->options.end()) {
    if (!DescriptionOf(s.line.familyCode).frequencyInCommands) {
      return Error("--freq is for family G; others use: send freq HZ");
    }
    const auto value = ReadScaled(it->second, kFrequencyRange);
    if (!value) return Error("--freq is " + RangeText(kFrequencyRange) + " Hz");
    s.frequency = static_cast<std::uint32_t>(*value);
  }
  if (!ReadAction(a->positional, s, error)) return Error(error);
  return {command, {}};
}

ParsedCommandLine ParseCalc(const std::vector<std::string>& args) {
  std::string error;
  const auto a = SplitArguments(args, 1, {"--from"}, error);
  if (!a) return Error(error);
  if (a->help) return Help(kCalcHelp);
  if (a->positional.empty()) return Error("calc needs crc, lrc, sum or convert");
  CliCommand command;
  command.kind = CliCommand::Kind::Calc;
  CalcOptions& c = command.calc;
  const std::string& what = a->positional.front();
  if (what == "crc") {
    c.kind = CalcOptions::Kind::Crc;
  } else if (what == "lrc") {
    c.kind = CalcOptions::Kind::Lrc;
  } else if (what == "sum") {
    c.kind = CalcOptions::Kind::Sum;
  } else if (what == "convert") {
    c.kind = CalcOptions::Kind::Convert;
  } else {
    return Error("calc knows crc, lrc, sum and convert, not " + what);
  }
  if (a->positional.size() != 2) {
    return Error(a->positional.size() < 2 ? "calc " + what + " needs one value"
                                          : "unexpected argument " + a->positional[2]);
  }
  c.text = a->positional[1];
  const auto from = a->options.find("--from");
  if (c.kind != CalcOptions::Kind::Convert) {
    if (from != a->options.end()) return Error("--from is for calc convert");
    if (c.kind == CalcOptions::Kind::Sum) {
      const std::optional<std::string> text = UnescapeText(c.text);
      if (!text) return Error("unknown escape in the message (use \\x02, \\x03, \\r, \\n, \\\\)");
      if (text->empty() || text->front() != '\x02') {
        return Error("the message starts with STX, written \\x02 ('\\x020109\\x03')");
      }
      c.text = *text;
    }
    return {command, {}};
  }
  if (from == a->options.end()) return Error("calc convert needs --from oct, dec or hex");
  if (from->second == "oct") {
    c.from = NumberBase::Octonary;
  } else if (from->second == "dec") {
    c.from = NumberBase::Decimal;
  } else if (from->second == "hex") {
    c.from = NumberBase::Hexadecimal;
  } else {
    return Error("--from is oct, dec or hex");
  }
  return {command, {}};
}

// The index of the entry in the list, "all" ticking the item; false for a value not in the list.
bool ReadListChoice(const std::string& value, std::span<const std::string_view> list, int& index,
                    bool& ticked) {
  if (value == "all") {
    ticked = true;
    return true;
  }
  const auto it = std::find(list.begin(), list.end(), value);
  if (it == list.end()) return false;
  index = static_cast<int>(it - list.begin());
  return true;
}

std::string ListText(std::span<const std::string_view> list) {
  std::string text;
  for (std::string_view entry : list) text += std::string(text.empty() ? "" : ", ") + std::string(entry);
  return text;
}

ParsedCommandLine ParseDetect(const std::vector<std::string>& args) {
  std::string error;
  const auto a = SplitArguments(
      args, 1,
      {"--family", "--port", "--com", "--baud", "--protocol", "--address", "--format", "--lang"},
      error);
  if (!a) return Error(error);
  if (a->help) return Help(kDetectHelp);
  if (!a->positional.empty()) return Error("detect takes no argument " + a->positional.front());
  const auto option = [&a](const char* name) -> const std::string* {
    const auto it = a->options.find(name);
    return it == a->options.end() ? nullptr : &it->second;
  };
  CliCommand command;
  command.kind = CliCommand::Kind::Detect;
  DetectOptions& d = command.detect;

  const std::string* familyText = option("--family");
  const std::optional<Family> letter = familyText != nullptr && familyText->size() == 1
                                           ? FamilyOfLetter((*familyText)[0])
                                           : std::nullopt;
  const DetectFamily* family = letter ? FindDetectFamily(*letter) : nullptr;
  if (family == nullptr) return Error("--family is K, G, W, Q or X");
  d.familyCode = family->family;
  const char familyLetter = LetterOf(family->family);

  if (option("--port") != nullptr && option("--com") != nullptr) {
    return Error("--port and --com name the line twice; give one");
  }
  if (const std::string* port = option("--port")) {
    if (port->empty()) return Error("--port needs a device");
    d.device = *port;
  }
  if (const std::string* com = option("--com")) {
    const auto ports = PortNames();
    if (std::find(ports.begin(), ports.end(), *com) == ports.end()) {
      return Error("--com is COM1 or COM2");
    }
    d.portName = *com;
  }
  if (const std::string* baud = option("--baud")) {
    if (!ReadListChoice(*baud, family->baudList, d.choice.baudIndex, d.choice.baudTicked)) {
      return Error("--baud is all or one of " + ListText(family->baudList) + " for family " +
                   familyLetter);
    }
  }
  if (const std::string* protocol = option("--protocol")) {
    const std::int32_t last = static_cast<std::int32_t>(family->protocolList.size()) - 1;
    if (*protocol == "all") {
      d.choice.protocolTicked = true;
    } else if (const auto index = ReadScaled(*protocol, {0, last, 0})) {
      d.choice.protocolIndex = *index;
    } else {
      return Error("--protocol is all or the index of an entry, " + RangeText({0, last, 0}) +
                   ", for family " + familyLetter + ": " + ListText(family->protocolList));
    }
  }
  if (const std::string* address = option("--address")) {
    if (*address == "all") {
      d.choice.addressTicked = true;
    } else if (const auto value = ReadScaled(*address, {0, family->highestAddress, 0})) {
      d.choice.address = *value;
    } else {
      return Error("--address is all or " + RangeText({0, family->highestAddress, 0}) +
                   " for family " + familyLetter);
    }
  }
  if (const std::string* format = option("--format")) {
    if (*format == "text") {
      d.format = DetectOptions::Format::Text;
    } else if (*format == "json") {
      d.format = DetectOptions::Format::Json;
    } else {
      return Error("--format is text or json");
    }
  }
  if (const std::string* language = option("--lang")) {
    if (*language != "en" && *language != "zh") return Error("--lang is en or zh");
    d.languageIndex = *language == "zh" ? 1 : 0;
  }
  return {command, {}};
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return Error("a command is needed: monitor, send, detect or calc");
  const std::string& first = arguments.front();
  if (first == "--help" || first == "-h" || first == "help") return Help(kMainHelp);
  if (first == "--version") {
    if (arguments.size() > 1) return Error("--version takes no arguments");
    CliCommand command;
    command.kind = CliCommand::Kind::Version;
    return {command, {}};
  }
  if (first == "monitor") return ParseMonitor(arguments);
  if (first == "send") return ParseSend(arguments);
  if (first == "calc") return ParseCalc(arguments);
  if (first == "detect") return ParseDetect(arguments);
  return Error("unknown command " + first + " (monitor, send, detect or calc)");
}

std::vector<std::string> ActionsOfFamily(Family familyCode) {
  const DriveFamily& description = DescriptionOf(familyCode);
  std::vector<std::string> result;
  for (const PanelAction& p : kPanelActions) {
    const bool has = description.panel == CommandPanel::A   ? p.g.has_value()
                     : description.panel == CommandPanel::M ? p.m.has_value()
                                                            : p.standard && !FamilyDisables(familyCode, p.name);
    if (has) result.emplace_back(p.name);
  }
  if (!description.frequencyInCommands) result.emplace_back("freq");
  if (description.handsOverControl) {
    result.emplace_back("freq-by-comm");
    result.emplace_back("run-by-comm");
  }
  result.emplace_back("raw");
  return result;
}
