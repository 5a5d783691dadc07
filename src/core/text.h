#pragma once

#include <initializer_list>
#include <string>

// A user text in the program's two languages. Every window keeps its texts in one table of these
// and picks the language once, when it is created.
struct Text {
  const char* en;
  const char* zh;
};

// LanguageIndex: 0 English, 1 Traditional Chinese.
inline const char* Pick(const Text& text, int languageIndex) {
  return languageIndex == 1 ? text.zh : text.en;
}

// A text whose markers %1, %2, ... are replaced by the values in order.
inline std::string FillText(const char* pattern, std::initializer_list<std::string> values) {
  std::string text = pattern;
  int number = 1;
  for (const std::string& value : values) {
    const std::string marker = "%" + std::to_string(number++);
    for (std::size_t at = text.find(marker); at != std::string::npos;
         at = text.find(marker, at + value.size())) {
      text.replace(at, marker.size(), value);
    }
  }
  return text;
}
