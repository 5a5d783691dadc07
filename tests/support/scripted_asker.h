#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "tools/edit_setting.h"

// What a window or engine asked of the input box, flat for short expectations.
struct AskedNumber {
  std::int32_t maximum = 0, minimum = 0;
  std::string prompt;
  int decimals = 0;
  std::int32_t initial = 0;
};

// The input box of a test: records every question and answers from `answers` in turn, then with
// `answer` (nothing is Cancel).
struct ScriptedAsker {
  std::optional<std::int32_t> answer;
  std::deque<std::optional<std::int32_t>> answers;
  std::vector<AskedNumber> asked;

  NumberAsker asker() {
    return [this](const NumberQuestion& question) {
      asked.push_back({question.range.maximum, question.range.minimum, question.prompt,
                       question.range.decimals, question.initial});
      if (answers.empty()) return answer;
      const std::optional<std::int32_t> next = answers.front();
      answers.pop_front();
      return next;
    };
  }
};
