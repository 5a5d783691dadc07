#include "tools/edit_setting.h"

#include "core/hex_text.h"

std::string SettingText(std::int32_t setting, int hexWidth) {
  return std::to_string(setting) + " [" +
         NumberToText(static_cast<std::uint32_t>(setting), 16, hexWidth) + "H]";
}

std::string EditSetting(std::int32_t value, std::int32_t maximum, std::int32_t minimum,
                        const std::string& prompt, std::int32_t& setting, int hexWidth,
                        int decimals, char mode, const NumberAsker& ask) {
  std::int32_t newValue = -1;
  if (mode == 'S') {
    if (ask) newValue = ask(maximum, minimum, prompt, decimals, value);
  } else {
    newValue = (value >= minimum && value <= maximum) ? value : minimum;
  }
  if (newValue != -1) setting = newValue;
  return SettingText(setting, hexWidth);
}
