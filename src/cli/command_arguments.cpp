/*
 * Reads a command's arguments into a CommandArguments and then reads single options out of it.
 * SplitArguments walks the words once, checks each "--" word against kOptions and the command's
 * own allowed list, and stores values by name. The option readers then look values up by name.
 * Each reader reports a refusal through the shared error string and returns false. ReadLineOptions
 * chains the setting, language, port, address and timeout readers in that order and stops at the
 * first refusal, because the address range depends on the family that the setting names, and the
 * port's error text depends on the language.
 */
#include "cli/command_arguments.h"

#include <algorithm>

#include "comm/comm_setting.h"
#include "comm/families.h"
#include "comm/network_address.h"
#include "tools/input_rules.h"

namespace {

// One entry of the option table. takesValue decides whether SplitArguments takes a value for the
// option (after "=" or from the next word) or refuses one.
struct OptionSpec {
  std::string_view name;
  bool takesValue;
};

// Every option of every command, and whether it takes a value.
constexpr OptionSpec kOptions[] = {
    {"--setting", true},
    {"--port", true},
    {"--address", true},
    {"--broadcast", false},
    {"--timeout", true},
    {"--lang", true},
    {"--interval", true},
    {"--count", true},
    {"--format", true},
    {"--freq", true},
    {"--from", true},
    {"--family", true},
    {"--com", true},
    {"--baud", true},
    {"--protocol", true},
    {"--groups", true},
    {"--max-pr", true},
    {"--dir-freq", false},
    {"--addresses", true},
    {"--byte", false},
    {"--out", true},
    {"--fast", false},
    {"--first", false},
    {"--reply-allowance", true},
    {"--only-differences", false},
    {"--against", true},
    {"--quiet", false},
    {"--out-dir", true},
    {"--dir", true},
    {"--from-dir", true},
};

// The setting text, read by the rules of the environment file. A text that does not read back
// as itself names a family, baud or protocol that the lists do not offer, and would be changed
// silently, so it is refused.
bool ReadSetting(const std::string& text, LineOptions& line, std::string& error) {
  // Collects whatever ApplyCommSettingText reports. Any message at all refuses the text, even one
  // that reads back unchanged.
  std::string messages;
  ApplyCommSettingText(text, line.port, line.commMode, line.familyCode,
                       [&messages](const std::string& m) { messages += m; });
  // Formatting the applied fields again gives the text the program would show. Comparing it with
  // the input catches a part that the lists replaced without a message.
  const std::string readBack = FormatCommSetting(line.port, line.commMode, line.familyCode);
  if (readBack != text || !messages.empty()) {
    error = "the setting \"" + text + "\" is not one the program offers; it would be read as \"" +
            readBack + "\"";
    return false;
  }
  // The text is stored only after both checks pass, so a refused setting never reaches the line.
  line.settingText = text;
  return true;
}

}  // namespace

// The map's std::less<> comparator lets find take the string_view without building a std::string.
// The returned pointer lives as long as this CommandArguments and its map are unchanged.
const std::string* CommandArguments::option(std::string_view name) const {
  const auto it = options.find(name);
  return it == options.end() ? nullptr : &it->second;
}

std::optional<CommandArguments> SplitArguments(const std::vector<std::string>& args,
                                               std::size_t first,
                                               std::initializer_list<std::string_view> allowed,
                                               std::string& error) {
  CommandArguments result;
  bool optionsEnded = false;
  for (std::size_t i = first; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A word without a leading "--" is positional, including "-" and single-dash words such as
    // "-v". The one exception is a bare "-h" before "--", which asks for help.
    if (optionsEnded || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
      if (!optionsEnded && arg == "-h") {
        result.help = true;
      } else {
        result.positional.push_back(arg);
      }
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;  // a file may be named like an option: "-- --x.kda"
      continue;
    }
    if (arg == "--help") {
      result.help = true;
      continue;
    }
    // The name is everything before the first '=': "--timeout=0.5" gives "--timeout". With no '='
    // the substr takes the whole word.
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const auto known = std::find_if(std::begin(kOptions), std::end(kOptions),
                                    [&name](const OptionSpec& s) { return s.name == name; });
    // An option must appear both in kOptions and in this command's list. Failing either check
    // gives the same message.
    if (known == std::end(kOptions) ||
        std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
      error = "unknown option " + name;
      return std::nullopt;
    }
    std::string value;
    if (known->takesValue) {
      if (equals != std::string::npos) {
        value = arg.substr(equals + 1);
      } else if (i + 1 < args.size()) {
        // The next word is taken as the value whatever it looks like: "--out --quiet" sets --out
        // to "--quiet".
        value = args[++i];
      } else {
        error = name + " needs a value";
        return std::nullopt;
      }
    } else if (equals != std::string::npos) {
      error = name + " takes no value";
      return std::nullopt;
    }
    // A repeated option is refused; the last one given does not win.
    if (result.options.count(name) != 0) {
      error = name + " is given twice";
      return std::nullopt;
    }
    // A flag is stored with an empty value, so option() returns a pointer to "" rather than null.
    result.options[name] = value;
  }
  return result;
}

// Only the ASCII digits 0 to 9 count; other characters are ignored.
bool HasDigit(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The digit check comes before InputBoxRules, so "", "-" and "." are refused here rather than read
// by the box.
std::optional<std::int32_t> ReadScaled(const std::string& text, const SettingRange& range) {
  if (!HasDigit(text)) return std::nullopt;
  InputBoxRules rules(range);
  if (!rules.confirm(text, false)) return std::nullopt;
  return rules.result();
}

// The range's ends are stored scaled, so its decimals are needed to print them.
// kReplyAllowanceRange {0, 10000, 0} gives "0..10000".
std::string RangeText(const SettingRange& range) {
  return ScaledNumberText(range.minimum, range.decimals) + ".." +
         ScaledNumberText(range.maximum, range.decimals);
}

// {"en", "zh"} gives "en or zh", and three words give "a, b or c". A single word stands alone, and
// an empty list gives "".
std::string WordsText(const std::vector<std::string_view>& words) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) text += i + 1 == words.size() ? " or " : ", ";
    text += words[i];
  }
  return text;
}

// en is index 0 and zh is index 1. Without --lang, languageIndex keeps the caller's value.
bool ReadLanguage(const CommandArguments& a, int& languageIndex, std::string& error) {
  return ReadWordOption(a, "--lang", {{"en", 0}, {"zh", 1}}, languageIndex, error);
}

bool ReadPortOption(const CommandArguments& a, int languageIndex, std::string& device,
                    std::string& error) {
  const std::string* port = a.option("--port");
  if (port == nullptr) return true;
  if (port->empty()) {
    error = "--port needs a device";
    return false;
  }
  // Only a text that looks like a network address is parsed here. Any other non-empty text is
  // taken as the device name as it stands.
  if (IsNetworkAddress(*port)) {
    const NetworkAddressReading reading = ReadNetworkAddress(*port);
    if (!reading.address) {
      error = std::string("--port: ") + Pick(reading.error, languageIndex);
      return false;
    }
  }
  device = *port;
  return true;
}

bool ReadLineOptions(const CommandArguments& a, LineOptions& line, std::string& error,
                     AddressRangeOf addressRange) {
  const std::string* setting = a.option("--setting");
  if (setting == nullptr) {
    error = "--setting is required, e.g. --setting \"K-Type,COM1,9600,7,N,2 ASCII\"";
    return false;
  }
  // The order matters: ReadSetting sets familyCode, which the address range below needs, and the
  // language must be known before the port's error is worded.
  if (!ReadSetting(*setting, line, error) || !ReadLanguage(a, line.languageIndex, error) ||
      !ReadPortOption(a, line.languageIndex, line.device, error)) {
    return false;
  }
  // Used as the unit of the address message, e.g. "--address is RANGE for family K".
  const std::string family = std::string(" for family ") + LetterOf(line.familyCode);
  return ReadRangedOption(a, "--address", addressRange(line.familyCode), family, line.address,
                          error) &&
         ReadRangedOption(a, "--timeout", kTimeoutRange, " seconds", line.timeoutTicks, error);
}

bool ReadBroadcastByte(const CommandArguments& a, LineOptions& line, std::string& error) {
  // --broadcast is a flag; an absent one leaves line.broadcast as it was.
  if (a.option("--broadcast") == nullptr) return true;
  if (!DescriptionOf(line.familyCode).broadcasts) {
    error = "--broadcast is for family G only";
    return false;
  }
  line.broadcast = true;
  return true;
}

bool CheckBroadcastMeant(const CommandArguments& a, LineOptions& line, std::string& error) {
  // A family with a broadcast byte takes --broadcast as that byte, and its address 0 needs no
  // check.
  if (DescriptionOf(line.familyCode).broadcasts) return ReadBroadcastByte(a, line, error);
  const std::string family = std::string("family ") + LetterOf(line.familyCode);
  const bool broadcast = a.option("--broadcast") != nullptr;
  // For the other families, address 0 and --broadcast must come together. Address 0 with the flag
  // passes, and so does a nonzero address without it.
  if (line.address == 0 && !broadcast) {
    error = "--address 0 is every drive on the line of " + family +
            ": give --broadcast as well if every drive is meant";
    return false;
  }
  if (line.address != 0 && broadcast) {
    // The advice depends on whether --address was given at all: without it, the address did not
    // come from the command line, so the user is told to add --address 0.
    error = "--broadcast is --address 0 for " + family + " (every drive on the line); " +
            (a.option("--address") == nullptr
                 ? std::string("give --address 0 as well")
                 : "--address " + std::to_string(line.address) + " is one drive");
    return false;
  }
  return true;
}

// No command, only the message.
ParsedCommandLine UsageError(std::string text) { return {std::nullopt, std::move(text)}; }

// A Help command carrying the text, with an empty error.
ParsedCommandLine Help(const char* text) {
  CliCommand command;
  command.kind = CliCommand::Kind::Help;
  command.helpText = text;
  return {command, {}};
}
