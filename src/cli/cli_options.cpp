/*
 * Dispatches the command line by its first word, the command name, to that command's parser. The
 * help words and `--version` are handled here. `--version` must stand alone. Every other parser
 * gets the whole list, command word included.
 */
#include "cli/cli_options.h"

#include "cli/cli_help.h"
#include "cli/command_arguments.h"
#include "cli/command_parsers.h"

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  if (arguments.empty()) {
    return UsageError("a command is needed: monitor, send, detect, line, params, calc or ports");
  }
  const std::string& first = arguments.front();
  if (first == "--help" || first == "-h" || first == "help") return Help(kMainHelp);
  if (first == "--version") {
    if (arguments.size() > 1) return UsageError("--version takes no arguments");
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
  if (first == "line") return ParseLine(arguments);
  // The message lists the commands again so a mistyped name shows the choices.
  return UsageError("unknown command " + first +
                    " (monitor, send, detect, line, params, calc or ports)");
}
