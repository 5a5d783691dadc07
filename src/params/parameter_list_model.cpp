/*
 * Keeps the ParameterList and the ParameterListView in step and turns line text into the fields of
 * the details panel. Each change goes to the list first, then the view, then the changed flag.
 * That flag drives the Save control, and clearing it also removes every edit mark. editContent
 * asks for a number through a NumberAsker within a range derived from the line's kind. It then
 * either rebuilds a direction line or rewrites the digits after the last 'C'. placeLoadedEntry
 * replaces the first line with the same entry name, or appends when there is none.
 */
#include "params/parameter_list_model.h"

#include <optional>

#include "core/hex_text.h"
#include "params/entry_fields.h"
#include "params/entry_layouts.h"
#include "params/entry_lines.h"
#include "params/parameter_set_diff.h"
#include "params/params_texts.h"
#include "params/write_plan.h"

namespace {

// Bit 0 of the 'A' field marks a value shown with two decimals.
constexpr std::uint32_t kTwoDecimalsAttribute = 1;
constexpr std::int32_t kFrequencyMaximum = 40000;  // 400.00 Hz

std::string FieldText(std::optional<std::uint32_t> value, bool twoDecimals) {
  // A missing value is shown as the empty-field text.
  if (!value) return ParamsTexts::kEmptyField;
  return twoDecimals ? TwoDecimalsText(*value) : PlainNumberText(*value);
}

bool HasTwoDecimals(const std::string& line) {
  const auto attribute = TaggedFieldValue(line, 'A');
  return attribute && (*attribute & kTwoDecimalsAttribute) != 0;
}

bool IsDriveFieldLine(const std::string& line) {
  const FamilyNumbering* row = NumberingOfLine(line);
  return row != nullptr && row->driveFields;
}

// What the input box asks for a content: its range and decimals, in the field's raw units.
struct ContentRange {
  std::int32_t minimum = 0;
  std::int32_t maximum = 0;
  int decimals = 0;
};

// Ranges are in raw units. Frequency runs from 0 to 40000 with two decimals, and an address from 0
// to 65535. A parameter without drive fields runs from 0 to its family's contentMaximum, and one
// with drive fields takes its 'm' and 'M' fields. Direction and Unknown lines have no number
// range.
std::optional<ContentRange> ContentRangeOf(const std::string& line, EntryKind kind) {
  switch (kind) {
    case EntryKind::Frequency:
      return ContentRange{0, kFrequencyMaximum, 2};
    case EntryKind::Address:
      return ContentRange{0, 65535, 0};
    case EntryKind::Parameter: {
      const FamilyNumbering* row = NumberingOfLine(line);
      if (row == nullptr) return std::nullopt;
      if (!row->driveFields) {
        return ContentRange{0, static_cast<std::int32_t>(row->contentMaximum), 0};
      }
      const auto minimum = TaggedFieldValue(line, 'm');
      const auto maximum = TaggedFieldValue(line, 'M');
      if (!minimum || !maximum) return std::nullopt;  // no range to ask in
      return ContentRange{static_cast<std::int32_t>(*minimum), static_cast<std::int32_t>(*maximum),
                          HasTwoDecimals(line) ? 2 : 0};
    }
    case EntryKind::Direction:
    case EntryKind::Unknown:
      break;
  }
  return std::nullopt;
}

}  // namespace

EntryDetails EmptyDetails() {
  // Every field but one starts as the empty-field text, so a line kind that fills only some fields
  // shows the rest as empty.
  return {ParamsTexts::kEmptyField, "", ParamsTexts::kEmptyField, ParamsTexts::kEmptyField,
          ParamsTexts::kEmptyField};
}

EntryDetails DetailsOfLine(const std::string& line) {
  EntryDetails details = EmptyDetails();
  switch (ClassifyEntry(line)) {
    case EntryKind::Parameter: {
      details.number = ParameterNumberText(line);
      if (details.number.empty()) details.number = ParamsTexts::kEmptyField;
      const bool driveFields = IsDriveFieldLine(line);
      // The 'A' field is consulted only for lines with drive fields; other parameter contents are
      // shown as plain numbers.
      const bool twoDecimals = driveFields && HasTwoDecimals(line);
      details.content = FieldText(EntryContent(line), twoDecimals);
      if (driveFields) {
        details.defaultValue = FieldText(TaggedFieldValue(line, 'D'), twoDecimals);
        details.maximum = FieldText(TaggedFieldValue(line, 'M'), twoDecimals);
        details.minimum = FieldText(TaggedFieldValue(line, 'm'), twoDecimals);
      }
      break;
    }
    case EntryKind::Address:
      details.number = AddressEntryText(line);
      details.content = FieldText(EntryContent(line), false);
      break;
    case EntryKind::Direction:
      details.number = "Dir";
      // An unreadable direction is shown as REV.
      details.content = DirectionIsForward(line).value_or(false) ? "FWD" : "REV";
      break;
    case EntryKind::Frequency:
      details.number = "Freq.";
      details.content = FieldText(FrequencyEntryValue(line), true);
      break;
    case EntryKind::Unknown:
      break;
  }
  return details;
}

ParameterListModel::ParameterListModel(ParameterListView& view, int languageIndex)
    : view_(view), languageIndex_(languageIndex) {}

void ParameterListModel::showDetails() {
  const std::string* line = list_.selectedText();
  // With nothing selected the panel keeps what it showed.
  if (line == nullptr) return;
  view_.showDetails(DetailsOfLine(*line));
  const bool ticked = list_.anyTicked();
  // These two controls depend on a tick anywhere in the list, not on the selected line. tickLine
  // does not refresh them, so they change at the next showDetails.
  view_.setEnabled(PrControl::WriteCPr, ticked);
  view_.setEnabled(PrControl::UpdateCheck, ticked);
}

void ParameterListModel::clickLine(std::size_t index) {
  if (index >= list_.size()) return;
  list_.select(index);
  view_.selectLine(index);
  showDetails();
}

void ParameterListModel::tickLine(std::size_t index, bool ticked) {
  if (index < list_.size()) list_.setTicked(index, ticked);
}

void ParameterListModel::editContent(const NumberAsker& ask) {
  const std::string* selected = list_.selectedText();
  // Nothing happens without a selected non-empty line, while the model is locked, or without an
  // asker.
  if (selected == nullptr || selected->empty() || locked_ || !ask) return;
  const std::string line = *selected;
  const EntryKind kind = ClassifyEntry(line);
  // Told now, not at the write.
  if (const std::optional<std::string> why = UnwritableReason(line, languageIndex_)) {
    view_.showMessageBox(*why);
    return;
  }

  const std::optional<Family> family = FamilyOfLine(line);
  if (kind == EntryKind::Direction && family) {
    // The direction is asked as 0 for forward and 1 for reverse; an unreadable direction counts as
    // 1.
    const std::int32_t current = DirectionIsForward(line).value_or(false) ? 0 : 1;
    const std::optional<std::int32_t> answer =
        ask({Pick(ParamsTexts::kDirectionPrompt, languageIndex_), {0, 1, 0}, current});
    // A cancelled box or an unchanged answer leaves the line and the changed flag alone.
    if (!answer || *answer == current) return;
    changeSelectedLine(DirectionLine(*family, *answer == 0));
    view_.showContent(*answer == 0 ? "FWD" : "REV");
    return;
  }

  const std::optional<ContentRange> range = ContentRangeOf(line, kind);
  // The content digits follow the last 'C' in the line.
  const std::size_t at = line.rfind('C');
  if (!range || at == std::string::npos) return;
  // A content that cannot be read (a hand-edited file) has no current value: any answer mends it.
  const auto content = EntryContent(line);
  const std::int32_t current = content ? static_cast<std::int32_t>(*content) : -1;
  // Without a readable content, the box starts at the range's minimum.
  const std::int32_t initial = content ? current : range->minimum;
  const std::optional<std::int32_t> answer = ask({Pick(ParamsTexts::kContentPrompt, languageIndex_),
                                                  {range->minimum, range->maximum, range->decimals},
                                                  initial});
  if (!answer || *answer == current) return;
  const std::string digits = FiveDigits(static_cast<std::uint32_t>(*answer));
  std::string changed = line;
  // Up to five characters after 'C' are replaced, or all that remain when the line ends sooner.
  changed.replace(at + 1, std::min<std::size_t>(5, line.size() - at - 1), digits);
  changeSelectedLine(std::move(changed));
  view_.showContent(range->decimals == 2 ? TwoDecimalsText(digits) : digits);
}

void ParameterListModel::changeSelectedLine(std::string line) {
  // This relies on a selected line; its caller has already checked that one exists.
  const std::size_t index = *list_.selected();
  list_.replace(index, std::move(line));
  view_.setLine(index, list_.at(index).text);
  list_.setEdited(index, true);
  view_.markEdited(index, true);
  setChanged(true);
}

void ParameterListModel::clearEditMarks() {
  for (std::size_t i = 0; i < list_.size(); ++i) {
    if (!list_.at(i).edited) continue;
    list_.setEdited(i, false);
    view_.markEdited(i, false);
  }
}

void ParameterListModel::deleteSelected() {
  // Deleting is refused while one line or none remains, so deletion never empties the list.
  if (list_.size() <= 1) {
    view_.setEnabled(PrControl::Delete, false);
    return;
  }
  const std::optional<std::size_t> selected = list_.selected();
  if (!selected || locked_) return;
  list_.remove(*selected);
  view_.deleteLine(*selected);
  // remove has already moved the selection into range, and the view follows it.
  view_.selectLine(list_.selected());
  showDetails();
  setChanged(true);
  // For example, deleting from two lines leaves one, and Delete turns off.
  if (list_.size() < 2) view_.setEnabled(PrControl::Delete, false);
}

void ParameterListModel::appendEntry(std::string line) {
  const std::size_t index = list_.append(std::move(line));
  view_.addLine(list_.at(index).text);
  selectAndShow(index);
}

void ParameterListModel::replaceEntry(std::size_t index, std::string line) {
  if (index >= list_.size()) return;
  list_.replace(index, std::move(line));
  view_.setLine(index, list_.at(index).text);
  // The new text counts as not edited, so any edit mark on that line goes.
  if (list_.at(index).edited) {
    list_.setEdited(index, false);
    view_.markEdited(index, false);
  }
  selectAndShow(index);
}

void ParameterListModel::placeLoadedEntry(std::string line) {
  const std::string entry = EntryName(line);
  for (std::size_t i = 0; i < list_.size(); ++i) {
    // Only the first line with the same entry name is replaced; any later repeats stay as they
    // are.
    if (EntryName(list_.at(i).text) == entry) return replaceEntry(i, std::move(line));
  }
  appendEntry(std::move(line));
}

void ParameterListModel::selectAndShow(std::size_t index) {
  list_.select(index);
  view_.selectLine(index);
  showDetails();
  // Appending or replacing an entry marks the list as changed.
  setChanged(true);
}

void ParameterListModel::replaceAll(const std::vector<std::string>& lines) {
  list_.assign(lines);
  view_.setLines(lines);
  // The changed flag and the commands are left alone here; the caller sets them.
  view_.selectLine(std::nullopt);
}

void ParameterListModel::clearAll() {
  list_.clear();
  view_.setLines({});
  view_.selectLine(std::nullopt);
  // Besides emptying the list, the detail panel is disabled and shows empty fields.
  view_.setEnabled(PrControl::DetailPanel, false);
  view_.showDetails(EmptyDetails());
}

void ParameterListModel::setChanged(bool changed) {
  // Saved: the file holds the edits.
  if (!changed) clearEditMarks();
  changed_ = changed;
  // Save is enabled exactly while the list is changed.
  view_.setEnabled(PrControl::Save, changed);
}

void ParameterListModel::enableListCommands() {
  view_.setEnabled(PrControl::Close, true);
  // Close is enabled even for an empty list. The other commands need lines, and Delete needs at
  // least two.
  if (list_.empty()) return;
  for (PrControl control :
       {PrControl::SaveAs, PrControl::DetailPanel, PrControl::WritePr, PrControl::UpdateAll}) {
    view_.setEnabled(control, true);
  }
  view_.setEnabled(PrControl::Delete, list_.size() >= 2);
}

void ParameterListModel::disableListCommands() {
  for (PrControl control :
       {PrControl::Save, PrControl::SaveAs, PrControl::Close, PrControl::WritePr,
        PrControl::WriteCPr, PrControl::UpdateAll, PrControl::UpdateCheck, PrControl::Delete}) {
    view_.setEnabled(control, false);
  }
  // The flag is reset directly, not through setChanged, so edit marks are not cleared here; the
  // loop has already turned Save off.
  changed_ = false;
}
