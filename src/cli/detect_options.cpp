/*
 * Turns the detect command's arguments into DetectOptions, the values the auto-detection window's
 * controls would hold. The family is read first, because the baud list, the protocol list and the
 * address range all come from its DetectFamily entry. Each optional control is then read in turn,
 * and the first refusal becomes the usage error. For baud, protocol and address, "all" sets the
 * control's tick in place of a single entry.
 */
#include <algorithm>
#include <span>
#include <string_view>

#include "autodetect/detect_families.h"
#include "cli/cli_help.h"
#include "cli/command_arguments.h"
#include "cli/command_parsers.h"
#include "comm/comm_setting.h"

// tavrel-cli detect: what the auto-detection window would be set to.

namespace {

// The index of the entry in the list, "all" ticking the item; false for a value not in the list.
bool ReadListChoice(const std::string& value, std::span<const std::string_view> list, int& index,
                    bool& ticked) {
  // "all" sets only the tick and leaves index as it was.
  if (value == "all") {
    ticked = true;
    return true;
  }
  const auto it = std::find(list.begin(), list.end(), value);
  if (it == list.end()) return false;
  // The position in the family's list: a value that is the third entry gives 2. Only an exact text
  // match is found.
  index = static_cast<int>(it - list.begin());
  return true;
}

// Entries are joined with ", ", with no "or" before the last.
std::string ListText(std::span<const std::string_view> list) {
  std::string text;
  for (std::string_view entry : list)
    text += std::string(text.empty() ? "" : ", ") + std::string(entry);
  return text;
}

}  // namespace

ParsedCommandLine ParseDetect(const std::vector<std::string>& args) {
  std::string error;
  const auto a = SplitArguments(args, 1,
                                {"--family", "--port", "--com", "--baud", "--protocol", "--address",
                                 "--format", "--lang", "--fast", "--first", "--reply-allowance"},
                                error);
  if (!a) return UsageError(error);
  if (a->help) return Help(kDetectHelp);
  if (!a->positional.empty()) {
    return UsageError("detect takes no argument " + a->positional.front());
  }
  const auto option = [&a](std::string_view name) { return a->option(name); };
  CliCommand command;
  command.kind = CliCommand::Kind::Detect;
  DetectOptions& d = command.detect;
  d.fast = option("--fast") != nullptr;
  d.first = option("--first") != nullptr;

  const std::string* familyText = option("--family");
  // The value must be exactly one character. "" or "KK" gives nullopt and falls to the same
  // message as an unknown letter.
  const std::optional<Family> letter = familyText != nullptr && familyText->size() == 1
                                           ? FamilyOfLetter((*familyText)[0])
                                           : std::nullopt;
  // A letter that FindDetectFamily has no entry for is refused the same way.
  const DetectFamily* family = letter ? FindDetectFamily(*letter) : nullptr;
  if (family == nullptr) return UsageError("--family is K, G, W, Q or X");
  d.familyCode = family->family;
  const char familyLetter = LetterOf(family->family);

  // Checked before either is read, so giving both is refused even when both values are valid.
  if (option("--port") != nullptr && option("--com") != nullptr) {
    return UsageError("--port and --com name the line twice; give one");
  }
  if (!ReadLanguage(*a, d.languageIndex, error) ||
      !ReadPortOption(*a, d.languageIndex, d.device, error)) {
    return UsageError(error);
  }
  // --com must be one of the names PortNames returns, and the text must match exactly.
  if (const std::string* com = option("--com")) {
    const auto ports = PortNames();
    if (std::find(ports.begin(), ports.end(), *com) == ports.end()) {
      return UsageError("--com is COM1 or COM2");
    }
    d.portName = *com;
  }
  if (const std::string* baud = option("--baud")) {
    if (!ReadListChoice(*baud, family->baudList, d.choice.baudIndex, d.choice.baudTicked)) {
      return UsageError("--baud is all or one of " + ListText(family->baudList) + " for family " +
                        familyLetter);
    }
  }
  if (const std::string* protocol = option("--protocol")) {
    // A list of four protocols gives last = 3, so the index range is 0..3 with no decimals.
    const std::int32_t last = static_cast<std::int32_t>(family->protocolList.size()) - 1;
    if (*protocol == "all") {
      d.choice.protocolTicked = true;
    } else if (const auto index = ReadScaled(*protocol, {0, last, 0})) {
      d.choice.protocolIndex = *index;
    } else {
      return UsageError("--protocol is all or the index of an entry, " + RangeText({0, last, 0}) +
                        ", for family " + familyLetter + ": " + ListText(family->protocolList));
    }
  }
  if (const std::string* address = option("--address")) {
    if (*address == "all") {
      d.choice.addressTicked = true;
    } else if (const auto value = ReadScaled(*address, {0, family->highestAddress, 0})) {
      d.choice.address = *value;
    } else {
      return UsageError("--address is all or " + RangeText({0, family->highestAddress, 0}) +
                        " for family " + familyLetter);
    }
  }
  if (option("--reply-allowance") != nullptr) {
    // The --fast rule is checked before the value, so "--reply-allowance x" without --fast reports
    // the missing --fast.
    if (!d.fast) return UsageError("--reply-allowance applies to --fast");
    int allowance = 0;
    if (!ReadRangedOption(*a, "--reply-allowance", kReplyAllowanceRange, " ms", allowance, error)) {
      return UsageError(error);
    }
    d.replyAllowanceMs = allowance;
  }
  // Without --format, d.format keeps the DetectOptions default.
  if (!ReadWordOption(
          *a, "--format",
          {{"text", DetectOptions::Format::Text}, {"json", DetectOptions::Format::Json}}, d.format,
          error) ||
      !ReadLanguage(*a, d.languageIndex, error)) {
    return UsageError(error);
  }
  return {command, {}};
}
