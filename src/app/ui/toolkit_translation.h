#pragma once

#include <QTranslator>

// The toolkit's own texts (the buttons of message boxes, the file dialogs) in the program's
// language while this object lives: for LanguageIndex 1 the toolkit's Traditional Chinese
// translation, found where the toolkit keeps its translations. English needs none. Without the
// translation files the toolkit's texts stay English; nothing else changes.
class ToolkitTranslation {
 public:
  explicit ToolkitTranslation(int languageIndex);
  ~ToolkitTranslation();
  ToolkitTranslation(const ToolkitTranslation&) = delete;
  ToolkitTranslation& operator=(const ToolkitTranslation&) = delete;

  bool installed() const { return installed_; }

 private:
  QTranslator translator_;
  bool installed_ = false;
};
