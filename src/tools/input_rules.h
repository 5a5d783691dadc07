#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tools/edit_setting.h"

// What the input box does with the user's text, without the window: the texts it shows for its
// numbers, the reading of decimal, hexadecimal and fixed-point input, and the range check.
//
// Numbers with decimals are scaled integers: with 1 decimal, 90000 is shown and typed as 9000.0.

// The value as the box shows it: decimal, with the point before the last `decimals` digits.
std::string ScaledNumberText(std::int32_t value, int decimals);

// "(&I) " + prompt + " (minimum--maximum)", the numbers as the box shows them.
std::string InputPromptText(std::string_view prompt, std::int32_t minimum, std::int32_t maximum,
                            int decimals);

// A decimal number (sign, digits, point, exponent; blanks around it) scaled by 10 per decimal and
// truncated toward zero, so 12.39 with 1 decimal gives 123. Computed on the digits, not in floating
// point, so 0.29 with 2 decimals gives 29. Besides '.', `separator` is accepted as the point (the
// user's locale may write a comma). -1 when the text is not a number or the scaled value does not
// fit a 32-bit integer.
std::int32_t FixedPointTextToNumber(std::string_view text, int decimals, char separator = '.');

enum class InputError { None, Format, Range };

// One open input box: its range and decimals, what OK and Cancel make of it, and its result.
class InputBoxRules {
 public:
  explicit InputBoxRules(const SettingRange& range);

  // With decimals the input is decimal only and the base choice is greyed out and ignored.
  bool baseChoiceEnabled() const { return decimals_ == 0; }
  std::string promptText(std::string_view prompt) const;

  // OK with the field's text. True when the box closes with the value as result(); false when it
  // stays open showing error().
  bool confirm(std::string_view text, bool hexSelected, char separator = '.');
  // Cancel, or the box closed by the window manager: no result.
  void cancel();

  // The accepted value; nothing until OK succeeds, and after Cancel.
  std::optional<std::int32_t> result() const { return result_; }
  InputError error() const { return error_; }

 private:
  std::int32_t maximum_;
  std::int32_t minimum_;
  int decimals_;
  std::optional<std::int32_t> result_;
  InputError error_ = InputError::None;
};
