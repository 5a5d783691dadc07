#pragma once

#include <string>
#include <vector>

#include "cli/cli_options.h"

// Each command's reader, given all the arguments (the command's name first); ParseCommandLine
// picks one by the name.
ParsedCommandLine ParseMonitor(const std::vector<std::string>& args);
ParsedCommandLine ParseSend(const std::vector<std::string>& args);
ParsedCommandLine ParseCalc(const std::vector<std::string>& args);
ParsedCommandLine ParseDetect(const std::vector<std::string>& args);
ParsedCommandLine ParseParams(const std::vector<std::string>& args);
ParsedCommandLine ParsePorts(const std::vector<std::string>& args);
