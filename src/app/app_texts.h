#pragma once

#include <span>

#include "core/control_text.h"

// The main window's menus and tool buttons.
extern const std::span<const ControlText> kMainWindowControlTexts;

// The main window's own texts.
struct MainWindowTexts {
  Text captionPrefix;     // the caption is this prefix followed by the environment file's path
  Text closeAllQuestion;  // asked before an environment file is opened over open windows
  Text questionTitle;
  Text saveQuestion;  // asked when the program ends
  Text saveFailure;
  Text readFailure;     // followed by the file and the system's reason
  Text notInteger;      // %1 the line number, %2 the text; followed by the file
  Text tooManyWindows;  // %1 the windows opened, %2 the sections left out; followed by the file
  Text fileFilter;      // of the open and save dialogs, in the toolkit's form
  Text manualCaption;
  Text manualMissing;  // followed by where it was looked for and the system's reason
};
extern const MainWindowTexts kMainWindowTexts;

// The About box; the entry named Form_About is its caption.
extern const std::span<const ControlText> kAboutBoxControlTexts;
