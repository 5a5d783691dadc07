#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// A setting's whole numbers, and where the point goes when one is shown or typed: a time-out of
// 1..600 tenths of a second with one decimal is typed as 0.1..60.0.
struct SettingRange {
  std::int32_t minimum;
  std::int32_t maximum;
  int decimals;
};

// What a window asks the user for: a number in the range, starting from `initial`.
struct NumberQuestion {
  std::string prompt;
  SettingRange range;
  std::int32_t initial = 0;
};

// Asks the user (the input box in the program, a script in tests): the accepted value, always
// within the range, or nothing when the user cancelled.
using NumberAsker = std::function<std::optional<std::int32_t>(const NumberQuestion& question)>;

// Asks for a new value of a stored setting; a cancel leaves it as it was. Returns the setting as
// SettingText shows it.
std::string EditSetting(std::int32_t& setting, const NumberQuestion& question, int hexWidth,
                        const NumberAsker& ask);

// "value [HEXH]": the value in decimal and in hexadecimal with hexWidth digits.
std::string SettingText(std::int32_t setting, int hexWidth);
