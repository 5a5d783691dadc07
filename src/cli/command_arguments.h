#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/cli_options.h"
#include "core/family.h"
#include "monitor/monitor_settings.h"
#include "tools/edit_setting.h"

// What the commands of tavrel-cli share in reading their arguments: splitting them into options
// and positional arguments, and one reader for each kind of option several commands take (a
// number within a range, one of a few words, the line to the drive). A reader that refuses a
// value says why in `error`, in the words the usage messages use ("--timeout is 0.1..60.0
// seconds").

// The arguments of one command: options by name (with their value, or empty for a flag) and the
// positional arguments in order.
struct CommandArguments {
  std::map<std::string, std::string, std::less<>> options;
  std::vector<std::string> positional;
  bool help = false;

  // The option's value, or null when it is not given.
  const std::string* option(std::string_view name) const;
};

// Splits the arguments from `first` on; an option that the command does not take is an error.
// After "--" every argument is positional, also one that starts with "--" or is "-h".
std::optional<CommandArguments> SplitArguments(const std::vector<std::string>& args,
                                               std::size_t first,
                                               std::initializer_list<std::string_view> allowed,
                                               std::string& error);

// A number as the input box reads it (decimal, with the range's decimals), within the range. A
// text without a digit ("", " ", "-", ".") is no number: the input box would read an empty one
// as 0, which as an address is every drive on the line.
std::optional<std::int32_t> ReadScaled(const std::string& text, const SettingRange& range);

// Whether the text holds a decimal digit at all.
bool HasDigit(std::string_view text);

// "0.1..60.0": the range as the messages state it.
std::string RangeText(const SettingRange& range);

// Sets `value` from option `name` when it is given, read by ReadScaled; a value outside the range
// is refused with "NAME is RANGE" and `unit` (" seconds", " for family K"), a value without a
// digit with "NAME needs a number, RANGE".
template <typename T>
bool ReadRangedOption(const CommandArguments& a, std::string_view name, const SettingRange& range,
                      std::string_view unit, T& value, std::string& error) {
  const std::string* text = a.option(name);
  if (text == nullptr) return true;
  const std::optional<std::int32_t> number = ReadScaled(*text, range);
  if (!number) {
    error = std::string(name) + (HasDigit(*text) ? " is " : " needs a number, ") +
            RangeText(range) + std::string(unit);
    return false;
  }
  value = static_cast<T>(*number);
  return true;
}

// "a, b or c".
std::string WordsText(const std::vector<std::string_view>& words);

// Sets `value` from option `name` when it is given, one of `words`; another word is refused with
// "NAME is a, b or c".
template <typename T>
bool ReadWordOption(const CommandArguments& a, std::string_view name,
                    std::initializer_list<std::pair<std::string_view, T>> words, T& value,
                    std::string& error) {
  const std::string* text = a.option(name);
  if (text == nullptr) return true;
  std::vector<std::string_view> names;
  for (const auto& [word, meaning] : words) {
    if (*text == word) {
      value = meaning;
      return true;
    }
    names.push_back(word);
  }
  error = std::string(name) + " is " + WordsText(names);
  return false;
}

// Fast exchange's reply allowance (detect, line scan), as far as the user's stored setting may go.
inline constexpr SettingRange kReplyAllowanceRange{0, 10000, 0};

// --lang en or zh: the language of the texts, as the program's LanguageIndex.
bool ReadLanguage(const CommandArguments& a, int& languageIndex, std::string& error);

// --port: a device, or a network address that must read as one ("socket://HOST:PORT"); the
// reason a network address is refused comes in the chosen language.
bool ReadPortOption(const CommandArguments& a, int languageIndex, std::string& device,
                    std::string& error);

// The slave addresses a window offers for a family: the status monitor's per family, the
// parameter manager's the same for all.
using AddressRangeOf = SettingRange (*)(Family);

// The line to the drive as the status monitor and the parameter manager take it: --setting
// (required; it must read back as itself), --port, --address, --timeout and --lang. --broadcast
// is read by one of the two below, as the command uses it.
bool ReadLineOptions(const CommandArguments& a, LineOptions& line, std::string& error,
                     AddressRangeOf addressRange = AddressRange);

// --broadcast as the status monitor's check box: family G's broadcast byte, for no other family.
bool ReadBroadcastByte(const CommandArguments& a, LineOptions& line, std::string& error);

// A command that acts on the drives (send, params write) reaches every drive on the line only
// when that is meant. For the families whose requests have no broadcast byte (all but G) slave
// address 0 is every drive: it is taken only with --broadcast as well, and --broadcast there
// means address 0, so with another address (or none given) it is refused. For family G
// --broadcast is the broadcast byte (ReadBroadcastByte) and address 0 one drive's.
bool CheckBroadcastMeant(const CommandArguments& a, LineOptions& line, std::string& error);

// A usage error, and the help text asked for.
ParsedCommandLine UsageError(std::string text);
ParsedCommandLine Help(const char* text);
