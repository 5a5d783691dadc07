/*
 * Compares two lists of parameter lines entry by entry. Each line gets a name from EntryName and
 * is indexed, and the nth occurrence of an entry on the left is matched with the nth on the right,
 * equal when their ComparedValue agrees. CompareEntries gives one result per left line at that
 * line's position, then the right's unmatched occurrences; CompareParameterSets keeps every result
 * not marked Same. RepeatedEntries finds names occurring more than once, and RepeatedEntriesText
 * lists the first ten of them.
 */
#include "params/parameter_set_diff.h"

#include <map>
#include <utility>

#include "params/entry_fields.h"
#include "params/entry_layouts.h"
#include "params/parameter_list_model.h"
#include "params/params_texts.h"

namespace {

// What a set holds: per entry, its contents in the order they occur, and the entries in the
// order of their first occurrence.
struct Content {
  std::string value;  // what is compared: the digits after the last "C", or FWD and REV
  std::string shown;  // as the detail panel shows it
  // The line's index in its own list, so the left's result can land at that same position.
  std::size_t line = 0;
};

std::string ComparedValue(const std::string& line, const std::string& shown) {
  // Apart from direction entries, only the field after the last "C" is compared, so two lines with
  // equal digits there count as the same even when the rest of the line differs.
  const bool direction = ClassifyEntry(line) == EntryKind::Direction;
  return direction ? shown : std::string(FieldAfterLast(line, 'C', 5));
}

struct IndexedSet {
  std::map<std::string, std::vector<Content>> contents;
  std::vector<std::string> order;
};

IndexedSet Index(const std::vector<std::string>& lines) {
  IndexedSet set;
  for (std::size_t at = 0; at < lines.size(); ++at) {
    const std::string& line = lines[at];
    const std::string entry = EntryName(line);
    // try_emplace keeps the first-occurrence order: a repeated entry adds a content to its vector
    // but takes no second place in `order`.
    auto [it, inserted] = set.contents.try_emplace(entry);
    if (inserted) set.order.push_back(entry);
    const std::string shown = DetailsOfLine(line).content;
    it->second.push_back({ComparedValue(line, shown), shown, at});
  }
  return set;
}

// Null past the end means the other side holds this entry fewer times.
const Content* At(const std::vector<Content>& contents, std::size_t i) {
  return i < contents.size() ? &contents[i] : nullptr;
}

std::optional<std::string> Shown(const Content* content) {
  if (content == nullptr) return std::nullopt;
  return content->shown;
}

}  // namespace

std::string EntryName(const std::string& line) {
  // The family is the line's first character, e.g. "K" with parameter number "01-02" gives "K:
  // Pr.01-02"; an empty line gets no prefix.
  const std::string family = line.empty() ? "" : line.substr(0, 1) + ": ";
  const std::string number = DetailsOfLine(line).number;
  switch (ClassifyEntry(line)) {
    case EntryKind::Parameter:
      return family + "Pr." + number;
    case EntryKind::Address:
      return family + "Ad." + number;
    case EntryKind::Direction:
    case EntryKind::Frequency:
      return family + number;
    case EntryKind::Unknown:
      break;
  }
  // An unknown kind is named by its whole line, so it matches only an identical line on the other
  // side.
  return line;
}

bool SameContent(const std::string& line, const std::string& other) {
  return ComparedValue(line, DetailsOfLine(line).content) ==
         ComparedValue(other, DetailsOfLine(other).content);
}

std::vector<ComparedEntry> CompareEntries(const std::vector<std::string>& left,
                                          const std::vector<std::string>& right) {
  const IndexedSet l = Index(left);
  const IndexedSet r = Index(right);
  // A static empty vector lets contentsOf return a reference for an entry the set lacks that stays
  // valid after the lambda returns.
  static const std::vector<Content> kNone;
  const auto contentsOf = [](const IndexedSet& set, const std::string& entry) -> const auto& {
    const auto it = set.contents.find(entry);
    return it == set.contents.end() ? kNone : it->second;
  };
  // Sized to the left so each left line's result goes to its own index; every left line belongs to
  // an entry in l.order, so all these slots are filled before the right-only results are appended.
  std::vector<ComparedEntry> compared(left.size());
  for (const std::string& entry : l.order) {
    const std::vector<Content>& a = contentsOf(l, entry);
    const std::vector<Content>& b = contentsOf(r, entry);
    for (std::size_t i = 0; i < a.size(); ++i) {
      const Content* other = At(b, i);
      // If the left holds an entry twice and the right once, the first occurrence is Same or
      // Differs and the second OnlyInList.
      const CompareMark mark = other == nullptr             ? CompareMark::OnlyInList
                               : other->value == a[i].value ? CompareMark::Same
                                                            : CompareMark::Differs;
      compared[a[i].line] = {entry, mark, a[i].line, a[i].shown, Shown(other)};
    }
  }
  // The later occurrences on the right of an entry the left holds fewer times, then the entries
  // the left lacks.
  const auto onlyRight = [&](const std::string& entry, std::size_t from) {
    const std::vector<Content>& b = contentsOf(r, entry);
    for (std::size_t i = from; i < b.size(); ++i) {
      compared.push_back({entry, CompareMark::OnlyInOther, std::nullopt, std::nullopt, b[i].shown});
    }
  };
  // Starting from the left's count: if the right holds an entry three times and the left twice,
  // only the third becomes OnlyInOther, appended in the left's entry order.
  for (const std::string& entry : l.order) onlyRight(entry, contentsOf(l, entry).size());
  for (const std::string& entry : r.order) {
    if (l.contents.count(entry) == 0) onlyRight(entry, 0);
  }
  return compared;
}

std::vector<EntryDifference> CompareParameterSets(const std::vector<std::string>& left,
                                                  const std::vector<std::string>& right) {
  std::vector<EntryDifference> differences;
  for (const ComparedEntry& c : CompareEntries(left, right)) {
    // Differs, OnlyInList and OnlyInOther are all kept, with the missing side as an empty
    // optional.
    if (c.mark != CompareMark::Same) differences.push_back({c.entry, c.left, c.right});
  }
  return differences;
}

std::vector<RepeatedEntry> RepeatedEntries(const std::vector<std::string>& lines) {
  std::vector<RepeatedEntry> repeated;
  std::map<std::string, std::size_t> firstLine;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto [it, inserted] = firstLine.try_emplace(EntryName(lines[i]), i);
    if (!inserted) repeated.push_back({it->first, it->second, i});
  }
  return repeated;
}

std::string RepeatedEntriesText(const std::vector<RepeatedEntry>& repeated, int languageIndex) {
  // At most ten are listed, then a "..." line; indices are shown one-based, so first 0 and again 4
  // appear as 1 and 5.
  constexpr std::size_t kShown = 10;
  std::string text;
  for (std::size_t i = 0; i < repeated.size() && i < kShown; ++i) {
    if (!text.empty()) text += "\n";
    text += repeated[i].entry + FillText(Pick(ParamsTexts::kRepeatedEntry, languageIndex),
                                         {std::to_string(repeated[i].first + 1),
                                          std::to_string(repeated[i].again + 1)});
  }
  if (repeated.size() > kShown) text += "\n...";
  return text;
}
