#pragma once

#include <optional>
#include <string>

#include "core/family.h"

// A window "Use this setting" may hand a result to: an open status monitor or parameter manager,
// or a new one opened for it.
struct SettingTarget {
  enum class Kind { StatusMonitor, ParameterManager };
  Kind kind = Kind::StatusMonitor;
  std::string title;                 // the open window's caption; empty: a new window
  std::optional<Family> listFamily;  // a parameter manager's list: the family of its lines
  bool usedLast = false;             // the working window that was active last
};

// The entry the question lists for a target, for a result of `resultFamily`: the window's
// caption, "a new status monitor", "a new parameter manager"; a manager whose list holds
// another family is named as such.
std::string SettingTargetText(const SettingTarget& target, Family resultFamily, int languageIndex);
