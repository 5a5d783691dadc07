#pragma once

#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/command_arguments.h"

// Each command's reader, given all the arguments (the command's name first); ParseCommandLine
// picks one by the name.
ParsedCommandLine ParseMonitor(const std::vector<std::string>& args);
ParsedCommandLine ParseSend(const std::vector<std::string>& args);
ParsedCommandLine ParseCalc(const std::vector<std::string>& args);
ParsedCommandLine ParseDetect(const std::vector<std::string>& args);
ParsedCommandLine ParseParams(const std::vector<std::string>& args);
ParsedCommandLine ParsePorts(const std::vector<std::string>& args);
ParsedCommandLine ParseLine(const std::vector<std::string>& args);

// --addresses LIST with the folder option of params load (--out-dir), diff (--dir) or write
// (--from-dir): every drive of the list, each with its file in the folder. Without the folder it
// sets nothing (a load's --addresses is then its register range).
bool ReadDriveListOptions(const CommandArguments& a, std::string_view folderOption,
                          ParamsOptions& p, std::string& error);
