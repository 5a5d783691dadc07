/*
 * Extends the list recorder with the manager's progress calls: memo lines, the bar's maximum and
 * position, figure texts and end texts, each kept for a test to check.
 */
#pragma once

#include <string>
#include <vector>

#include "params/parameter_manager_view.h"
#include "recording_list_view.h"

// The list recorder plus the progress memo and bar, kept as the window's controls would.
class RecordingManagerView : public RecordingListViewOf<ParameterManagerView> {
 public:
  void clearProgress() override { memo.clear(); }
  void addProgressLine(const std::string& text) override { memo.push_back(text); }
  // If nothing was added yet, an empty line is created first, so text appended before any
  // addProgressLine is still recorded.
  void appendToProgressLine(const std::string& text) override {
    if (memo.empty()) memo.emplace_back();
    memo.back() += text;
  }
  void setProgressMaximum(int maximum) override { progressMaximum = maximum; }
  void setProgressPosition(int position) override { progressPosition = position; }
  void showProgressFigures(const std::string& text) override { figures.push_back(text); }
  void showOperationEnd(const std::string& text) override { ends.push_back(text); }

  std::vector<std::string> memo;
  int progressMaximum = 0;
  int progressPosition = 0;
  std::vector<std::string> figures;
  std::vector<std::string> ends;
};
