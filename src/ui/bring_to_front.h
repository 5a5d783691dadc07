#pragma once

class QWidget;

// For windows that exist at most once (calculator, auto-detection, message window): when the
// window is open it is restored to normal size, brought to the front and given the focus, and the
// answer is true; with no window (a null pointer) the answer is false. Hold such windows in a
// QPointer, which turns null when the window closes and frees itself.
bool BringToFrontIfOpen(QWidget* window);
