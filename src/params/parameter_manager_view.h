#pragma once

#include <string>

#include "params/parameter_list_view.h"

struct Comparison;

// What the parameter manager engine shows besides the list, in the words of its window: the
// progress memo (Memo_Progress), where separators and results go to the end of the last line,
// and the progress bar (ProgressBar).
class ParameterManagerView : public ParameterListView {
 public:
  virtual void clearProgress() = 0;
  virtual void addProgressLine(const std::string& text) = 0;
  virtual void appendToProgressLine(const std::string& text) = 0;
  virtual void setProgressMaximum(int maximum) = 0;
  virtual void setProgressPosition(int position) = 0;
  // Beside the bar: "84 / 157 · about 45 s left"; empty when no operation runs.
  virtual void showProgressFigures(const std::string& text) = 0;
  // How an operation ended, the memo's last line: "157 parameters loaded in 1 min 34 s",
  // "Stopped after 14 of 157".
  virtual void showOperationEnd(const std::string& text) = 0;
  // The marks of a comparison beside the list and its counts above it; null clears them. The
  // comparison lives until the next call.
  virtual void showComparison(const Comparison* /*comparison*/) {}
  // Parameters a write left at a temporary value on this drive (`notice`): true to write their
  // own values back now. The window asks `question` after the notice, No the default.
  virtual bool offerRecovery(const std::string& notice, const std::string& question) {
    return confirm(notice + ". " + question);
  }
};
