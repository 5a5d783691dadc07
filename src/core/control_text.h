#pragma once

#include "core/text.h"

// The caption and hint of one control, found by its name. An empty text leaves that property as it
// is; the hint is the status bar text and, on buttons, the tool tip too.
struct ControlText {
  const char* control;
  Text caption;
  Text hint;
};
