#pragma once

#include <optional>
#include <string>
#include <string_view>

// Where the user's manual (manual.md, with its pictures in images/ beside it) is: installed with
// the program (PROGRAM_DIR/../share/tavrel/manual), else in the source tree the program was built
// from, as a build tree's program finds it. Nothing when neither has it.
std::optional<std::string> FindManual(const std::string& programDir,
                                      const std::string& sourceDocsDir);

// The manual's text as the user's language shows it: every picture in its Chinese twin
// ("-zh.png" for "-en.png") for Chinese.
std::string ManualInLanguage(std::string markdown, int languageIndex);

// The anchor a Markdown heading is linked by ("#2-watch-a-drive" for "2. Watch a drive"):
// lower case, blanks as dashes, other punctuation left out.
std::string HeadingAnchor(std::string_view heading);
