#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "params/parameter_list.h"
#include "params/parameter_list_view.h"
#include "tools/edit_setting.h"

// The parameter list with its detail panel: what the list's own handlers do (show the selected
// entry, edit its content, delete it, tick) and what loading and the data file do to the list.
// It keeps the list and the "changed since saved" state, and tells the window through its view.
class ParameterListModel {
 public:
  ParameterListModel(ParameterListView& view, int languageIndex);

  const ParameterList& list() const { return list_; }

  // CheckListBox_PrListClick: the selected entry in the detail panel, and the enabling of the
  // commands that act on ticked lines. Nothing without a selection.
  void showDetails();
  // A click on a line, or a selection made by the file commands: it becomes the selected line
  // (also in the view) and is shown.
  void clickLine(std::size_t index);
  // The user ticked or unticked a line; the click that comes with it shows the details.
  void tickLine(std::size_t index, bool ticked);

  // The content edit (a click, focus or key in Edit_PrCon, or a double click in the list): asks
  // for the new value with the range of the entry's kind. Entering the current value again or
  // cancelling changes nothing. A line that the write would skip whatever its content is not
  // edited: a message says why. An edited line is marked until the list next meets the drive
  // (a load or update of that line, a finished write) or its file (open, save).
  void editContent(const NumberAsker& ask);
  void clearEditMarks();
  // Button_DelClick: the last line of a list is never deleted.
  void deleteSelected();

  // Loading: a new entry appended and selected, or the line at `index` replaced (its tick stays)
  // and selected; either way shown, and Save enabled.
  void appendEntry(std::string line);
  void replaceEntry(std::size_t index, std::string line);
  // A load's entry: it replaces the line of the same entry where the list has one (a second load
  // of a drive leaves one line per parameter), and is appended otherwise.
  void placeLoadedEntry(std::string line);

  // The data file: the whole list replaced by a file's lines (unticked, nothing selected), or
  // emptied with the detail panel.
  void replaceAll(const std::vector<std::string>& lines);
  void clearAll();

  // Save enabled: the list differs from its file.
  bool changed() const { return changed_; }
  void setChanged(bool changed);

  // After a read operation ended or a file was opened: the commands on a list that has lines.
  void enableListCommands();
  // Close: the commands on a list, off.
  void disableListCommands();

  // While a write runs, lines keep their places: no deleting, no content edits.
  void setLocked(bool locked) { locked_ = locked; }
  bool locked() const { return locked_; }

 private:
  void selectAndShow(std::size_t index);
  void changeSelectedLine(std::string line);

  ParameterListView& view_;
  int languageIndex_;
  ParameterList list_;
  bool changed_ = false;
  bool locked_ = false;
};

// What the detail panel shows of one line.
EntryDetails DetailsOfLine(const std::string& line);
