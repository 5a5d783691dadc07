/*
 * Picks the list entry for a setting target: a new window of its kind when it has no title, its
 * caption marked with its list's family letter when that family differs from the result's, or else
 * the caption alone.
 */
#include "autodetect/setting_targets.h"

#include "autodetect/autodetect_texts.h"
#include "core/filled_text.h"

std::string SettingTargetText(const SettingTarget& target, Family resultFamily, int languageIndex) {
  using T = AutoDetectTexts;
  if (target.title.empty()) {
    return Pick(target.kind == SettingTarget::Kind::StatusMonitor ? T::kNewStatusMonitor
                                                                  : T::kNewParameterManager,
                languageIndex);
  }
  // A manager with no list family, or one matching the result, falls through to the plain caption.
  if (target.listFamily && *target.listFamily != resultFamily) {
    return PickFilled(T::kOtherFamilyList, languageIndex,
                      {target.title, std::string(1, LetterOf(*target.listFamily))});
  }
  return target.title;
}
