#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Asks the user for a number in minimum..maximum (the input box in the program, a script in
// tests): (maximum, minimum, prompt, decimals, initial) -> the value, or -1 when cancelled.
using NumberAsker =
    std::function<std::int32_t(std::int32_t maximum, std::int32_t minimum,
                               const std::string& prompt, int decimals, std::int32_t initial)>;

// Changes a stored setting. Mode 'S' asks with `ask`, starting from value; a cancel leaves the
// setting as it was. Any other mode asks nothing and checks value: out of range gives the minimum
// (how settings read from a file are kept sane). Returns the setting as "1 [01H]", the hex part
// with hexWidth digits.
std::string EditSetting(std::int32_t value, std::int32_t maximum, std::int32_t minimum,
                        const std::string& prompt, std::int32_t& setting, int hexWidth,
                        int decimals, char mode, const NumberAsker& ask = {});

// "value [HEXH]": the value in decimal and in hexadecimal with hexWidth digits.
std::string SettingText(std::int32_t setting, int hexWidth);
