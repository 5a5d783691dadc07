// The write operation of the parameter manager: the list in order, then the restricted lines
// again, last recorded first.
#include "core/program.h"
#include "params/parameter_manager.h"
#include "params/params_texts.h"
#include "params/write_plan.h"

void ParameterManager::WriteNextItem() {
  ItemCursor = skipToNextItem(ItemCursor, WriteTickedOnly);
  if (ItemCursor < list_.list().size()) {
    WriteListItem(ItemCursor, true);
    setProgressPosition(static_cast<int>(ItemCursor));
    ++ItemCursor;
    DeferredHeaderDue = true;
    return;
  }
  if (DeferredItems.empty()) {
    finishOperation();
    return;
  }
  if (DeferredHeaderDue) {
    addProgressLine(std::string(text(ParamsTexts::kRestrictHeader)) + ParamsTexts::kRestrictRule);
    DeferredHeaderDue = false;
  }
  const std::size_t position = DeferredItems.back();
  DeferredItems.pop_back();
  WriteListItem(position, false);
  setProgressPosition(ProgressPosition + 1);
}

void ParameterManager::WriteListItem(std::size_t position, bool firstPass) {
  const WritePlan plan =
      PlanWrite(list_.list().at(position).text, SlaveAddress, firstPass, program_.LanguageIndex);
  addProgressLine(plan.progressLine);
  if (plan.record) {
    DeferredItems.push_back(position);
    setProgressMaximum(ProgressMaximum + 1);
  }
  if (!plan.request.empty()) sendRequest(plan.request, Expect::None);
}
