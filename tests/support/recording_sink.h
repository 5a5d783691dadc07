#pragma once

#include <string>
#include <vector>

#include "core/program.h"

// A message sink that keeps every line shown, for tests of what engines tell the user.
class RecordingSink : public MessageSink {
 public:
  void showMessageLine(const std::string& text) override { lines.push_back(text); }
  std::vector<std::string> lines;
};
