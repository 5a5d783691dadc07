#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/text.h"

// The text in the chosen language with %1, %2, ... replaced by the values in order.
std::string PickFilled(const Text& text, int languageIndex,
                       std::initializer_list<std::string_view> values);
