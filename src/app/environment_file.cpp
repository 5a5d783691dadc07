/*
 * Writes and reads the sections of the environment file. Each section is one child window: a
 * header line followed by "Key=value" lines. Writers append a header, the placement and the
 * settings as text lines. ApplyEnvironment walks the lines, opens a window at each known header up
 * to kEnvironmentWindowLimit, and passes the following lines to that window's reader. The readers
 * find a key, clamp its value to a range or apply it to the window's placement, and report only a
 * placement value that is not an integer. That report stops the read.
 */
#include "app/environment_file.h"

#include <cstdint>
#include <limits>
#include <span>

#include "core/hex_text.h"

namespace {

enum class Key {
  WindowState,
  Width,
  Height,
  Left,
  Top,
  MTime,
  TimeoutTime,
  SAdr,
  FcomFmaxo,
  CommSetting,
};

struct KeyName {
  std::string_view text;
  Key key;
};

// Each key text includes its '=', so a match always ends where the value begins.
constexpr KeyName kWindowState{"WindowState=", Key::WindowState};
constexpr KeyName kWidth{"Width=", Key::Width};
constexpr KeyName kHeight{"Height=", Key::Height};
constexpr KeyName kLeft{"Left=", Key::Left};
constexpr KeyName kTop{"Top=", Key::Top};
constexpr KeyName kMTime{"MTime=", Key::MTime};
constexpr KeyName kTimeoutTime{"TimeoutTime=", Key::TimeoutTime};
constexpr KeyName kSAdr{"SAdr=", Key::SAdr};
constexpr KeyName kFcomFmaxo{"Fcom,Fmaxo=", Key::FcomFmaxo};
constexpr KeyName kCommSetting{"Communication Setting=", Key::CommSetting};

// The order in which a line's keys are tried: the first one found anywhere in the line wins.
constexpr KeyName kStatusMonitorKeys[] = {kWindowState, kWidth,      kHeight,      kLeft,
                                          kTop,         kMTime,      kTimeoutTime, kSAdr,
                                          kFcomFmaxo,   kCommSetting};
// The parameter manager has no MTime or frequency keys. Lines with those keys match nothing in its
// section and are ignored.
constexpr KeyName kParameterManagerKeys[] = {kWindowState, kWidth, kHeight,      kLeft,
                                             kTop,         kSAdr,  kCommSetting, kTimeoutTime};

// The settings' ranges in the file. Out of range or unreadable gives the minimum.
struct Range {
  std::int32_t minimum;
  std::int32_t maximum;
};
// An MTime of 3 or of "abc" becomes 5, and an address of 300 becomes 0.
constexpr Range kMTimeRange{5, 90000};
constexpr Range kTimeoutRange{1, 600};
constexpr Range kAddressRange{0, 254};
constexpr std::int32_t kFrequencyCeiling = 40000;

std::string Line(const KeyName& key, std::string_view value) {
  return std::string(key.text) + std::string(value);
}

// Written with a width of 5, which matches the fixed offsets that ApplyFrequency reads the
// frequency pair from.
std::string FixedWidth(std::uint32_t value) { return NumberToText(value, 10, 5); }

void WritePlacement(const ChildPlacement& placement, std::vector<std::string>& lines) {
  const int state = placement.windowState();
  lines.push_back(Line(kWindowState, std::to_string(state)));
  // A minimised or maximised window writes only its state. Size and position follow only for a
  // normal window.
  if (state != ChildPlacement::kNormal) return;
  lines.push_back(Line(kWidth, std::to_string(placement.width())));
  lines.push_back(Line(kHeight, std::to_string(placement.height())));
  lines.push_back(Line(kTop, std::to_string(placement.top())));
  lines.push_back(Line(kLeft, std::to_string(placement.left())));
}

struct FoundKey {
  Key key;
  std::string value;  // the line without the key
};

// Returns the line with the key text cut out. For example, "Width=640" gives "640", and text
// before the key would stay at the value's front.
std::optional<FoundKey> FindKey(std::span<const KeyName> keys, const std::string& line) {
  for (const KeyName& key : keys) {
    const std::size_t at = line.find(key.text);
    if (at == std::string::npos) continue;
    std::string value = line;
    value.erase(at, key.text.size());
    return FoundKey{key.key, std::move(value)};
  }
  return std::nullopt;
}

std::int32_t Ranged(std::string_view text, Range range) {
  const std::optional<std::int32_t> value = TextToNumber(text, 10);
  // A value that fails to parse and a value out of range both give the minimum, never an error.
  return value && *value >= range.minimum && *value <= range.maximum ? *value : range.minimum;
}

// Placement keys take integers; a value that is not one is handed back.
std::optional<std::string> ApplyPlacement(ChildPlacement& placement, const FoundKey& found) {
  // Leading spaces and a sign pass, but any other character makes the value non-integer. The value
  // is then returned for reporting.
  const std::optional<int> value = StrictDecimal(found.value);
  if (!value) return found.value;
  switch (found.key) {
    case Key::WindowState: {
      const bool known =
          *value == ChildPlacement::kMinimised || *value == ChildPlacement::kMaximised;
      // Any state other than minimised or maximised, e.g. 7, restores a normal window.
      placement.setWindowState(known ? *value : ChildPlacement::kNormal);
      break;
    }
    case Key::Width:
      placement.setWidth(*value);
      break;
    case Key::Height:
      placement.setHeight(*value);
      break;
    case Key::Left:
      placement.setLeft(*value);
      break;
    case Key::Top:
      placement.setTop(*value);
      break;
    default:
      break;
  }
  return std::nullopt;
}

bool IsPlacementKey(Key key) {
  return key == Key::WindowState || key == Key::Width || key == Key::Height || key == Key::Left ||
         key == Key::Top;
}

// The setting text starts after the key, which a written file has at the start of the line.
std::string CommSettingValue(const std::string& line) {
  return line.substr(kCommSetting.text.size());
}

// Keys both kinds share besides the placement.
void ApplyCommon(ChildSettings& settings, const FoundKey& found, const std::string& line) {
  switch (found.key) {
    case Key::SAdr:
      // Addresses outside 0..254 become 0.
      settings.setSlaveAddress(Ranged(found.value, kAddressRange));
      break;
    case Key::TimeoutTime:
      settings.setTimeoutInterval(Ranged(found.value, kTimeoutRange));
      break;
    case Key::CommSetting:
      settings.applyCommSettingText(CommSettingValue(line));
      break;
    default:
      break;
  }
}

// Characters 1 to 5 are the command, 7 to 11 the maximum; only a pair within 0..40000 is taken,
// the maximum raised to the command.
void ApplyFrequency(StatusMonitorSettings& settings, std::string_view value) {
  // "00600,06000" gives command 600 and maximum 6000. A value of six characters or fewer leaves
  // the maximum text empty.
  const std::optional<std::int32_t> command = TextToNumber(value.substr(0, 5), 10);
  const std::optional<std::int32_t> maximum =
      TextToNumber(value.size() > 6 ? value.substr(6, 5) : "", 10);
  const auto usable = [](std::optional<std::int32_t> v) {
    return v && *v >= 0 && *v <= kFrequencyCeiling;
  };
  if (!usable(command) || !usable(maximum)) return;
  // The maximum is raised to the command, so "06000,00600" stores 6000 and 6000.
  settings.setFrequency(static_cast<std::uint32_t>(*command),
                        static_cast<std::uint32_t>(std::max(*command, *maximum)));
}

}  // namespace

// Writes the header, the placement, the communication setting, MTime, TimeoutTime, SAdr and the
// frequency pair. The reader accepts these keys in any order.
void WriteStatusMonitorSection(const ChildPlacement& placement,
                               const StatusMonitorSettings& settings,
                               std::vector<std::string>& lines) {
  lines.emplace_back(kStatusMonitorHeader);
  WritePlacement(placement, lines);
  lines.push_back(Line(kCommSetting, settings.commSettingText()));
  // MTime and SAdr use the fixed width. TimeoutTime below is written with width 0.
  lines.push_back(Line(kMTime, FixedWidth(static_cast<std::uint32_t>(settings.monitorInterval()))));
  lines.push_back(Line(
      kTimeoutTime, NumberToText(static_cast<std::uint32_t>(settings.timeoutInterval()), 10, 0)));
  lines.push_back(Line(kSAdr, FixedWidth(static_cast<std::uint32_t>(settings.slaveAddress()))));
  lines.push_back(Line(kFcomFmaxo, FixedWidth(settings.frequencyCommand()) + "," +
                                       FixedWidth(settings.scrollMax())));
}

void WriteParameterManagerSection(const ChildPlacement& placement,
                                  const ParameterManagerSettings& settings,
                                  std::vector<std::string>& lines) {
  lines.emplace_back(kParameterManagerHeader);
  WritePlacement(placement, lines);
  lines.push_back(Line(kCommSetting, settings.commSettingText()));
  lines.push_back(Line(kSAdr, FixedWidth(static_cast<std::uint32_t>(settings.slaveAddress()))));
  lines.push_back(Line(
      kTimeoutTime, NumberToText(static_cast<std::uint32_t>(settings.timeoutInterval()), 10, 0)));
}

// Returns text only for a placement key whose value is not an integer. Unknown lines and
// out-of-range settings return nothing.
std::optional<std::string> ReadStatusMonitorLine(ChildPlacement& placement,
                                                 StatusMonitorSettings& settings,
                                                 const std::string& line) {
  const std::optional<FoundKey> found = FindKey(kStatusMonitorKeys, line);
  if (!found) return std::nullopt;
  if (IsPlacementKey(found->key)) return ApplyPlacement(placement, *found);
  if (found->key == Key::MTime) {
    settings.setMonitorInterval(Ranged(found->value, kMTimeRange));
  } else if (found->key == Key::FcomFmaxo) {
    ApplyFrequency(settings, found->value);
  } else {
    ApplyCommon(settings, *found, line);
  }
  return std::nullopt;
}

std::optional<std::string> ReadParameterManagerLine(ChildPlacement& placement,
                                                    ParameterManagerSettings& settings,
                                                    const std::string& line) {
  const std::optional<FoundKey> found = FindKey(kParameterManagerKeys, line);
  if (!found) return std::nullopt;
  if (IsPlacementKey(found->key)) return ApplyPlacement(placement, *found);
  ApplyCommon(settings, *found, line);
  return std::nullopt;
}

// Returns at the first non-integer placement value. Windows opened before that point stay open and
// keep what was read into them.
EnvironmentReadResult ApplyEnvironment(const std::vector<std::string>& lines,
                                       EnvironmentWindows& windows) {
  enum class Section { None, StatusMonitor, ParameterManager, LeftOut };
  EnvironmentReadResult result;
  Section section = Section::None;
  std::size_t opened = 0;
  OpenedChild<StatusMonitorSettings> monitor;
  OpenedChild<ParameterManagerSettings> manager;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // Any other line, an unknown header included, stays with the section before it.
    const bool monitorHeader = line == kStatusMonitorHeader;
    // A header is counted even past the limit, so windowsLeftOut is the number of sections
    // skipped.
    if (monitorHeader || line == kParameterManagerHeader) {
      if (opened == kEnvironmentWindowLimit) {
        ++result.windowsLeftOut;
        // Lines of a left-out section fall through to no reader until the next header.
        section = Section::LeftOut;
      } else if (monitorHeader) {
        ++opened;
        monitor = windows.openStatusMonitor();
        section = Section::StatusMonitor;
      } else {
        ++opened;
        manager = windows.openParameterManager();
        section = Section::ParameterManager;
      }
    }
    std::optional<std::string> notInteger;
    // A window that did not open with both a placement and settings leaves its lines unread
    // without an error.
    if (section == Section::StatusMonitor && monitor.placement && monitor.settings) {
      notInteger = ReadStatusMonitorLine(*monitor.placement, *monitor.settings, line);
    } else if (section == Section::ParameterManager && manager.placement && manager.settings) {
      notInteger = ReadParameterManagerLine(*manager.placement, *manager.settings, line);
    }
    if (notInteger) {
      // i + 1 makes the reported line number 1-based.
      result.error = EnvironmentReadError{i + 1, line, *notInteger};
      return result;
    }
  }
  return result;
}

// Accepts leading spaces, one optional sign, then digits only. Trailing spaces, empty text and a
// bare sign are rejected.
std::optional<int> StrictDecimal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
    // The limit INT_MAX + 1 lets "-2147483648" through. The check stops the accumulator from
    // overflowing on long digit strings.
    if (value > std::int64_t{std::numeric_limits<int>::max()} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  // A positive INT_MAX + 1, i.e. "2147483648", is rejected here.
  if (value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}
