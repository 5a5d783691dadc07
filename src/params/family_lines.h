#pragma once

#include <cstddef>

#include "core/family.h"
#include "params/parameter_list.h"

// The lines an update or a write goes through: those of the window's family, with `tickedOnly`
// only the ticked ones.

// The first such line from `from` on; the list's size when there is none.
std::size_t NextLineOfFamily(const ParameterList& list, Family family, std::size_t from,
                             bool tickedOnly);
std::size_t CountLinesOfFamily(const ParameterList& list, Family family, bool tickedOnly);
