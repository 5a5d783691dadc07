#pragma once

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
