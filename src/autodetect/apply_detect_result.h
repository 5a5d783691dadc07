#pragma once

#include <string>

#include "autodetect/auto_detect_view.h"

class ChildSettings;

enum class ApplyOutcome { Applied, NoWindow, WindowBusy };

// Use this setting: the window takes the result's setting text (family, port, baud, protocol)
// and slave address, as an environment file would set them. A window that is talking keeps its
// own.
ApplyOutcome ApplyDetectResult(ChildSettings* window, const DetectResult& result);

// Why nothing was applied, for the message window; empty when it was.
std::string ApplyOutcomeText(ApplyOutcome outcome, int languageIndex);
