/*
 * Walks the parameter list for lines of one family that a LineChoice takes, one position at a
 * time.
 */
#include "params/family_lines.h"

#include "params/entry_layouts.h"

std::size_t NextLineOfFamily(const ParameterList& list, Family family, std::size_t from,
                             const LineChoice& choice) {
  std::size_t at = from;
  while (at < list.size()) {
    const ParameterList::Line& line = list.at(at);
    // A line with no family letter never equals the family, so it is never taken.
    if (FamilyOfLine(line.text) == family && choice.takes(line, at)) break;
    ++at;
  }
  return at;
}

std::size_t CountLinesOfFamily(const ParameterList& list, Family family, const LineChoice& choice) {
  std::size_t count = 0;
  // Each search restarts one past the last hit, so each taken line counts once; an empty list
  // gives 0.
  for (std::size_t at = NextLineOfFamily(list, family, 0, choice); at < list.size();
       at = NextLineOfFamily(list, family, at + 1, choice)) {
    ++count;
  }
  return count;
}
