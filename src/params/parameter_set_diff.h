#pragma once

#include <optional>
#include <string>
#include <vector>

// Two parameter sets compared entry by entry: an entry is its family, its kind and its parameter
// number or address ("K: Pr.01-02", "K: Ad.21-01H", "K: Dir", "K: Freq."). Contents are compared
// as the drive holds them (the digits after the last "C", or the direction), and shown as the
// detail panel shows them (two decimals where a K line's attribute says so). A number that occurs
// twice in a set is matched in order of occurrence.
struct EntryDifference {
  std::string entry;
  std::optional<std::string> left;  // the content on the left as shown; empty when not there
  std::optional<std::string> right;
};

// The differences in the order of the left set, then the entries found only on the right.
std::vector<EntryDifference> CompareParameterSets(const std::vector<std::string>& left,
                                                  const std::vector<std::string>& right);

// The entry a line is, as CompareParameterSets names it.
std::string EntryName(const std::string& line);
