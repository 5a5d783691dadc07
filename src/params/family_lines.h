#pragma once

#include <cstddef>
#include <vector>

#include "core/family.h"
#include "params/parameter_list.h"

// The lines an update, a comparison or a write goes through: those of the window's family, with
// `tickedOnly` only the ticked ones, and with `chosen` only those chosen by position (a write of
// the differences and the reads around it).
struct LineChoice {
  bool tickedOnly = false;
  std::vector<bool> chosen;  // empty: no choice by position

  bool takes(const ParameterList::Line& line, std::size_t at) const {
    return (!tickedOnly || line.ticked) && (chosen.empty() || (at < chosen.size() && chosen[at]));
  }
};

// The first such line from `from` on; the list's size when there is none.
std::size_t NextLineOfFamily(const ParameterList& list, Family family, std::size_t from,
                             const LineChoice& choice);
std::size_t CountLinesOfFamily(const ParameterList& list, Family family, const LineChoice& choice);
