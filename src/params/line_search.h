#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "params/parameter_list.h"

// Find in the parameter list: a line matches by its parameter number ("01-02", "0102",
// "Pr.01-02", "038") or by its content as the detail panel shows it ("60.00", also "60").
bool LineMatchesSearch(const std::string& line, std::string_view query);

// The next matching line after `after` (from the first line when there is none), going round
// the end of the list; nothing when no line matches.
std::optional<std::size_t> FindLine(const ParameterList& list, std::string_view query,
                                    std::optional<std::size_t> after);
