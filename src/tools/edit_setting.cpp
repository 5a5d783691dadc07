/*
 * Formats a stored setting as decimal plus hexadecimal, and edits it through an asker; an empty
 * asker or a cancel leaves the value unchanged.
 */
#include "tools/edit_setting.h"

#include "core/hex_text.h"

std::string SettingText(std::int32_t setting, int hexWidth) {
  return std::to_string(setting) + " [" +
         NumberToText(static_cast<std::uint32_t>(setting), 16, hexWidth) + "H]";
}

std::string EditSetting(std::int32_t& setting, const NumberQuestion& question, int hexWidth,
                        const NumberAsker& ask) {
  if (ask) {
    if (const std::optional<std::int32_t> value = ask(question)) setting = *value;
  }
  return SettingText(setting, hexWidth);
}
