// The parameter manager's comparisons and its write of the differences: the drive read without
// replacing the list, the lines that differ written, and what was written read back.
#include <memory>
#include <utility>

#include "core/program.h"
#include "params/entry_fields.h"
#include "params/entry_layouts.h"
#include "params/family_lines.h"
#include "params/parameter_file.h"
#include "params/parameter_manager.h"
#include "params/parameter_update.h"
#include "params/params_texts.h"
#include "params/write_plan.h"

namespace {

// Every line of the family, ticked or not.
LineChoice EveryLine() { return {}; }

// The positions asked for, one flag per list line.
std::vector<bool> Asked(const ParameterList& list, Family family, const LineChoice& choice) {
  // Every flag starts false, so positions outside the family or the choice stay unasked. The loop
  // goes from each hit to the next family line after it and ends once a position at or past the
  // list's size comes back.
  std::vector<bool> asked(list.size(), false);
  for (std::size_t at = NextLineOfFamily(list, family, 0, choice); at < list.size();
       at = NextLineOfFamily(list, family, at + 1, choice)) {
    asked[at] = true;
  }
  return asked;
}

}  // namespace

// The view gets a pointer into comparison_. It stays valid until the next comparison replaces this
// one or endComparison resets it.
void ParameterManager::showComparisonOf(Comparison comparison) {
  comparison_ = std::move(comparison);
  view_.showComparison(&*comparison_);
}

void ParameterManager::endComparison() {
  // With no comparison shown, the view is not told again.
  if (!comparison_) return;
  comparison_.reset();
  view_.showComparison(nullptr);
}

// Refused for an empty list or when beginOperation refuses. The Keeping update copies the drive's
// answers into `read` and leaves the list as it is. afterOperation_ compares them with the list
// whether or not the read completed.
bool ParameterManager::startCompareWithDrive() {
  if (list_.list().empty() || !beginOperation()) return false;
  const LineChoice choice = EveryLine();
  // Shared, so the update's callback and afterOperation_ see the same entries after the operation
  // object is gone.
  auto read = std::make_shared<std::vector<std::optional<std::string>>>();
  auto compare = ParameterUpdate::Keeping(
      choice,
      [read](const std::vector<std::optional<std::string>>& entries, bool) { *read = entries; });
  afterOperation_ = [this, read, choice](bool) {
    // A comparison stopped early shows what it read; the rest is not read.
    const ParameterList& list = list_.list();
    showComparisonOf(CompareWithDrive(list.texts(), *read, Asked(list, familyCode(), choice)));
    view_.addProgressLine(CountsText(*comparison_, program_.LanguageIndex));
  };
  // The total is the family's lines under the choice, here all of them. The load request only
  // feeds the first time estimate.
  const auto lines = static_cast<int>(CountLinesOfFamily(list_.list(), familyCode(), choice));
  startOperation(std::move(compare), lines, singleLoadRequest());
  return true;
}

// Needs no operation: the file is read and compared at once. An open error shows the path and the
// error text; a file too large or not a parameter file shows the format message. Both return false
// and leave any shown comparison in place.
bool ParameterManager::compareWithFile(const std::string& path) {
  const int language = program_.LanguageIndex;
  const ParameterFileContents contents = ReadParameterFile(path);
  if (contents.error) {
    view_.showMessageBox(std::string(Pick(ParamsTexts::kOpenFailed, language)) + "\n" + path +
                         "\n" + FileErrorText(contents.error, language));
    return false;
  }
  if (contents.tooLarge || !IsParameterFile(contents.lines)) {
    view_.showMessageBox(std::string(Pick(ParamsTexts::kIncorrectFormat, language)) + "\n" + path);
    return false;
  }
  showComparisonOf(CompareWithFile(list_.list().texts(), contents.lines, path));
  return true;
}

void ParameterManager::compareWithDefaults() {
  // Needs no drive and no operation.
  showComparisonOf(CompareWithDefaults(list_.list().texts()));
}

// Works in two steps: a read of every family line, then choseDifferences writes the lines that
// differ. Refused while an operation runs or when the list holds no line of the family.
bool ParameterManager::startWriteDifferences(bool askFirst) {
  if (operationRunning() || CountLinesOfFamily(list_.list(), familyCode(), EveryLine()) == 0) {
    return false;
  }
  // Cleared before beginOperation. A start refused there, such as by a recovery write it started,
  // leaves no earlier result behind.
  differences_.reset();
  if (!beginOperation()) return false;
  auto read = std::make_shared<std::vector<std::optional<std::string>>>();
  auto compare = ParameterUpdate::Keeping(
      EveryLine(),
      [read](const std::vector<std::optional<std::string>>& entries, bool) { *read = entries; });
  afterOperation_ = [this, read, askFirst](bool completed) {
    // Asked at the next round, outside the operation's end.
    followUp_ = [this, read, completed, askFirst] { choseDifferences(*read, completed, askFirst); };
  };
  const auto lines = static_cast<int>(CountLinesOfFamily(list_.list(), familyCode(), EveryLine()));
  startOperation(std::move(compare), lines, singleLoadRequest());
  return true;
}

void ParameterManager::choseDifferences(const std::vector<std::optional<std::string>>& read,
                                        bool completed, bool askFirst) {
  // A fresh record first, so each early return below still leaves one behind.
  differences_ = DifferencesWritten{};
  const ParameterList& list = list_.list();
  if (!completed) {
    view_.addProgressLine(text(ParamsTexts::kNothingWritten));
    return;
  }
  showComparisonOf(CompareWithDrive(list.texts(), read, Asked(list, familyCode(), EveryLine())));
  view_.addProgressLine(CountsText(*comparison_, program_.LanguageIndex));
  // A line the drive did not answer for is written too: its value there is unknown. Lines the
  // write skips whatever their content (read-only, passwords) are left out of the count.
  LineChoice chosen{false, std::vector<bool>(list.size(), false)};
  int count = 0;
  for (const ComparedEntry& entry : comparison_->entries) {
    // Entries with no list line are skipped, and so is any mark other than Differs and NotRead.
    if (!entry.line || (entry.mark != CompareMark::Differs && entry.mark != CompareMark::NotRead)) {
      continue;
    }
    const std::string& line = list.at(*entry.line).text;
    // An empty planned request marks a line the write skips whatever its content. Lines of another
    // family are left out as well.
    if (FamilyOfLine(line) != familyCode() || PlanWrite(line, 0, true, 0).request.empty()) {
      continue;
    }
    chosen.chosen[*entry.line] = true;
    ++count;
  }
  differences_->chosen = count;
  // With nothing to write, the record counts as a finished run with 0 chosen, and no write starts.
  if (count == 0) {
    differences_->ran = true;
    view_.addProgressLine(text(ParamsTexts::kNothingDiffers));
    return;
  }
  const std::size_t total = CountLinesOfFamily(list, familyCode(), EveryLine());
  if (askFirst && !view_.confirm(differencesQuestion(static_cast<std::size_t>(count), total))) {
    view_.addProgressLine(text(ParamsTexts::kNothingWritten));
    return;
  }
  afterOperation_ = [this, chosen](bool writeCompleted) {
    // Taken here, before the write's figures are reset by a later start. A stopped write keeps its
    // count but nothing is read back.
    const int written = progress_.placed();
    differences_->written = written;
    if (!writeCompleted) return;
    followUp_ = [this, chosen, written] { readBack(chosen, written); };
  };
  // clearMemo false: no recovery offer, the memo keeps the comparison's lines, and the line is not
  // settled again.
  startWriteOf(chosen, false);
}

void ParameterManager::readBack(const LineChoice& written, int writtenCount) {
  // Without clearing the memo, so the read-back's lines follow the write's. Only the written lines
  // are read, and the list is not replaced.
  if (!beginOperation(false)) return;
  view_.addProgressLine(text(ParamsTexts::kReadingBack));
  auto read = std::make_shared<std::vector<std::optional<std::string>>>();
  auto check = ParameterUpdate::Keeping(
      written,
      [read](const std::vector<std::optional<std::string>>& entries, bool) { *read = entries; });
  afterOperation_ = [this, read, written, writtenCount](bool completed) {
    checkReadBack(*read, completed, written, writtenCount);
  };
  const auto lines = static_cast<int>(CountLinesOfFamily(list_.list(), familyCode(), written));
  startOperation(std::move(check), lines, singleLoadRequest());
}

void ParameterManager::checkReadBack(const std::vector<std::optional<std::string>>& read,
                                     bool completed, const LineChoice& written, int writtenCount) {
  const ParameterList& list = list_.list();
  int verified = 0;
  for (std::size_t at = NextLineOfFamily(list, familyCode(), 0, written); at < list.size();
       at = NextLineOfFamily(list, familyCode(), at + 1, written)) {
    const std::string& line = list.at(at).text;
    const std::string name = EntryName(line);
    // `read` can be shorter than the list when the read stopped early; a missing position counts
    // as not read back.
    const std::optional<std::string>* answer = at < read.size() ? &read[at] : nullptr;
    std::string otherwise;
    if (answer == nullptr || !answer->has_value()) {
      otherwise = FillText(text(ParamsTexts::kNotReadBack), {name});
    } else if (!SameContent(line, **answer)) {
      // Names the line, then the drive's content, then the list's.
      otherwise = FillText(text(ParamsTexts::kReadsBack),
                           {name, DetailsOfLine(**answer).content, DetailsOfLine(line).content});
    } else {
      ++verified;
      continue;
    }
    view_.addProgressLine(otherwise);
    // Each mismatch goes both to the memo and to the record.
    differences_->readBackOtherwise.push_back(otherwise);
  }
  differences_->verified = verified;
  // ran follows whether the read-back completed, while verified counts whatever arrived.
  differences_->ran = completed;
  view_.addProgressLine(FillText(text(ParamsTexts::kWrittenVerified),
                                 {std::to_string(writtenCount), std::to_string(verified)}));
}
