#pragma once

// Makes the toolkit's style the program's, with one change: a checkable menu entry that is not
// ticked draws no empty check box, so only the ticked entries of a menu (the open calculator,
// the current window in the window list) show a mark. Call once, after the application object
// is made and before any window.
void InstallProgramStyle();
