/*
 * Turns the input box's text into a scaled integer and checks it against the range.
 * ScaledNumberText and InputPromptText build what the box shows, and FixedPointTextToNumber reads
 * typed decimals digit by digit. InputBoxRules::confirm chooses by the decimals count between
 * plain base 10 or 16 reading and the fixed-point reader. It then records either a result or an
 * error, and cancel clears both.
 */
#include "tools/input_rules.h"

#include <cstdlib>
#include <limits>

#include "core/hex_text.h"

std::string ScaledNumberText(std::int32_t value, int decimals) {
  const std::int64_t wide = value;
  // Widened to 64 bits before negating, so the minimum 32-bit value does not overflow; its
  // magnitude then fits an unsigned 32-bit number.
  const std::uint32_t magnitude = static_cast<std::uint32_t>(wide < 0 ? -wide : wide);
  const std::string text = InsertDecimalPoint(NumberToText(magnitude, 10, 0), decimals);
  return value < 0 ? "-" + text : text;
}

std::string InputPromptText(std::string_view prompt, std::int32_t minimum, std::int32_t maximum,
                            int decimals) {
  return "(&I) " + std::string(prompt) + " (" + ScaledNumberText(minimum, decimals) + "--" +
         ScaledNumberText(maximum, decimals) + ")";
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::int32_t FixedPointTextToNumber(std::string_view text, int decimals, char separator) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);

  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  // The mantissa's digits without leading zeros, and how many of them stand before the point.
  std::string digits;
  std::int64_t pointAt = 0;
  bool anyDigit = false;
  bool pointSeen = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      anyDigit = true;
      if (digits.empty() && c == '0') {
        // Example: "0.05" with 2 decimals makes pointAt -1 with digits "5", so integerDigits is -1
        // + 0 + 2 = 1 and the value is 5.
        if (pointSeen) --pointAt;  // a zero right of the point shifts the digits after it
        continue;
      }
      digits += c;
      if (!pointSeen) ++pointAt;
    } else if ((c == '.' || c == separator) && !pointSeen) {
      pointSeen = true;
    } else {
      break;
    }
  }
  if (!anyDigit) return -1;

  std::int64_t exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    if (i == text.size() || !IsDigit(text[i])) return -1;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      // Once the exponent passes 100000, further digits are dropped; an exponent that large
      // already gives -1 for a positive one and 0 for a negative one below.
      if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }
  if (i != text.size()) return -1;

  // The scaled value is the integer formed by the digits left of the shifted point.
  const std::int64_t integerDigits = pointAt + exponent + decimals;
  constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
  std::int64_t value = 0;
  // Example: "1.5e2" with 1 decimal gives digits "15", pointAt 1 and exponent 2, so integerDigits
  // is 4 and the value is 1500. With no significant digit the loop does not run and the value is
  // 0.
  for (std::int64_t k = 0; k < integerDigits && !digits.empty(); ++k) {
    // Places past the mantissa's digits read as 0; they are the padding for a positive exponent or
    // for extra decimals.
    const int digit = k < static_cast<std::int64_t>(digits.size()) ? digits[k] - '0' : 0;
    value = value * 10 + digit;
    // Checked at each step, so the value never exceeds ten times the limit plus 9, which fits in
    // 64 bits.
    if (value > kLimit) return -1;
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

InputBoxRules::InputBoxRules(const SettingRange& range)
    : maximum_(range.maximum), minimum_(range.minimum), decimals_(range.decimals) {}

std::string InputBoxRules::promptText(std::string_view prompt) const {
  return InputPromptText(prompt, minimum_, maximum_, decimals_);
}

bool InputBoxRules::confirm(std::string_view text, bool hexSelected, char separator) {
  // Both are reset first, so a failed OK after an earlier one leaves no stale result.
  error_ = InputError::None;
  result_.reset();
  std::optional<std::int32_t> value;
  // Without decimals, TextToNumber reads in the chosen base; with decimals, hexSelected is
  // ignored.
  if (decimals_ <= 0) {
    value = TextToNumber(text, hexSelected ? 16 : 10);
  } else if (const std::int32_t scaled = FixedPointTextToNumber(text, decimals_, separator);
             scaled != -1) {  // what the fixed-point reader gives for a text that is not a number
    value = scaled;
  }
  if (!value) {
    error_ = InputError::Format;
  } else if (*value < minimum_ || *value > maximum_) {
    error_ = InputError::Range;
  } else {
    result_ = *value;
  }
  return error_ == InputError::None;
}

void InputBoxRules::cancel() {
  result_.reset();
  error_ = InputError::None;
}
