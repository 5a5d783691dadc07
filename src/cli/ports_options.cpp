/*
 * Parses the ports command's arguments into a CliCommand: --help yields kPortsHelp, any positional
 * word is a usage error, and --format takes only text or json, leaving the PortsOptions default of
 * text when absent.
 */
#include "cli/cli_help.h"
#include "cli/command_arguments.h"
#include "cli/command_parsers.h"

// tavrel-cli ports: the COM mapping and the adapters, as text or JSON.

ParsedCommandLine ParsePorts(const std::vector<std::string>& args) {
  std::string error;
  const auto a = SplitArguments(args, 1, {"--format"}, error);
  if (!a) return UsageError(error);
  if (a->help) return Help(kPortsHelp);
  if (!a->positional.empty()) return UsageError("ports takes no argument " + a->positional.front());
  CliCommand command;
  command.kind = CliCommand::Kind::Ports;
  if (!ReadWordOption(*a, "--format",
                      {{"text", PortsOptions::Format::Text}, {"json", PortsOptions::Format::Json}},
                      command.ports.format, error)) {
    return UsageError(error);
  }
  return {command, {}};
}
