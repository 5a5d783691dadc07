#pragma once

#include <cstddef>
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

// How an entry of one set stands against the other.
enum class CompareMark { Same, Differs, OnlyInList, OnlyInOther, NotRead };

// One entry of a comparison: its mark, the position of its line in the left set (none for an
// entry only on the right) and both contents as shown.
struct ComparedEntry {
  std::string entry;
  CompareMark mark = CompareMark::Same;
  std::optional<std::size_t> line;
  std::optional<std::string> left;
  std::optional<std::string> right;
};

// Every entry, alike or not: the left set's lines in their order, then the entries found only on
// the right.
std::vector<ComparedEntry> CompareEntries(const std::vector<std::string>& left,
                                          const std::vector<std::string>& right);

// Two contents as the drive holds them: the digits after the last "C", or the direction.
bool SameContent(const std::string& line, const std::string& other);

// The differences in the order of the left set, then the entries found only on the right.
std::vector<EntryDifference> CompareParameterSets(const std::vector<std::string>& left,
                                                  const std::vector<std::string>& right);

// The entry a line is, as CompareParameterSets names it.
std::string EntryName(const std::string& line);

// An entry that a set holds more than once: its name and the positions (from 0) of its first line
// and of a later one.
struct RepeatedEntry {
  std::string entry;
  std::size_t first = 0;
  std::size_t again = 0;

  bool operator==(const RepeatedEntry&) const = default;
};

// Every later line of an entry already there, in the order of the lines.
std::vector<RepeatedEntry> RepeatedEntries(const std::vector<std::string>& lines);
// One line per repeat, "K: Pr.00-00 is on lines 3 and 17" (line numbers from 1); the first ten
// and "..." after them.
std::string RepeatedEntriesText(const std::vector<RepeatedEntry>& repeated, int languageIndex);
