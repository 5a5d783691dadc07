/*
 * The template turns every call from the parameter list code into public vectors, maps and queues
 * that a test reads or fills directly. The lines, ticks and bold vectors run in parallel, one
 * entry per list line, and addLine, deleteLine and setLines keep them the same length. setLine and
 * markEdited go through at(), so a bad index throws instead of writing past the end. Each dialog
 * call takes one scripted answer from the front of its queue, which the test fills before acting.
 */
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "params/parameter_list_view.h"

// Keeps what the list and file commands showed, as the window's controls would, and answers the
// dialogs from scripts: a file dialog with no scripted answer is cancelled, a question with none
// answers No (the save question too). `View` is the interface recorded: the list's, or the engine's
// that extends it.
template <typename View = ParameterListView>
class RecordingListViewOf : public View {
 public:
  // A new line starts unticked and not bold, so index i means the same line in all three vectors.
  void addLine(const std::string& text) override {
    lines.push_back(text);
    ticks.push_back(false);
    bold.push_back(false);
  }
  void setLine(std::size_t index, const std::string& text) override { lines.at(index) = text; }
  // The same index is erased from all three vectors so that the lines after it keep their own tick
  // and bold marks.
  void deleteLine(std::size_t index) override {
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(index));
    ticks.erase(ticks.begin() + static_cast<std::ptrdiff_t>(index));
    bold.erase(bold.begin() + static_cast<std::ptrdiff_t>(index));
  }
  // Replacing the whole list also clears every tick and bold mark.
  void setLines(const std::vector<std::string>& texts) override {
    lines = texts;
    ticks.assign(texts.size(), false);
    bold.assign(texts.size(), false);
  }
  void selectLine(std::optional<std::size_t> index) override { selected = index; }
  void markEdited(std::size_t index, bool edited) override { bold.at(index) = edited; }
  void showDetails(const EntryDetails& shown) override { details = shown; }
  // Only the content field changes; the rest of the last showDetails stays as it was.
  void showContent(const std::string& text) override { details.content = text; }
  void setEnabled(PrControl control, bool on) override { enabled[control] = on; }
  void showCaption(const std::string& text) override { caption = text; }

  std::optional<std::string> chooseFileToOpen() override { return next(openAnswers); }
  std::optional<std::string> chooseFileToSave(const std::string& proposed) override {
    proposedNames.push_back(proposed);
    return next(saveAnswers);
  }
  typename View::SaveAnswer askSave(const std::string& question) override {
    questions.push_back(question);
    if (saveReplies.empty()) return View::SaveAnswer::No;
    const auto answer = saveReplies.front();
    saveReplies.pop_front();
    return answer;
  }
  bool confirm(const std::string& question) override {
    confirmations.push_back(question);
    return next(confirmReplies).value_or(false);
  }
  void showMessageBox(const std::string& text) override { messages.push_back(text); }

  // A control that was never set counts as disabled.
  bool isEnabled(PrControl control) const {
    const auto it = enabled.find(control);
    return it != enabled.end() && it->second;
  }

  std::vector<std::string> lines;
  std::vector<bool> ticks;
  std::vector<bool> bold;
  std::optional<std::size_t> selected;
  // Until something is shown, the details read as EmptyDetails().
  EntryDetails details = EmptyDetails();
  std::map<PrControl, bool> enabled;
  std::string caption;

  // A scripted std::nullopt cancels the dialog just as an empty queue does.
  std::deque<std::optional<std::string>> openAnswers;
  std::deque<std::optional<std::string>> saveAnswers;
  // The save question answers No, a confirmation No, unless scripted.
  std::deque<typename View::SaveAnswer> saveReplies;
  std::deque<bool> confirmReplies;
  std::vector<std::string> confirmations;
  std::vector<std::string> proposedNames;
  std::vector<std::string> questions;
  std::vector<std::string> messages;

 private:
  // Returns nullopt both when the queue is empty and when its front is a scripted nullopt, so the
  // caller sees a cancel either way.
  template <typename T>
  static std::optional<T> next(std::deque<std::optional<T>>& answers) {
    if (answers.empty()) return std::nullopt;
    std::optional<T> answer = answers.front();
    answers.pop_front();
    return answer;
  }
  // Wraps a bool answer so that an empty queue becomes nullopt; confirm then turns that into
  // false.
  static std::optional<bool> next(std::deque<bool>& answers) {
    if (answers.empty()) return std::nullopt;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

using RecordingListView = RecordingListViewOf<>;
