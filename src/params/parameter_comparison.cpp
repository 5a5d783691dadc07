/*
 * Builds comparisons of the parameter list against three sources: the drive's answers, another
 * file, or the default values the lines carry. It then turns them into counts, mark words and
 * signs for display. The drive and defaults builders make one ComparedEntry per list line, in list
 * order, with `line` set to its index. Each entry starts as OnlyInList with no right-hand text and
 * becomes Same, Differs or NotRead only when the other side says something about it. The file
 * comparison comes from CompareEntries. CountMarks tallies the marks, and CountsText and the other
 * text functions turn them into display text.
 */
#include "params/parameter_comparison.h"

#include "params/entry_fields.h"
#include "params/parameter_list_model.h"
#include "params/params_texts.h"

// Looks at index `position` directly and accepts it only when that entry's `line` equals it. This
// finds a list line's entry when the entries start with the list's lines in order, as the drive
// and defaults builders make them. Any mismatch gives null.
const ComparedEntry* Comparison::ofLine(std::size_t position) const {
  if (position >= entries.size() || entries[position].line != position) return nullptr;
  return &entries[position];
}

Comparison CompareWithDrive(const std::vector<std::string>& list,
                            const std::vector<std::optional<std::string>>& read,
                            const std::vector<bool>& asked) {
  Comparison comparison{ComparedWith::Drive, {}, {}};
  for (std::size_t at = 0; at < list.size(); ++at) {
    const std::string& line = list[at];
    // An entry stays OnlyInList with no right-hand text when the drive gave no answer for the line
    // and the line was not asked.
    ComparedEntry entry{EntryName(line), CompareMark::OnlyInList, at, DetailsOfLine(line).content,
                        std::nullopt};
    // `read` may be shorter than the list; an index past its end counts as no answer instead of
    // reading out of bounds.
    const std::optional<std::string>* answer = at < read.size() ? &read[at] : nullptr;
    if (answer != nullptr && answer->has_value()) {
      entry.right = DetailsOfLine(**answer).content;
      // The mark comes from SameContent on the whole lines, not from the shown texts stored in
      // `right`.
      entry.mark = SameContent(line, **answer) ? CompareMark::Same : CompareMark::Differs;
    } else if (at < asked.size() && asked[at]) {
      // A time-out or a failed answer says nothing of the drive's value.
      entry.mark = CompareMark::NotRead;
    }
    comparison.entries.push_back(std::move(entry));
  }
  return comparison;
}

Comparison CompareWithFile(const std::vector<std::string>& list,
                           const std::vector<std::string>& other, std::string otherName) {
  // The entries, their marks and any OnlyInOther entries all come from CompareEntries.
  return {ComparedWith::File, std::move(otherName), CompareEntries(list, other)};
}

Comparison CompareWithDefaults(const std::vector<std::string>& list) {
  Comparison comparison{ComparedWith::Defaults, {}, {}};
  for (std::size_t at = 0; at < list.size(); ++at) {
    const EntryDetails details = DetailsOfLine(list[at]);
    ComparedEntry entry{EntryName(list[at]), CompareMark::OnlyInList, at, details.content,
                        std::nullopt};
    // The default field and the content are shown alike (two decimals alike), so the shown
    // texts compare as the values do.
    const std::optional<std::uint32_t> value = TaggedFieldValue(list[at], 'D');
    const std::optional<std::uint32_t> content = EntryContent(list[at]);
    // All three must be present. A line with no default field, or with a value that cannot be
    // read, keeps OnlyInList and no right-hand text.
    if (details.defaultValue != ParamsTexts::kEmptyField && value && content) {
      entry.right = details.defaultValue;
      entry.mark = *value == *content ? CompareMark::Same : CompareMark::Differs;
    }
    comparison.entries.push_back(std::move(entry));
  }
  return comparison;
}

// The switch has one case per mark, so each entry adds one to exactly one count.
CompareCounts CountMarks(const Comparison& comparison) {
  CompareCounts counts;
  for (const ComparedEntry& entry : comparison.entries) {
    switch (entry.mark) {
      case CompareMark::Same:
        ++counts.same;
        break;
      case CompareMark::Differs:
        ++counts.differ;
        break;
      case CompareMark::OnlyInList:
        ++counts.onlyInList;
        break;
      case CompareMark::OnlyInOther:
        ++counts.onlyInOther;
        break;
      case CompareMark::NotRead:
        ++counts.notRead;
        break;
    }
  }
  return counts;
}

std::string CountsText(const Comparison& comparison, int languageIndex) {
  const CompareCounts counts = CountMarks(comparison);
  // The first three figures always appear, even at zero: %1 takes differ, %2 same and %3
  // onlyInOther.
  std::string text = FillText(Pick(CompareTexts::kCounts, languageIndex),
                              {std::to_string(counts.differ), std::to_string(counts.same),
                               std::to_string(counts.onlyInOther)});
  // The extra parts are appended only when nonzero. For example, counts of 5 differ, 152 same, 0
  // other and 3 list-only give "5 differ · 152 same · 0 only in the file · 3 only in the list".
  if (counts.onlyInList > 0) {
    text += FillText(Pick(CompareTexts::kCountsOnlyInList, languageIndex),
                     {std::to_string(counts.onlyInList)});
  }
  if (counts.notRead > 0) {
    text += FillText(Pick(CompareTexts::kCountsNotRead, languageIndex),
                     {std::to_string(counts.notRead)});
  }
  return text;
}

const char* MarkText(CompareMark mark, int languageIndex) {
  switch (mark) {
    case CompareMark::Same:
      return Pick(CompareTexts::kSame, languageIndex);
    case CompareMark::Differs:
      return Pick(CompareTexts::kDiffers, languageIndex);
    case CompareMark::OnlyInList:
      return Pick(CompareTexts::kOnlyInList, languageIndex);
    case CompareMark::OnlyInOther:
      // OnlyInOther is worded "only in the file" whatever the other side is.
      return Pick(CompareTexts::kOnlyInFile, languageIndex);
    case CompareMark::NotRead:
      return Pick(CompareTexts::kNotRead, languageIndex);
  }
  // Reached only for a value outside the enumerators; the caller then gets an empty string.
  return "";
}

const char* MarkSign(CompareMark mark) {
  switch (mark) {
    case CompareMark::Same:
      return "=";
    case CompareMark::Differs:
      return "≠";
    case CompareMark::OnlyInList:
      return "<";
    case CompareMark::OnlyInOther:
      return ">";
    case CompareMark::NotRead:
      return "?";
  }
  // As in MarkText, a value outside the enumerators gets an empty sign.
  return "";
}

const char* OtherSideText(ComparedWith with, int languageIndex) {
  switch (with) {
    case ComparedWith::Drive:
      return Pick(CompareTexts::kDrive, languageIndex);
    case ComparedWith::File:
      return Pick(CompareTexts::kFile, languageIndex);
    case ComparedWith::Defaults:
      return Pick(CompareTexts::kDefault, languageIndex);
  }
  return "";
}
