/*
 * Carries out the File menu for a ParameterListModel through a ParameterListView. Whether a file
 * is attached is read from the caption: it is the title prefix alone when none is. So attach and
 * setCaption must be called together, and a failed Save As restores both. Open, openPath and close
 * first run askSaveChanges, which may itself save. load reads and checks the file, then either
 * fills the list and enables its commands, or reports the problem and clears the list. save and
 * saveAs clear the changed state only after writeFile succeeds.
 */
#include "params/parameter_file_commands.h"

#include "core/text.h"
#include "params/parameter_file.h"
#include "params/parameter_set_diff.h"
#include "params/params_texts.h"

// Only '/' separates components. For example, "a/b/c.kda" gives "c.kda", and a path with no slash
// is returned whole.
std::string FileNameOfPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

ParameterFileCommands::ParameterFileCommands(ParameterListModel& list, ParameterListView& view,
                                             int languageIndex)
    : list_(list),
      view_(view),
      languageIndex_(languageIndex),
      titlePrefix_(Pick(ParamsTexts::kTitlePrefix, languageIndex)),
      caption_(titlePrefix_) {}

void ParameterFileCommands::setCaption(std::string caption) {
  caption_ = std::move(caption);
  view_.showCaption(caption_);
}

void ParameterFileCommands::attach(const std::string& path) {
  currentFilePath_ = path;
  currentFileName_ = FileNameOfPath(path);
}

bool ParameterFileCommands::askSaveChanges() {
  // With nothing unsaved the calling action goes on without a question.
  if (!list_.changed()) return true;
  // With several windows open the question says which list it is about.
  const std::string name =
      fileAttached() ? currentFileName_ : std::string(Pick(ParamsTexts::kUntitled, languageIndex_));
  switch (
      view_.askSave(std::string(Pick(ParamsTexts::kSaveQuestion, languageIndex_)) + "\n" + name)) {
    case ParameterListView::SaveAnswer::Yes:
      // Yes returns whatever save returns. That is false if its Save As dialog is cancelled or the
      // write fails, and the calling action then stops.
      return save();
    case ParameterListView::SaveAnswer::No:
      return true;
    case ParameterListView::SaveAnswer::Cancel:
      break;
  }
  // Cancel stops the calling action and leaves the list unsaved.
  return false;
}

bool ParameterFileCommands::save() {
  // With no file attached, saving needs a name first.
  if (!fileAttached()) return saveAs();
  if (!writeFile()) return false;
  list_.setChanged(false);
  return true;
}

bool ParameterFileCommands::saveAs() {
  const std::optional<std::string> path = view_.chooseFileToSave(currentFilePath_);
  // A cancelled dialog or an empty name changes nothing.
  if (!path || path->empty()) return false;
  const std::string previousPath = currentFilePath_;
  const std::string previousCaption = caption_;
  // The new path is attached before writing, because writeFile writes to currentFilePath_.
  attach(*path);
  setCaption(titlePrefix_ + currentFileName_);
  if (writeFile()) {
    list_.setChanged(false);
    return true;
  }
  // Nothing was written: the list stays attached to what it was attached to.
  attach(previousPath);
  setCaption(previousCaption);
  return false;
}

bool ParameterFileCommands::writeFile() {
  const FileError error = WriteParameterFile(currentFilePath_, list_.list().texts());
  // An empty FileError tests false, so success returns without a message.
  if (!error) return true;
  view_.showMessageBox(std::string(Pick(ParamsTexts::kSaveFailed, languageIndex_)) + "\n" +
                       currentFilePath_ + "\n" + FileErrorText(error, languageIndex_));
  return false;
}

void ParameterFileCommands::open() {
  if (!askSaveChanges()) return;
  const std::optional<std::string> path = view_.chooseFileToOpen();
  if (!path || path->empty()) return;
  load(*path);
}

bool ParameterFileCommands::openPath(const std::string& path) {
  return askSaveChanges() && load(path);
}

bool ParameterFileCommands::load(const std::string& path) {
  const ParameterFileContents contents = ReadParameterFile(path);
  // When the file cannot be read, the list and the attached file stay as they were.
  if (contents.error) {
    view_.showMessageBox(std::string(Pick(ParamsTexts::kOpenFailed, languageIndex_)) + "\n" + path +
                         "\n" + FileErrorText(contents.error, languageIndex_));
    return false;
  }
  attach(path);
  // An oversized file is reported as a wrong format too, but without naming a line.
  if (contents.tooLarge || !IsParameterFile(contents.lines)) {
    std::string message = Pick(ParamsTexts::kIncorrectFormat, languageIndex_);
    // A line of a right layout whose bracket names another parameter's register is named.
    if (const auto failing = contents.tooLarge ? std::nullopt : FirstFailingLine(contents.lines)) {
      const std::string& line = contents.lines[*failing];
      if (const std::string why = BracketFaultText(line, languageIndex_); !why.empty()) {
        message +=
            "\n" +
            FillText(Pick(ParamsTexts::kFileLine, languageIndex_), {std::to_string(*failing + 1)}) +
            line + "\n" + why;
      }
    }
    view_.showMessageBox(message);
    // A refused file leaves the list empty and detached; the earlier list is not restored.
    clear();
    return false;
  }
  list_.replaceAll(contents.lines);
  list_.clickLine(0);
  setCaption(titlePrefix_ + currentFilePath_);
  list_.enableListCommands();
  // This comes after enableListCommands: it turns Save off and clears edit marks, so a freshly
  // loaded file counts as unchanged.
  list_.setChanged(false);
  const std::vector<RepeatedEntry> repeated = RepeatedEntries(contents.lines);
  // Repeated entries are reported, but the file stays loaded with them.
  if (!repeated.empty()) view_.showMessageBox(RepeatedEntriesText(repeated, languageIndex_));
  return true;
}

void ParameterFileCommands::close() {
  if (askSaveChanges()) clear();
}

void ParameterFileCommands::clear() {
  list_.clearAll();
  setCaption(titlePrefix_);
  // disableListCommands also resets the changed flag.
  list_.disableListCommands();
}
