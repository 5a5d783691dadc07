/*
 * Installs the toolkit's Traditional Chinese translation for this object's lifetime.
 */
#include "app/ui/toolkit_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

ToolkitTranslation::ToolkitTranslation(int languageIndex) {
  if (languageIndex != 1) return;
  installed_ =
      translator_.load("qtbase_zh_TW", QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
      QCoreApplication::installTranslator(&translator_);
}

ToolkitTranslation::~ToolkitTranslation() {
  // installed_ is true only when both the load and the install succeeded, so only then is there
  // something to remove.
  if (installed_) QCoreApplication::removeTranslator(&translator_);
}
