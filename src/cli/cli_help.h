/*
 * Each is defined elsewhere and returned by Help from the matching parser.
 */
#pragma once

// The help texts of tavrel-cli, one per command.
extern const char kMainHelp[];
extern const char kMonitorHelp[];
extern const char kSendHelp[];
extern const char kCalcHelp[];
extern const char kDetectHelp[];
extern const char kParamsHelp[];
// The params subcommands each have their own text besides kParamsHelp.
extern const char kParamsLoadHelp[];
extern const char kParamsWriteHelp[];
extern const char kParamsDiffHelp[];
extern const char kParamsCheckHelp[];
extern const char kParamsReportHelp[];
extern const char kParamsRecoverHelp[];
extern const char kLineHelp[];
// The line scan subcommand's text, separate from kLineHelp.
extern const char kLineScanHelp[];
