#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The controls of the parameter manager window whose enabling the core decides.
enum class PrControl {
  Save,         // MenuItem_Save and ToolButton_Save: the list differs from its file
  SaveAs,       // MenuItem_SaveAs
  Close,        // MenuItem_Close
  WritePr,      // MenuItem_WritePr
  WriteCPr,     // MenuItem_WriteCPr: some line is ticked
  UpdateAll,    // MenuItem_UpdateAll
  UpdateCheck,  // MenuItem_UpdateCheck: some line is ticked
  Delete,       // Button_Del: two lines or more
  DetailPanel,  // Panel_Label
  // Switched by the engine around its operations:
  Stop,             // BitBtn_Stop: an operation runs
  FileMenu,         // MenuItem_File, with ToolButton_Open's and ToolButton_Save's pictures
  LoadMenu,         // MenuItem_Load
  WriteMenu,        // MenuItem_Write
  ToolBar,          // ToolBar1
  SelectionPanels,  // Panel1 and Panel2: off while groups, addresses or Dir/Freq load
  ComSet,           // MenuItem_ComSet and ToolButton_ComSet: off while an operation runs
};

// What the detail panel shows of the selected line: Label_PrNo1, Edit_PrCon, Label_PrDef1,
// Label_PrMax1, Label_PrMin1. "____" where a line has no such field; the empty state is
// EmptyDetails().
struct EntryDetails {
  std::string number;
  std::string content;
  std::string defaultValue;
  std::string maximum;
  std::string minimum;

  bool operator==(const EntryDetails&) const = default;
};

EntryDetails EmptyDetails();

// What the parameter list and its file show and ask, in the words of the window
// (TForm_PrManager). The window implements it with its controls and dialogs, tests with a
// recorder and a script.
class ParameterListView {
 public:
  virtual ~ParameterListView() = default;

  // CheckListBox_PrList. New lines come unticked; setLine keeps the line's tick.
  virtual void addLine(const std::string& text) = 0;
  virtual void setLine(std::size_t index, const std::string& text) = 0;
  virtual void deleteLine(std::size_t index) = 0;
  virtual void setLines(const std::vector<std::string>& texts) = 0;  // all unticked
  virtual void selectLine(std::optional<std::size_t> index) = 0;
  // An edited line stands out (bold) until the list next meets the drive or its file.
  virtual void markEdited(std::size_t index, bool edited) = 0;

  // Panel_Label: the whole panel, or Edit_PrCon alone after a content edit.
  virtual void showDetails(const EntryDetails& details) = 0;
  virtual void showContent(const std::string& text) = 0;

  virtual void setEnabled(PrControl control, bool enabled) = 0;
  virtual void showCaption(const std::string& caption) = 0;

  // OpenDialog and SaveDialog (the proposed name, which may be empty); empty when cancelled.
  virtual std::optional<std::string> chooseFileToOpen() = 0;
  virtual std::optional<std::string> chooseFileToSave(const std::string& proposed) = 0;
  // The save question: a message box with an empty caption and the buttons Yes, No and Cancel
  // (Escape and the close box answer Cancel).
  enum class SaveAnswer { Yes, No, Cancel };
  virtual SaveAnswer askSave(const std::string& question) = 0;
  // A question before something the drive cannot take back: Yes and No, No the default.
  virtual bool confirm(const std::string& question) = 0;
  // A standard message box with an OK button.
  virtual void showMessageBox(const std::string& text) = 0;
};
