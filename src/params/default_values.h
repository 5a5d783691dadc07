#pragma once

#include <cstdint>

// Factory defaults of family K parameters, by group (0 to 9) and index (0 to 35): the D field of a
// family K parameter line. A group or index the table does not cover has 0.
std::int32_t DefaultValue(std::uint32_t group, std::uint32_t index);
