/*
 * Reads, splits, writes and checks parameter files. Text is split at CR LF, LF or a lone CR.
 * Writing adds CR to each line so that the atomic writer's LF completes CR LF. A line passes the
 * open check when two things hold. First, after every decimal digit and the hex digits before the
 * first "H" become 0, it equals one of the layouts in EntryLayoutTable. Second, its last bracket
 * equals the one ParameterLine makes for the same family and number. FirstFailingLine and
 * IsParameterFile run that check over a whole list.
 */
#include "params/parameter_file.h"

#include <algorithm>
#include <cctype>

#include "core/hex_text.h"
#include "core/text.h"
#include "params/entry_fields.h"
#include "params/entry_layouts.h"
#include "params/entry_lines.h"
#include "params/params_texts.h"

namespace {

// How many characters before the first "H" hold hex digits, by the line's family and kind.
// Address entries and the grouped brackets are hh-ll; J brackets four digits, X and x two.
std::vector<std::size_t> HexPositionsBeforeH(std::string_view line) {
  // Any "Pr." in the line makes it a parameter line. A Four numbering gives offsets 1 to 4, a
  // Three numbering gives 1 and 2, and everything else gives 1, 2, 4 and 5, which skips the dash
  // of hh-ll. For "[0A-0BH]", with H at index 6, these offsets reach 'B', '0', 'A' and '0'.
  const bool parameter = line.find("Pr.") != std::string_view::npos;
  const FamilyNumbering* row = NumberingOfLine(line);
  if (parameter && row != nullptr && row->numbering == Numbering::Four) return {1, 2, 3, 4};
  if (parameter && row != nullptr && row->numbering == Numbering::Three) return {1, 2};
  return {1, 2, 4, 5};
}

// "[0A-0BH]": the last bracketed field of a line with its brackets; empty when there is none.
std::string_view BracketOf(std::string_view line) {
  // This is the last '[' and the first ']' after it. A missing '[' or a missing ']' gives an empty
  // view.
  const std::size_t open = line.rfind('[');
  const std::size_t close = open == std::string_view::npos ? open : line.find(']', open);
  return close == std::string_view::npos ? std::string_view() : line.substr(open, close + 1 - open);
}

bool MatchesLayout(std::string_view pattern) {
  for (const FamilyEntryLayouts& row : EntryLayoutTable()) {
    for (std::string_view layout :
         {row.parameter, row.address, row.forward, row.reverse, row.frequency}) {
      // Unused layout slots are empty and are skipped, so an empty pattern never counts as a
      // match.
      if (!layout.empty() && layout == pattern) return true;
    }
  }
  return false;
}

}  // namespace

std::string ParameterFileText(const std::vector<std::string>& lines) {
  std::string text;
  // Every line, the last included, ends with CR LF; no lines give an empty text.
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

FileError WriteParameterFile(const std::string& path, const std::vector<std::string>& lines) {
  // The atomic writer ends each line with LF; the CR goes with the line.
  std::vector<std::string> withCr;
  withCr.reserve(lines.size());
  for (const std::string& line : lines) withCr.push_back(line + "\r");
  return WriteTextFileAtomically(path, withCr);
}

std::vector<std::string> SplitParameterFileText(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    // The search stops at whichever of CR or LF comes first.
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
    // A CR directly followed by LF is one line end, and a lone CR or LF is one end by itself. So
    // "a\r\n\nb" gives "a", "", "b". A text ending in a line end adds no empty last line, because
    // the loop stops at the end.
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

ParameterFileContents ReadParameterFile(const std::string& path) {
  ParameterFileContents contents;
  std::string text;
  const FileError error = ReadTextFile(path, text, kParameterFileLimit);
  // An oversized file is reported only through tooLarge: error stays empty and no lines are read.
  if (error.kind == FileError::Kind::TooLarge) {
    contents.tooLarge = true;
  } else if (error) {
    contents.error = error;
  } else {
    contents.lines = SplitParameterFileText(text);
  }
  return contents;
}

bool IsEntryLayout(std::string_view line) {
  std::string pattern = DigitsToZeroText(line);
  const std::size_t h = pattern.find('H');
  if (h != std::string::npos) {
    for (std::size_t back : HexPositionsBeforeH(line)) {
      // An offset past the start of the line is skipped, so no index before 0 is read.
      if (back > h) continue;
      // A hex position holds a hex digit, in either case.
      if (std::isxdigit(static_cast<unsigned char>(line[h - back])) == 0) return false;
      // Masking the hex digits lets one layout cover every address, whatever digits and letters it
      // holds.
      pattern[h - back] = '0';
    }
  }
  return MatchesLayout(pattern);
}

std::string BracketOfOtherNumber(std::string_view line) {
  const std::optional<Family> family = FamilyOfLine(line);
  const std::optional<ParameterKey> key = ReadParameterKey(line);
  // Only Parameter lines with a known family and a readable key are compared; any other line gives
  // empty and so passes this part of the check.
  if (!family || !key || ClassifyEntry(line) != EntryKind::Parameter) return {};
  // The line the load makes for this number has the bracket it must have.
  const std::string made = ParameterLine(*family, key->group, key->index, 0);
  const std::string expected(BracketOf(made));
  std::string given(BracketOf(line));
  if (expected.empty() || given.empty()) return {};
  // Only the given bracket is uppercased, so "[0a-0bH]" matches the made "[0A-0BH]".
  for (char& c : given) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return given == expected ? std::string() : expected;
}

std::string BracketFaultText(std::string_view line, int languageIndex) {
  const std::string expected = BracketOfOtherNumber(line);
  if (expected.empty()) return {};
  return FillText(Pick(ParamsTexts::kBracketNotNumber, languageIndex),
                  {ParameterNumberText(line), expected, std::string(BracketOf(line))});
}

bool PassesEntryCheck(std::string_view line) {
  return IsEntryLayout(line) && BracketOfOtherNumber(line).empty();
}

std::optional<std::size_t> FirstFailingLine(const std::vector<std::string>& lines) {
  const auto failing = std::find_if(
      lines.begin(), lines.end(), [](const std::string& line) { return !PassesEntryCheck(line); });
  // The result is the index of the first failing line. An empty list has no failing line, which is
  // why IsParameterFile checks emptiness separately.
  if (failing == lines.end()) return std::nullopt;
  return static_cast<std::size_t>(failing - lines.begin());
}

bool IsParameterFile(const std::vector<std::string>& lines) {
  return !lines.empty() && !FirstFailingLine(lines);
}
