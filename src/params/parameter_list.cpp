/*
 * Stores the list's lines, each with tick and edit flags, plus at most one selected index. The
 * selection is kept within range. select drops an out-of-range index, and remove pulls it back to
 * the new last line or clears it when the list empties. assign and clear reset it.
 */
#include "params/parameter_list.h"

#include <algorithm>

std::vector<std::string> ParameterList::texts() const {
  std::vector<std::string> result;
  result.reserve(lines_.size());
  for (const Line& line : lines_) result.push_back(line.text);
  return result;
}

bool ParameterList::anyTicked() const {
  return std::any_of(lines_.begin(), lines_.end(), [](const Line& l) { return l.ticked; });
}

const std::string* ParameterList::selectedText() const {
  return selected_ ? &lines_[*selected_].text : nullptr;
}

std::size_t ParameterList::append(std::string text) {
  lines_.push_back({std::move(text), false, false});
  return lines_.size() - 1;
}

void ParameterList::replace(std::size_t index, std::string text) {
  // at() throws std::out_of_range for a bad index, and the tick and edit flags stay unchanged.
  lines_.at(index).text = std::move(text);
}

void ParameterList::remove(std::size_t index) {
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
  if (!selected_) return;
  if (lines_.empty()) {
    selected_.reset();
  } else if (*selected_ >= lines_.size()) {
    selected_ = lines_.size() - 1;
  }
}

void ParameterList::assign(const std::vector<std::string>& texts) {
  lines_.clear();
  for (const std::string& text : texts) lines_.push_back({text, false, false});
  selected_.reset();
}

void ParameterList::clear() {
  lines_.clear();
  selected_.reset();
}

void ParameterList::setTicked(std::size_t index, bool ticked) { lines_.at(index).ticked = ticked; }

void ParameterList::select(std::optional<std::size_t> index) {
  // An index at or past the end counts as no selection.
  selected_ = index && *index < lines_.size() ? index : std::nullopt;
}
