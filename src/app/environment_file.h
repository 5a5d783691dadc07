#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/environment_window.h"

// The environment file (.ken): one section per open status monitor and parameter manager, a
// header line followed by key lines, every line ended by CR LF.
//
//   Form_StateMonitor
//   WindowState=0
//   Width=380
//   Height=470
//   Top=0
//   Left=0
//   Communication Setting=K-Type,COM1,9600,7,N,2 ASCII
//   MTime=00005
//   TimeoutTime=5
//   SAdr=00001
//   Fcom,Fmaxo=06000,06000
//   Form_PrManager
//   WindowState=2
//   Communication Setting=K-Type,COM2,9600,7,N,2 ASCII
//   SAdr=00001
//   TimeoutTime=5

inline constexpr std::string_view kStatusMonitorHeader = "Form_StateMonitor";
inline constexpr std::string_view kParameterManagerHeader = "Form_PrManager";
inline constexpr std::string_view kEnvironmentLineEnd = "\r\n";
// Files hold a few dozen lines; anything much larger is not an environment file.
inline constexpr std::size_t kEnvironmentFileLimit = 1 << 20;
// The most windows one file opens: far more than a screen holds, and few enough that opening them
// stays quick (each is a working window with its menus, timer and port).
inline constexpr std::size_t kEnvironmentWindowLimit = 64;

// Appends one section; size and place only for a window in normal state.
void WriteStatusMonitorSection(const ChildPlacement& placement,
                               const StatusMonitorSettings& settings,
                               std::vector<std::string>& lines);
void WriteParameterManagerSection(const ChildPlacement& placement,
                                  const ParameterManagerSettings& settings,
                                  std::vector<std::string>& lines);

// A value that the file keeps as an integer and that is not one. It stops the reading.
struct EnvironmentReadError {
  std::size_t lineNumber = 0;  // from 1
  std::string line;
  std::string value;
};

// Applies one line of a section to its window. The first key found anywhere in the line, in the
// kind's order, decides; the value is the line without that key. A line with no key changes
// nothing. Returns the value text when an integer value is not an integer.
std::optional<std::string> ReadStatusMonitorLine(ChildPlacement& placement,
                                                 StatusMonitorSettings& settings,
                                                 const std::string& line);
std::optional<std::string> ReadParameterManagerLine(ChildPlacement& placement,
                                                    ParameterManagerSettings& settings,
                                                    const std::string& line);

// What reading a file came to.
struct EnvironmentReadResult {
  std::optional<EnvironmentReadError> error;
  std::size_t windowsLeftOut = 0;  // sections beyond kEnvironmentWindowLimit, not opened
};

// Opens a window for every header line, in file order, and hands it the lines that follow, up to
// the next known header. Lines before the first header are ignored. Once kEnvironmentWindowLimit
// windows are open, later sections are counted and skipped with their lines. Stops at the first
// integer value that is not an integer; the windows opened so far stay.
EnvironmentReadResult ApplyEnvironment(const std::vector<std::string>& lines,
                                       EnvironmentWindows& windows);

// The strict decimal reading of integer values: blanks before an optional sign and at least one
// digit, nothing after them, within 32 bits.
std::optional<int> StrictDecimal(std::string_view text);
