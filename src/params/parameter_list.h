#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The parameter list: entry lines in order, a tick state per line and at most one selected line.
// Only lines: the line text is the record itself.
class ParameterList {
 public:
  struct Line {
    std::string text;
    bool ticked = false;
    bool edited = false;  // its content was edited since the list last met the drive or its file
  };

  std::size_t size() const { return lines_.size(); }
  bool empty() const { return lines_.empty(); }
  const Line& at(std::size_t index) const { return lines_.at(index); }
  const std::vector<Line>& lines() const { return lines_; }
  std::vector<std::string> texts() const;
  bool anyTicked() const;

  std::optional<std::size_t> selected() const { return selected_; }
  // The selected line's text, or null.
  const std::string* selectedText() const;

  std::size_t append(std::string text);
  // The text changes, the tick state stays.
  void replace(std::size_t index, std::string text);
  void remove(std::size_t index);
  void assign(const std::vector<std::string>& texts);  // unticked, nothing selected
  void clear();
  void setTicked(std::size_t index, bool ticked);
  void setEdited(std::size_t index, bool edited) { lines_.at(index).edited = edited; }
  void select(std::optional<std::size_t> index);

 private:
  std::vector<Line> lines_;
  std::optional<std::size_t> selected_;
};
