/*
 * Drops every display call and answers every prompt without a user: no file is chosen, saves are
 * declined and confirmations accepted, so an operation runs unattended to its end. The two
 * counters only grow, so a benchmark reads them as the difference between before and after a run.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "params/parameter_manager_view.h"

// The parameter manager's view with nothing to show, for the benchmarks: counts the memo's lines
// and the answers other than success.
class QuietManagerView : public ParameterManagerView {
 public:
  void addLine(const std::string&) override {}
  void setLine(std::size_t, const std::string&) override {}
  void deleteLine(std::size_t) override {}
  void setLines(const std::vector<std::string>&) override {}
  void selectLine(std::optional<std::size_t>) override {}
  void showDetails(const EntryDetails&) override {}
  void showContent(const std::string&) override {}
  void setEnabled(PrControl, bool) override {}
  void showCaption(const std::string&) override {}
  std::optional<std::string> chooseFileToOpen() override { return std::nullopt; }
  std::optional<std::string> chooseFileToSave(const std::string&) override { return std::nullopt; }
  void markEdited(std::size_t, bool) override {}
  SaveAnswer askSave(const std::string&) override { return SaveAnswer::No; }
  bool confirm(const std::string&) override { return true; }  // the benchmark writes unasked
  void showMessageBox(const std::string&) override {}
  // Leaves both counters untouched, so they keep adding up across operations.
  void clearProgress() override {}
  void addProgressLine(const std::string&) override { ++progressLines; }
  void appendToProgressLine(const std::string& text) override {
    // Any appended text other than exactly "Succeed" counts, so each non-success answer adds one
    // failure.
    if (text != "Succeed") ++failures;
  }
  void setProgressMaximum(int) override {}
  void showProgressFigures(const std::string&) override {}
  void showOperationEnd(const std::string&) override {}
  void setProgressPosition(int) override {}

  int progressLines = 0;
  int failures = 0;
};
