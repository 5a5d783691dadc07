/*
 * Turns the monitor command's arguments into a CliCommand, or into a usage error for an unknown
 * option, any positional argument or a value out of range, or into the help text when help is
 * asked. Shared readers fill the line, broadcast byte and interval; the record count and format
 * are read here.
 */
#include <cstdint>
#include <limits>

#include "cli/cli_help.h"
#include "cli/command_arguments.h"
#include "cli/command_parsers.h"

// tavrel-cli monitor: the status monitor's line, interval and record format.

ParsedCommandLine ParseMonitor(const std::vector<std::string>& args) {
  std::string error;
  const auto a = SplitArguments(args, 1,
                                {"--setting", "--port", "--address", "--broadcast", "--timeout",
                                 "--lang", "--interval", "--count", "--format"},
                                error);
  if (!a) return UsageError(error);
  if (a->help) return Help(kMonitorHelp);
  if (!a->positional.empty()) {
    return UsageError("monitor takes no argument " + a->positional.front());
  }
  CliCommand command;
  command.kind = CliCommand::Kind::Monitor;
  MonitorOptions& m = command.monitor;
  // Evaluation stops at the first reader that fails, so error holds that reader's message alone.
  if (!ReadLineOptions(*a, m.line, error) || !ReadBroadcastByte(*a, m.line, error) ||
      !ReadRangedOption(*a, "--interval", kMonitorIntervalRange, " seconds", m.intervalTicks,
                        error)) {
    return UsageError(error);
  }
  // Too wide a range to state as one.
  if (const std::string* count = a->option("--count")) {
    // Accepts 1 up to the largest 32-bit value; without --count, m.count keeps its default.
    const auto value = ReadScaled(*count, {1, std::numeric_limits<std::int32_t>::max(), 0});
    if (!value) return UsageError("--count is a whole number of records, 1 or more");
    m.count = *value;
  }
  if (!ReadWordOption(
          *a, "--format",
          {{"text", RecordFormat::Text}, {"csv", RecordFormat::Csv}, {"json", RecordFormat::Json}},
          m.format, error)) {
    return UsageError(error);
  }
  // An empty error string goes with a parsed command.
  return {command, {}};
}
