/*
 * Hands a detection result to a child window, and turns the outcome into text for the message
 * window.
 */
#include "autodetect/apply_detect_result.h"

#include <algorithm>

#include "autodetect/autodetect_texts.h"
#include "comm/families.h"
#include "core/environment_window.h"

ApplyOutcome ApplyDetectResult(ChildSettings* window, const DetectResult& result) {
  // A missing window and a locked one both return before anything on the window changes.
  if (window == nullptr) return ApplyOutcome::NoWindow;
  if (window->settingLocked()) return ApplyOutcome::WindowBusy;
  window->applyCommSettingText(result.settingText);
  // The detection probes family Q up to 255, one above what its windows take.
  const auto highest = static_cast<std::int32_t>(DescriptionOf(result.family).highestAddress);
  // The address is capped at the family's highest. A found 255 becomes that highest, while lower
  // addresses pass through unchanged.
  window->setSlaveAddress(std::min(result.address, highest));
  return ApplyOutcome::Applied;
}

std::string ApplyOutcomeText(ApplyOutcome outcome, int languageIndex) {
  switch (outcome) {
    case ApplyOutcome::Applied:
      return {};
    case ApplyOutcome::NoWindow:
      return Pick(AutoDetectTexts::kNoWindowToSet, languageIndex);
    case ApplyOutcome::WindowBusy:
      return Pick(AutoDetectTexts::kWindowBusy, languageIndex);
  }
  return {};
}
