/*
 * Matches list lines against a Find query by parameter number or by the content the detail panel
 * shows. FindLine walks the list round from just after the current hit.
 */
#include "params/line_search.h"

#include <cstdlib>

#include "params/entry_fields.h"
#include "params/parameter_list_model.h"

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string WithoutSeparator(std::string_view text) {
  std::string digits;
  for (const char c : text) {
    if (c != '-') digits += c;
  }
  return digits;
}

// A decimal number, with or without decimals; nothing for other text.
std::optional<double> Number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // The whole text must parse: "60.00x" is not a number.
  if (end != text.c_str() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

bool LineMatchesSearch(const std::string& line, std::string_view query) {
  std::string_view q = Trimmed(query);
  if (q.empty()) return false;
  const EntryDetails details = DetailsOfLine(line);
  std::string_view number = q;
  // Only an exact "Pr." or "pr." prefix is dropped, and only for the number match; the content
  // match below uses the trimmed query.
  if (number.substr(0, 3) == "Pr." || number.substr(0, 3) == "pr.") number.remove_prefix(3);
  const std::string own = ParameterNumberText(line);
  // Separators are removed on both sides, so "0102" matches "01-02".
  if (!own.empty() && WithoutSeparator(own) == WithoutSeparator(number)) return true;
  const std::string text(q);
  if (details.content == text) return true;
  const std::optional<double> wanted = Number(text);
  const std::optional<double> content = Number(details.content);
  // A numeric comparison lets "60" match content "60.00".
  return wanted && content && *wanted == *content;
}

std::optional<std::size_t> FindLine(const ParameterList& list, std::string_view query,
                                    std::optional<std::size_t> after) {
  const std::size_t count = list.size();
  // When `after` is the last index, start equals count and the modulo wraps to 0; an empty list
  // skips the loop.
  const std::size_t start = after ? *after + 1 : 0;
  for (std::size_t step = 0; step < count; ++step) {
    const std::size_t at = (start + step) % count;
    if (LineMatchesSearch(list.at(at).text, query)) return at;
  }
  return std::nullopt;
}
