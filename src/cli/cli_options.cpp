#include "cli/cli_options.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>

#include "autodetect/detect_families.h"
#include "cli/cli_help.h"
#include "cli/escaped_text.h"
#include "comm/comm_setting.h"
#include "comm/families.h"
#include "comm/send_frame.h"
#include "monitor/monitor_settings.h"
#include "params/entry_layouts.h"
#include "params/manager_settings.h"
#include "params/parameter_requests.h"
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
    {"--setting", true}, {"--port", true},      {"--address", true},   {"--broadcast", false},
    {"--timeout", true}, {"--lang", true},      {"--interval", true},  {"--count", true},
    {"--format", true},  {"--freq", true},      {"--from", true},      {"--family", true},
    {"--com", true},     {"--baud", true},      {"--protocol", true},  {"--groups", true},
    {"--max-pr", true},  {"--dir-freq", false}, {"--addresses", true}, {"--byte", false},
    {"--out", true},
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

bool ReadLanguage(const Arguments& a, int& languageIndex, std::string& error) {
  const auto it = a.options.find("--lang");
  if (it == a.options.end()) return true;
  if (it->second != "en" && it->second != "zh") {
    error = "--lang is en or zh";
    return false;
  }
  languageIndex = it->second == "zh" ? 1 : 0;
  return true;
}

// The slave addresses a window offers for a family: the status monitor's per family, the
// parameter manager's the same for all.
using AddressRangeOf = SettingRange (*)(Family);

bool ReadLineOptions(const Arguments& a, LineOptions& line, std::string& error,
                     AddressRangeOf addressRange = AddressRange) {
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
    const SettingRange range = addressRange(line.familyCode);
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
  if (!ReadLanguage(a, line.languageIndex, error)) return false;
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
  for (std::string_view entry : list)
    text += std::string(text.empty() ? "" : ", ") + std::string(entry);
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
  if (!ReadLanguage(*a, d.languageIndex, error)) return Error(error);
  return {command, {}};
}

// The families whose row in a table passes `has`, as a message lists them: "families K, W and
// Q", "family K".
template <typename Rows, typename Has>
std::string FamiliesWith(const Rows& rows, Has has) {
  std::vector<char> families;
  for (const auto& row : rows) {
    if (has(row)) families.push_back(LetterOf(row.family));
  }
  std::string text = families.size() == 1 ? "family " : "families ";
  for (std::size_t i = 0; i < families.size(); ++i) {
    if (i > 0) text += i + 1 == families.size() ? " and " : ", ";
    text += families[i];
  }
  return text;
}

bool HasDirFreqEntries(const FamilyEntryLayouts& row) { return !row.frequency.empty(); }

// "0-3,5": groups and ranges of groups of the family, 0 to its last group.
std::optional<std::array<bool, kGroupCount>> ReadGroupList(const std::string& text, int last) {
  std::array<bool, kGroupCount> groups{};
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string item = text.substr(start, comma - start);
    const std::size_t dash = item.find('-');
    if (item.empty() || dash == 0 || dash + 1 == item.size()) return std::nullopt;
    const SettingRange range{0, last, 0};
    const auto first = ReadScaled(item.substr(0, dash), range);
    const auto end = dash == std::string::npos ? first : ReadScaled(item.substr(dash + 1), range);
    if (!first || !end || *end < *first) return std::nullopt;
    for (int group = *first; group <= *end; ++group) groups[static_cast<std::size_t>(group)] = true;
    start = comma + 1;
  }
  return groups;
}

bool ReadLoadOptions(const Arguments& a, ParamsOptions& p, std::string& error) {
  const auto option = [&a](const char* name) -> const std::string* {
    const auto it = a.options.find(name);
    return it == a.options.end() ? nullptr : &it->second;
  };
  const Family family = p.line.familyCode;
  const std::string familyText = std::string("family ") + LetterOf(family);
  const LoadRanges ranges;  // the window's maxima
  const std::string* out = option("--out");
  if (out == nullptr || out->empty()) {
    error = "params load needs --out FILE.kda, the file to write what was read into";
    return false;
  }
  p.file = *out;
  if (const std::string* groups = option("--groups")) {
    const std::optional<int> lastGroup = ranges.lastGroup(family);
    if (!lastGroup) {
      error = "--groups is for " +
              FamiliesWith(LoadRangeTable(),
                           [](const FamilyLoadRange& row) { return row.groups.has_value(); }) +
              "; " + familyText + " loads Pr.0 to --max-pr";
      return false;
    }
    const int last = *lastGroup;
    if (*groups == "all") {
      p.allGroups = true;
    } else if (!(p.groups = ReadGroupList(*groups, last))) {
      error = "--groups is all or a list of groups 0.." + std::to_string(last) +
              " such as 0-3,5 for " + familyText;
      return false;
    }
  }
  if (const std::string* maxPr = option("--max-pr")) {
    const std::optional<int> limit = ranges.MaxPrNumberLimit(family);
    if (!limit) {
      error = "--max-pr is for " +
              FamiliesWith(LoadRangeTable(),
                           [](const FamilyLoadRange& row) { return row.maxPrNumber.has_value(); }) +
              "; " + familyText + " loads --groups";
      return false;
    }
    const SettingRange range{0, *limit, 0};
    const auto value = ReadScaled(*maxPr, range);
    if (!value) {
      error = "--max-pr is " + RangeText(range) + " for " + familyText;
      return false;
    }
    p.maxPr = *value;
  }
  const bool dirFreqFamily = HasDirFreqEntries(EntryLayoutsOf(family));
  const std::string dirFreqFamilies = FamiliesWith(EntryLayoutTable(), HasDirFreqEntries);
  p.dirFreq = option("--dir-freq") != nullptr;
  if (p.dirFreq && !dirFreqFamily) {
    error = "--dir-freq is for " + dirFreqFamilies;
    return false;
  }
  if (const std::string* addresses = option("--addresses")) {
    if (!dirFreqFamily) {
      error = "--addresses is for " + dirFreqFamilies;
      return false;
    }
    const std::size_t colon = addresses->find(':');
    const std::string start = addresses->substr(0, colon);
    const std::optional<std::string> digits = TypedAddressDigits(start, 4, 16);
    const auto count = colon == std::string::npos
                           ? std::nullopt
                           : ReadScaled(addresses->substr(colon + 1), kDataNumberRange);
    if (start.size() != 4 || !digits || !count) {
      error = "--addresses is HHLL:COUNT, the first register in four hex digits and " +
              RangeText(kDataNumberRange) + " registers, such as 2100:3";
      return false;
    }
    p.addressStart = *digits;
    p.addressCount = *count;
  }
  p.byteFunction = option("--byte") != nullptr;
  if (p.byteFunction && (!p.addressStart || !ParameterRequestsOf(family).byteLoad)) {
    error = "--byte is for " +
            FamiliesWith(ParameterRequestsTable(),
                         [](const FamilyParameterRequests& row) { return row.byteLoad; }) +
            " with --addresses: the registers are read with function 04";
    return false;
  }
  return true;
}

ParsedCommandLine ParseParams(const std::vector<std::string>& args) {
  if (args.size() < 2) return Error("params needs load, write, diff or check");
  const std::string& what = args[1];
  if (what == "--help" || what == "-h") return Help(kParamsHelp);
  CliCommand command;
  command.kind = CliCommand::Kind::Params;
  ParamsOptions& p = command.params;
  std::string error;
  if (what == "load") {
    p.action = ParamsOptions::Action::Load;
    const auto a =
        SplitArguments(args, 2,
                       {"--setting", "--port", "--address", "--timeout", "--lang", "--groups",
                        "--max-pr", "--dir-freq", "--addresses", "--byte", "--out"},
                       error);
    if (!a) return Error(error);
    if (a->help) return Help(kParamsLoadHelp);
    if (!a->positional.empty()) return Error("params load takes no argument " + a->positional[0]);
    if (!ReadLineOptions(*a, p.line, error, [](Family) { return kSlaveAddressRange; }) ||
        !ReadLoadOptions(*a, p, error)) {
      return Error(error);
    }
    return {command, {}};
  }
  if (what == "write" || what == "diff") {
    const bool diff = what == "diff";
    p.action = diff ? ParamsOptions::Action::Diff : ParamsOptions::Action::Write;
    std::initializer_list<std::string_view> writeOptions = {"--setting", "--port", "--address",
                                                            "--timeout", "--lang"};
    std::initializer_list<std::string_view> diffOptions = {"--setting", "--port", "--address",
                                                           "--timeout", "--lang", "--format"};
    const auto a = SplitArguments(args, 2, diff ? diffOptions : writeOptions, error);
    if (!a) return Error(error);
    if (a->help) return Help(diff ? kParamsDiffHelp : kParamsWriteHelp);
    const std::size_t files = a->positional.size();
    if (files == 0 || files > (diff ? 2u : 1u)) {
      return Error(files == 0 ? "params " + what + " needs a .kda file"
                              : "unexpected argument " + a->positional.back());
    }
    p.file = a->positional[0];
    if (const auto it = a->options.find("--format"); it != a->options.end()) {
      if (it->second == "text") {
        p.format = ParamsOptions::Format::Text;
      } else if (it->second == "json") {
        p.format = ParamsOptions::Format::Json;
      } else {
        return Error("--format is text or json");
      }
    }
    if (files == 2) {
      p.other = a->positional[1];
      for (const char* drive : {"--setting", "--port", "--address", "--timeout"}) {
        if (a->options.count(drive) != 0) {
          return Error(std::string("a diff of two files talks to no drive: ") + drive +
                       " is for a diff of a file against a drive");
        }
      }
      if (!ReadLanguage(*a, p.line.languageIndex, error)) return Error(error);
      return {command, {}};
    }
    p.withDrive = diff;
    if (!ReadLineOptions(*a, p.line, error, [](Family) { return kSlaveAddressRange; })) {
      return Error(error);
    }
    return {command, {}};
  }
  if (what == "check") {
    p.action = ParamsOptions::Action::Check;
    const auto a = SplitArguments(args, 2, {"--lang"}, error);
    if (!a) return Error(error);
    if (a->help) return Help(kParamsCheckHelp);
    if (a->positional.size() != 1) {
      return Error(a->positional.empty() ? "params check needs a .kda file"
                                         : "unexpected argument " + a->positional[1]);
    }
    p.file = a->positional[0];
    if (!ReadLanguage(*a, p.line.languageIndex, error)) return Error(error);
    return {command, {}};
  }
  return Error("params knows load, write, diff and check, not " + what);
}

ParsedCommandLine ParsePorts(const std::vector<std::string>& args) {
  std::string error;
  const auto a = SplitArguments(args, 1, {"--format"}, error);
  if (!a) return Error(error);
  if (a->help) return Help(kPortsHelp);
  if (!a->positional.empty()) return Error("ports takes no argument " + a->positional.front());
  CliCommand command;
  command.kind = CliCommand::Kind::Ports;
  if (const auto it = a->options.find("--format"); it != a->options.end()) {
    if (it->second == "json") {
      command.ports.format = PortsOptions::Format::Json;
    } else if (it->second != "text") {
      return Error("--format must be text or json");
    }
  }
  return {command, {}};
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  if (arguments.empty()) {
    return Error("a command is needed: monitor, send, detect, params, calc or ports");
  }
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
  if (first == "params") return ParseParams(arguments);
  if (first == "ports") return ParsePorts(arguments);
  return Error("unknown command " + first + " (monitor, send, detect, params, calc or ports)");
}

std::vector<std::string> ActionsOfFamily(Family familyCode) {
  const DriveFamily& description = DescriptionOf(familyCode);
  std::vector<std::string> result;
  for (const PanelAction& p : kPanelActions) {
    const bool has = description.panel == CommandPanel::A ? p.g.has_value()
                     : description.panel == CommandPanel::M
                         ? p.m.has_value()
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
