#pragma once

#include <string>

#include "params/parameter_list_model.h"

// The File menu of the parameter manager: Open, Save, Save As, Close, and the question that
// protects unsaved changes. The caption tells whether a file is attached: the title prefix alone
// means none, and Save then asks for a name.
class ParameterFileCommands {
 public:
  ParameterFileCommands(ParameterListModel& list, ParameterListView& view, int languageIndex);

  void open();  // MenuItem_OpenClick, ToolButton_Open
  // A recent file chosen, or a file dropped on the window: as Open with the file already chosen.
  // True when the file is in the list.
  bool openPath(const std::string& path);
  // MenuItem_SaveClick, ToolButton_Save, MenuItem_SaveAsClick: true when the file was written.
  bool save();
  bool saveAs();
  void close();  // MenuItem_CloseClick
  // Asks "Save the data loaded to file?", naming the list's file, while Save is enabled, and saves
  // on Yes. False when the action that asked must not go on: the question was cancelled, or the
  // save was cancelled or failed, and the list stays as it was.
  bool askSaveChanges();

  const std::string& CurrentFilePath() const { return currentFilePath_; }
  const std::string& CurrentFileName() const { return currentFileName_; }
  const std::string& caption() const { return caption_; }
  bool fileAttached() const { return caption_ != titlePrefix_; }

 private:
  // False when the file could not be written (the user has been told).
  bool writeFile();
  // The file read into the list, or the user told why not.
  bool load(const std::string& path);
  // The list emptied and detached from its file's name, the list commands off.
  void clear();
  void setCaption(std::string caption);
  void attach(const std::string& path);

  ParameterListModel& list_;
  ParameterListView& view_;
  int languageIndex_;
  std::string titlePrefix_;
  std::string caption_;
  std::string currentFilePath_;
  std::string currentFileName_;
};

// The last component of a path.
std::string FileNameOfPath(const std::string& path);
