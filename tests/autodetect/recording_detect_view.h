/*
 * Implements each engine callback by storing its arguments in public fields, so a test can run the
 * engine and then read back the counts, times, progress, memo lines and found results directly.
 */
#pragma once

#include <string>
#include <vector>

#include "autodetect/auto_detect_view.h"

// Keeps what the auto-detection engine showed, as the window's controls and memos would.
class RecordingDetectView : public AutoDetectView {
 public:
  void showCounts(int required, int rest) override {
    requiredCount = required;
    restCount = rest;
  }
  void showTimes(const std::string& required, const std::string& rest) override {
    requiredTime = required;
    restTime = rest;
  }
  // Progress also sets restCount from its own numbers: position 10 of 255 leaves 245, replacing
  // what showCounts gave.
  void showProgress(int position, int maximum, int percent) override {
    progressPosition = position;
    progressMaximum = maximum;
    percentText = std::to_string(percent) + "%";
    restCount = maximum - position;
  }
  void showRunning(bool on) override { running = on; }
  void showAddress(std::int32_t address) override { addressField = address; }
  void clearMemos() override {
    progress.clear();
    results.clear();
  }
  void addProgressLine(const std::string& line) override { progress.push_back(line); }
  // The count lets a test check how many lines the engine removed.
  void deleteProgressLine(int index) override {
    progress.erase(progress.begin() + index);
    ++deletedLines;
  }
  void addResultLine(const std::string& line) override { results.push_back(line); }
  void resultFound(const DetectResult& result) override { found.push_back(result); }

  // A -1 default marks a value the engine never showed.
  int requiredCount = -1;
  int restCount = -1;
  std::string requiredTime;
  std::string restTime;
  int progressPosition = -1;
  int progressMaximum = -1;
  std::string percentText;
  bool running = false;
  std::int32_t addressField = -1;
  // Both memos start with one empty line.
  std::vector<std::string> progress{""};
  std::vector<std::string> results{""};
  int deletedLines = 0;
  std::vector<DetectResult> found;
};
