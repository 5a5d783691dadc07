#pragma once

#include <string>

#include "params/parameter_list_view.h"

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
};
