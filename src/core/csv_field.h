#pragma once

#include <string>

// One CSV field: as it is, or in double quotes (quotes inside doubled) when it holds a comma, a
// quote or a line break.
std::string CsvField(const std::string& text);
