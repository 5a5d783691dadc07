/*
 * Parses the params subcommands (load, write, diff, report, recover, check) into a CliCommand that
 * carries ParamsOptions, or into help text or a usage error. ParseParams picks the subcommand from
 * args[1], splits the remaining arguments against the options that subcommand allows, and fills
 * the options through shared readers. ReadLoadOptions reads the family that ReadLineOptions has
 * stored in p.line, so the two must run in that order. Each load option is refused for a family
 * that lacks the feature, and the message names the families that have it, built by FamiliesWith.
 * Write and diff take either positional files or a folder option that switches to one file per
 * drive.
 */
#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "cli/cli_help.h"
#include "cli/command_arguments.h"
#include "cli/command_parsers.h"
#include "comm/families.h"
#include "params/entry_layouts.h"
#include "params/load_ranges.h"
#include "params/manager_settings.h"
#include "params/parameter_requests.h"
#include "params/write_journal.h"

// tavrel-cli params load, write, diff, check and recover: what the parameter manager window would
// be set to, and the files.

namespace {

// The families whose row in a table passes `has`, as a message lists them: "families K, W and
// Q", "family K".
template <typename Rows, typename Has>
std::string FamiliesWith(const Rows& rows, Has has) {
  // Letters keep the table's row order. The test sees the whole row, so one template serves the
  // load range, entry layout and request tables.
  std::vector<char> families;
  for (const auto& row : rows) {
    if (has(row)) families.push_back(LetterOf(row.family));
  }
  std::string text = families.size() == 1 ? "family " : "families ";
  // For K, W and Q: i=0 adds "K", i=1 is not last and adds ", W", and i=2 is last and adds " and
  // Q", giving "families K, W and Q".
  for (std::size_t i = 0; i < families.size(); ++i) {
    if (i > 0) text += i + 1 == families.size() ? " and " : ", ";
    text += families[i];
  }
  return text;
}

// A family takes --dir-freq and --addresses only when its layout has at least one frequency entry.
bool HasDirFreqEntries(const FamilyEntryLayouts& row) { return !row.frequency.empty(); }

// "0-3,5": groups and ranges of groups of the family, 0 to its last group.
std::optional<std::array<bool, kGroupCount>> ReadGroupList(const std::string& text, int last) {
  // One flag per group, all false until an item ticks them. A group named twice is simply ticked
  // again.
  std::array<bool, kGroupCount> groups{};
  std::size_t start = 0;
  // The loop runs once past the last comma. After the last item, comma is text.size(), and start
  // becomes text.size() + 1, which ends the loop. An empty text or a leading, trailing or doubled
  // comma gives an empty item, and the whole list is refused.
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string item = text.substr(start, comma - start);
    const std::size_t dash = item.find('-');
    // A dash at either end ("-3", "0-") leaves one end of the range missing.
    if (item.empty() || dash == 0 || dash + 1 == item.size()) return std::nullopt;
    const SettingRange range{0, last, 0};
    const auto first = ReadScaled(item.substr(0, dash), range);
    // An item without a dash is a range of one group: "5" gives first = end = 5. Both ends must
    // read within 0..last.
    const auto end = dash == std::string::npos ? first : ReadScaled(item.substr(dash + 1), range);
    // A reversed range such as "3-0" is refused, not swapped.
    if (!first || !end || *end < *first) return std::nullopt;
    // Tracing "0-3,5": item "0-3" ticks groups 0 to 3, then item "5" ticks group 5.
    for (int group = *first; group <= *end; ++group) groups[static_cast<std::size_t>(group)] = true;
    start = comma + 1;
  }
  return groups;
}

// On failure this sets error and returns false, leaving p partly filled. It needs
// p.line.familyCode, which ReadLineOptions sets before this call.
bool ReadLoadOptions(const CommandArguments& a, ParamsOptions& p, std::string& error) {
  const auto option = [&a](std::string_view name) { return a.option(name); };
  const Family family = p.line.familyCode;
  const std::string familyText = std::string("family ") + LetterOf(family);
  const LoadRanges ranges;  // the window's maxima
  // Every drive of a line: --addresses lists the drives, each written to a file of its own.
  const bool line = option("--out-dir") != nullptr;
  const std::string* out = option("--out");
  if (line && out != nullptr) {
    error = "--out names one drive's file and --out-dir a folder for every drive's: give one";
    return false;
  }
  // Without a folder, a non-empty --out is required; an empty value counts as missing.
  if (!line && (out == nullptr || out->empty())) {
    error = "params load needs --out FILE.kda, the file to write what was read into";
    return false;
  }
  // In the line mode p.file stays unset, since each drive's file comes from the folder.
  if (!line) p.file = *out;
  if (const std::string* groups = option("--groups")) {
    // Families without a last group load by Pr number instead, so --groups is refused for them.
    const std::optional<int> lastGroup = ranges.lastGroup(family);
    if (!lastGroup) {
      error = "--groups is for " +
              FamiliesWith(LoadRangeTable(),
                           [](const FamilyLoadRange& row) { return row.groups.has_value(); }) +
              "; " + familyText + " loads Pr.0 to --max-pr";
      return false;
    }
    const int last = *lastGroup;
    // "all" sets allGroups and leaves p.groups untouched.
    if (*groups == "all") {
      p.allGroups = true;
    } else if (!(p.groups = ReadGroupList(*groups, last))) {
      error = "--groups is all or a list of groups 0.." + std::to_string(last) +
              " such as 0-3,5 for " + familyText;
      return false;
    }
  }
  if (option("--max-pr") != nullptr) {
    // The mirror of --groups: a family without a Pr number limit loads by groups.
    const std::optional<int> limit = ranges.MaxPrNumberLimit(family);
    if (!limit) {
      error = "--max-pr is for " +
              FamiliesWith(LoadRangeTable(),
                           [](const FamilyLoadRange& row) { return row.maxPrNumber.has_value(); }) +
              "; " + familyText + " loads --groups";
      return false;
    }
    if (!ReadRangedOption(a, "--max-pr", {0, *limit, 0}, " for " + familyText, p.maxPr, error)) {
      return false;
    }
  }
  const bool dirFreqFamily = HasDirFreqEntries(EntryLayoutsOf(family));
  // Built once, so the --dir-freq and --addresses messages name the same families.
  const std::string dirFreqFamilies = FamiliesWith(EntryLayoutTable(), HasDirFreqEntries);
  p.dirFreq = option("--dir-freq") != nullptr;
  if (p.dirFreq && !dirFreqFamily) {
    error = "--dir-freq is for " + dirFreqFamilies;
    return false;
  }
  // In the line mode the pointer is null, so this block is skipped and --addresses is left to
  // ReadDriveListOptions, which runs after this.
  if (const std::string* addresses = line ? nullptr : option("--addresses")) {
    if (!dirFreqFamily) {
      error = "--addresses is for " + dirFreqFamilies;
      return false;
    }
    // "2100:3" splits into "2100" and "3". Without a colon, start is the whole text and count
    // stays empty, which gives the message.
    const std::size_t colon = addresses->find(':');
    const std::string start = addresses->substr(0, colon);
    const std::optional<std::string> digits = TypedAddressDigits(start, 4, 16);
    const auto count = colon == std::string::npos
                           ? std::nullopt
                           : ReadScaled(addresses->substr(colon + 1), kDataNumberRange);
    // The start must be exactly four characters that TypedAddressDigits accepts, and the count
    // must be within kDataNumberRange.
    if (start.size() != 4 || !digits || !count) {
      error = "--addresses is HHLL:COUNT, the first register in four hex digits and " +
              RangeText(kDataNumberRange) + " registers, such as 2100:3";
      return false;
    }
    p.addressStart = *digits;
    p.addressCount = *count;
  }
  p.byteFunction = option("--byte") != nullptr;
  // --byte needs a start address read from --addresses above, and a family whose requests allow a
  // byte load.
  if (p.byteFunction && (!p.addressStart || !ParameterRequestsOf(family).byteLoad)) {
    error = "--byte is for " +
            FamiliesWith(ParameterRequestsTable(),
                         [](const FamilyParameterRequests& row) { return row.byteLoad; }) +
            " with --addresses: the registers are read with function 04";
    return false;
  }
  return true;
}

}  // namespace

// args[1] is the subcommand. SplitArguments reads from index 2 on, against the options listed for
// that subcommand, and a null result carries its error.
ParsedCommandLine ParseParams(const std::vector<std::string>& args) {
  if (args.size() < 2)
    return UsageError("params needs load, write, diff, check, report or recover");
  const std::string& what = args[1];
  if (what == "--help" || what == "-h") return Help(kParamsHelp);
  CliCommand command;
  command.kind = CliCommand::Kind::Params;
  ParamsOptions& p = command.params;
  std::string error;
  if (what == "load") {
    p.action = ParamsOptions::Action::Load;
    // Load, write, diff and recover set the default journal path; report and check set none.
    p.journalPath = WriteJournal::DefaultPath();
    const auto a = SplitArguments(
        args, 2,
        {"--setting", "--port", "--address", "--timeout", "--lang", "--groups", "--max-pr",
         "--dir-freq", "--addresses", "--byte", "--out", "--fast", "--quiet", "--out-dir"},
        error);
    if (!a) return UsageError(error);
    if (a->help) return Help(kParamsLoadHelp);
    p.fast = a->option("--fast") != nullptr;
    p.quiet = a->option("--quiet") != nullptr;
    if (!a->positional.empty()) {
      return UsageError("params load takes no argument " + a->positional[0]);
    }
    // These run in short-circuit order, so ReadLoadOptions sees the family, and the first reader
    // that fails supplies the usage error.
    if (!ReadLineOptions(*a, p.line, error, ManagerAddressRange) ||
        !ReadLoadOptions(*a, p, error) || !ReadDriveListOptions(*a, "--out-dir", p, error)) {
      return UsageError(error);
    }
    return {command, {}};
  }
  if (what == "write" || what == "diff") {
    const bool diff = what == "diff";
    p.action = diff ? ParamsOptions::Action::Diff : ParamsOptions::Action::Write;
    p.journalPath = WriteJournal::DefaultPath();
    // Only write takes --broadcast, --only-differences and --from-dir; only diff takes --format
    // and --dir.
    std::initializer_list<std::string_view> writeOptions = {
        "--setting", "--port",      "--address", "--broadcast",
        "--timeout", "--lang",      "--fast",    "--only-differences",
        "--quiet",   "--addresses", "--from-dir"};
    std::initializer_list<std::string_view> diffOptions = {
        "--setting", "--port", "--address", "--timeout",   "--lang",
        "--format",  "--fast", "--quiet",   "--addresses", "--dir"};
    const auto a = SplitArguments(args, 2, diff ? diffOptions : writeOptions, error);
    if (!a) return UsageError(error);
    if (a->help) return Help(diff ? kParamsDiffHelp : kParamsWriteHelp);
    const std::size_t files = a->positional.size();
    // The option that selects one file per drive is named differently for each subcommand.
    const char* folder = diff ? "--dir" : "--from-dir";
    if (a->option(folder) != nullptr) {
      // Every drive of a line from its own file in the folder.
      if (files > 0) return UsageError("unexpected argument " + a->positional[0]);
      // A folder diff compares against drives. A folder write leaves withDrive false.
      p.withDrive = diff;
      // In the folder mode --format is text or json; csv is only for a single diff.
      if (!ReadWordOption(
              *a, "--format",
              {{"text", ParamsOptions::Format::Text}, {"json", ParamsOptions::Format::Json}},
              p.format, error) ||
          !ReadLineOptions(*a, p.line, error, ManagerAddressRange) ||
          !ReadDriveListOptions(*a, folder, p, error)) {
        return UsageError(error);
      }
      p.fast = a->option("--fast") != nullptr;
      // --only-differences is read only for a write.
      p.onlyDifferences = !diff && a->option("--only-differences") != nullptr;
      p.quiet = a->option("--quiet") != nullptr;
      if (!diff && a->option("--broadcast") != nullptr) {
        return UsageError(
            "--broadcast writes one file to every drive at once; --from-dir writes "
            "each drive its own");
      }
      return {command, {}};
    }
    // Write takes one file and diff one or two. An extra name is reported by the last one given: a
    // diff with three files names the third.
    if (files == 0 || files > (diff ? 2u : 1u)) {
      return UsageError(files == 0 ? "params " + what + " needs a .kda file"
                                   : "unexpected argument " + a->positional.back());
    }
    p.file = a->positional[0];
    p.fast = a->option("--fast") != nullptr;
    p.quiet = a->option("--quiet") != nullptr;
    if (!ReadWordOption(*a, "--format",
                        {{"text", ParamsOptions::Format::Text},
                         {"json", ParamsOptions::Format::Json},
                         {"csv", ParamsOptions::Format::Csv}},
                        p.format, error)) {
      return UsageError(error);
    }
    if (files == 2) {
      p.other = a->positional[1];
      for (const char* drive :
           {"--setting", "--port", "--address", "--timeout", "--fast", "--addresses"}) {
        // The drive options are checked in list order, so the first one present is named in the
        // message.
        if (a->options.count(drive) != 0) {
          return UsageError(std::string("a diff of two files talks to no drive: ") + drive +
                            " is for a diff of a file against a drive");
        }
      }
      // A file-to-file diff reads only the language; the rest of p.line is left as it was.
      if (!ReadLanguage(*a, p.line.languageIndex, error)) return UsageError(error);
      return {command, {}};
    }
    // A diff of one file is against the drive. A write leaves withDrive false.
    p.withDrive = diff;
    if (!ReadLineOptions(*a, p.line, error, ManagerAddressRange) ||
        !ReadDriveListOptions(*a, folder, p, error)) {
      return UsageError(error);
    }
    if (!diff) {
      // The parameter manager writes family G parameters to one drive: its requests carry no
      // broadcast byte.
      if (a->option("--broadcast") != nullptr && DescriptionOf(p.line.familyCode).broadcasts) {
        return UsageError("params write of family G writes to one drive: it has no --broadcast");
      }
      if (!CheckBroadcastMeant(*a, p.line, error)) return UsageError(error);
      p.onlyDifferences = a->option("--only-differences") != nullptr;
      // The differences are found by reading the drive, which a broadcast cannot.
      if (p.onlyDifferences && a->option("--broadcast") != nullptr) {
        return UsageError(
            "--only-differences reads the drive first: it is for one drive, not "
            "--broadcast");
      }
    }
    return {command, {}};
  }
  if (what == "report") {
    p.action = ParamsOptions::Action::Report;
    const auto a = SplitArguments(
        args, 2,
        {"--setting", "--port", "--address", "--timeout", "--lang", "--fast", "--against", "--out"},
        error);
    if (!a) return UsageError(error);
    if (a->help) return Help(kParamsReportHelp);
    // Exactly one file; with more, positional[1] is named as the first extra.
    if (a->positional.size() != 1) {
      return UsageError(a->positional.empty() ? "params report needs a .kda file"
                                              : "unexpected argument " + a->positional[1]);
    }
    p.file = a->positional[0];
    const std::string* out = a->option("--out");
    if (out == nullptr || out->empty()) {
      return UsageError("params report needs --out REPORT.pdf or REPORT.csv");
    }
    p.reportOut = *out;
    p.fast = a->option("--fast") != nullptr;
    if (const std::string* against = a->option("--against")) {
      // --setting is in this list, so --against and a comparison with the drive never go together.
      for (const char* drive : {"--setting", "--port", "--address", "--timeout", "--fast"}) {
        if (a->options.count(drive) != 0) {
          return UsageError(std::string("--against compares with a file, not a drive: ") + drive +
                            " is for a report compared with the drive");
        }
      }
      p.other = *against;
    }
    // A drive comparison is chosen by --setting alone. Without it, the other drive options are
    // refused.
    p.withDrive = a->option("--setting") != nullptr;
    if (p.withDrive) {
      if (!ReadLineOptions(*a, p.line, error, ManagerAddressRange)) return UsageError(error);
    } else {
      for (const char* drive : {"--port", "--address", "--timeout", "--fast"}) {
        if (a->options.count(drive) != 0) {
          return UsageError(std::string(drive) + " is for a report compared with the drive " +
                            "(--setting)");
        }
      }
      if (!ReadLanguage(*a, p.line.languageIndex, error)) return UsageError(error);
    }
    return {command, {}};
  }
  if (what == "recover") {
    p.action = ParamsOptions::Action::Recover;
    const auto a = SplitArguments(
        args, 2, {"--setting", "--port", "--address", "--timeout", "--lang", "--fast"}, error);
    if (!a) return UsageError(error);
    if (a->help) return Help(kParamsRecoverHelp);
    if (!a->positional.empty()) {
      return UsageError("params recover takes no argument " + a->positional[0]);
    }
    p.fast = a->option("--fast") != nullptr;
    p.journalPath = WriteJournal::DefaultPath();
    if (!ReadLineOptions(*a, p.line, error, ManagerAddressRange)) return UsageError(error);
    return {command, {}};
  }
  if (what == "check") {
    p.action = ParamsOptions::Action::Check;
    // check reads a file only, so --lang is its one option.
    const auto a = SplitArguments(args, 2, {"--lang"}, error);
    if (!a) return UsageError(error);
    if (a->help) return Help(kParamsCheckHelp);
    if (a->positional.size() != 1) {
      return UsageError(a->positional.empty() ? "params check needs a .kda file"
                                              : "unexpected argument " + a->positional[1]);
    }
    p.file = a->positional[0];
    if (!ReadLanguage(*a, p.line.languageIndex, error)) return UsageError(error);
    return {command, {}};
  }
  // Any other word, including a misspelt subcommand, ends here with the list of known ones.
  return UsageError("params knows load, write, diff, check, report and recover, not " + what);
}
