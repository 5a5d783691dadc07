#pragma once

#include <algorithm>
#include <span>

// The row of a per-family table (any row type with a `family` member), or null for a family the
// table has no row for.
template <typename Row>
const Row* FindFamilyRow(std::span<const Row> rows, char family) {
  const auto it = std::find_if(rows.begin(), rows.end(),
                               [family](const Row& row) { return row.family == family; });
  return it == rows.end() ? nullptr : &*it;
}
