#pragma once

// A window that may have to ask the user before it closes (a list that was not saved). The main
// window asks every such window before it closes any, so a Cancel at any question keeps them all.
class ClosingQuestion {
 public:
  virtual ~ClosingQuestion() = default;
  // Asks what must be asked before the window closes; false when the user cancelled. An answer
  // holds for the close that follows, which then asks nothing again.
  virtual bool askBeforeClosing() = 0;
  // The close did not follow (another window's question was cancelled): the answer is forgotten.
  virtual void closingCancelled() = 0;
};
