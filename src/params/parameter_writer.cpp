// The write operation of the parameter manager: the list in order, then the restricted lines
// again, last recorded first.
#include "comm/comm_setting.h"
#include "core/program.h"
#include "params/entry_fields.h"
#include "params/entry_layouts.h"
#include "params/parameter_manager.h"
#include "params/parameter_requests.h"
#include "params/params_texts.h"
#include "params/write_plan.h"

std::string ParameterManager::writeQuestion(bool tickedOnly) {
  const std::size_t count = lineCount(tickedOnly);
  // The setting text starts with the family's type and the port: "K-Type,COM1,9600,...".
  const std::string setting =
      FormatCommSetting(exchange_.port().settings(), commMode(), familyCode());
  // The first two commas split the type from the port: "K-Type,COM1,9600,..." gives "K-Type" and
  // "COM1".
  const std::size_t typeEnd = setting.find(',');
  const std::size_t portEnd = setting.find(',', typeEnd + 1);
  return FillText(
      Pick(ParamsTexts::kWriteQuestion, program_.LanguageIndex),
      {std::to_string(count), setting.substr(0, typeEnd),
       setting.substr(typeEnd + 1, portEnd - typeEnd - 1), std::to_string(SlaveAddress)});
}

// Returns false, starting nothing, while an operation runs, when the list is empty, when it holds
// no line of the window's family, or when the question is declined.
bool ParameterManager::askAndStartWrite(bool tickedOnly) {
  if (operationRunning() || list_.list().empty()) return false;
  std::string otherFamilies;
  for (const ParameterList::Line& line : list_.list().lines()) {
    const std::optional<Family> family = FamilyOfLine(line.text);
    // One line of the window's family is enough: the collected letters are dropped and the write
    // may go on.
    if (family == familyCode()) {
      otherFamilies.clear();
      break;
    }
    // Each other family's letter is named once, '?' for a line of no family: lines of A, A and B
    // give "A, B".
    const char letter = family ? LetterOf(*family) : '?';
    if (otherFamilies.find(letter) != std::string::npos) continue;
    otherFamilies += otherFamilies.empty() ? std::string(1, letter) : std::string(", ") + letter;
  }
  if (!otherFamilies.empty()) {
    view_.showMessageBox(FillText(Pick(ParamsTexts::kNoLineOfFamily, program_.LanguageIndex),
                                  {std::string(1, LetterOf(familyCode())), otherFamilies}));
    return false;
  }
  if (!view_.confirm(writeQuestion(tickedOnly))) return false;
  return startWrite(tickedOnly);
}

void ParameterManager::WriteNextItem() {
  ItemCursor = skipToNextItem(ItemCursor, WriteTickedOnly);
  if (ItemCursor < list_.list().size()) {
    WriteListItem(ItemCursor, true);
    setProgressPosition(progress_.position() + 1);
    ++ItemCursor;
    // Set on each first-pass line so the restricted header is written once, just before the second
    // pass.
    DeferredHeaderDue = true;
    return;
  }
  if (DeferredItems.empty()) {
    // After a STOP the write finishes without completing, and the edit marks stay.
    if (RestoringAfterStop) return finishOperation();
    // The drive has the list now, edits included.
    list_.clearEditMarks();
    completeOperation();
    return;
  }
  if (DeferredHeaderDue) {
    addProgressLine(std::string(text(ParamsTexts::kRestrictHeader)) + ParamsTexts::kRestrictRule);
    DeferredHeaderDue = false;
  }
  // Taken from the back: the last recorded line is written again first.
  const std::size_t position = DeferredItems.back();
  DeferredItems.pop_back();
  WriteListItem(position, false);
  setProgressPosition(progress_.position() + 1);
}

// Only a write with restricted lines still to give back stops this way; moving the cursor to the
// list's end sends the next WriteNextItem straight to the second pass.
bool ParameterManager::stopFirstPass() {
  if (!Writing || DeferredItems.empty()) return false;
  RestoringAfterStop = true;
  progress_.noteStop();
  ItemCursor = list_.list().size();
  addProgressLine(text(ParamsTexts::kRestoringAfterStop));
  return true;
}

std::string ParameterManager::leftTemporaryText() const {
  std::string names;
  // Last recorded first, the order in which they would have been written.
  for (auto at = DeferredItems.rbegin(); at != DeferredItems.rend(); ++at) {
    if (!names.empty()) names += ", ";
    names += "Pr." + ParameterNumberText(list_.list().at(*at).text);
  }
  return FillText(text(ParamsTexts::kLeftTemporary), {names});
}

ParameterManager::WriteCount ParameterManager::writeCount(bool tickedOnly) const {
  // Each line once, and the restricted ones a second time after the list.
  WriteCount count;
  for (std::size_t at = skipToNextItem(0, tickedOnly); at < list_.list().size();
       at = skipToNextItem(at + 1, tickedOnly)) {
    const WritePlan plan =
        PlanWrite(list_.list().at(at).text, SlaveAddress, true, program_.LanguageIndex);
    // A restricted line counts two steps and two requests; a line sending nothing counts one step
    // and none.
    count.steps += plan.record ? 2 : 1;
    count.requests += (plan.request.empty() ? 0 : 1) + (plan.record ? 1 : 0);
  }
  return count;
}

std::string ParameterManager::singleWriteRequest() const {
  const FamilyParameterRequests& requests = ParameterRequestsOf(familyCode());
  return requests.write(SlaveAddress, RequestAddressText(requests, 0), 0);
}

void ParameterManager::WriteListItem(std::size_t position, bool firstPass) {
  const WritePlan plan =
      PlanWrite(list_.list().at(position).text, SlaveAddress, firstPass, program_.LanguageIndex);
  addProgressLine(plan.progressLine);
  if (plan.record) DeferredItems.push_back(position);
  // Set even for a line that sends no request.
  firstPassWrite_ = firstPass;
  if (plan.request.empty()) return;
  progress_.countRequests();
  sendRequest(plan.request, Expect::Write);
}
