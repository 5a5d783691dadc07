/*
 * Builds a top-level window that shows the manual file as Markdown in a text browser, with link
 * clicks handed to FollowLink instead of the browser. The constructor reads the file under a size
 * cap. If the read fails, it shows a plain-text message with the path and the error, and it sets
 * no base URL and no Markdown. Otherwise it points the document's base URL at the file's folder
 * and renders the text after passing it through ManualInLanguage with the language index.
 * FollowLink sends web links to the desktop and scrolls fragment links to the heading they name.
 */
#include "app/ui/Form_manual.h"

#include <QAbstractTextDocumentLayout>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include "app/app_texts.h"
#include "app/manual_location.h"
#include "core/text_file.h"
#include "ui/apply_texts.h"

namespace {

// The manual is a few hundred kilobytes at most; anything larger is no manual.
constexpr std::size_t kManualSizeLimit = 4 * 1024 * 1024;

}  // namespace

TForm_Manual::TForm_Manual(const QString& path, int languageIndex, QWidget* parent)
    : QWidget(parent, Qt::Window), TextBrowser_Manual(new QTextBrowser(this)) {
  setObjectName("Form_Manual");
  // Closing frees the window, so any QPointer that holds it reads null afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(PickText(kMainWindowTexts.manualCaption, languageIndex));
  resize(820, 700);
  TextBrowser_Manual->setObjectName("TextBrowser_Manual");
  // Without this the browser would load a clicked target into the view itself; anchorClicked then
  // reaches only FollowLink.
  TextBrowser_Manual->setOpenLinks(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(TextBrowser_Manual);
  connect(TextBrowser_Manual, &QTextBrowser::anchorClicked, this, &TForm_Manual::FollowLink);
  // Both keys call close, which frees the window because of WA_DeleteOnClose.
  for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence("Ctrl+W")}) {
    connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
  }

  std::string text;
  const FileError error =
      ReadTextFile(QFile::encodeName(path).toStdString(), text, kManualSizeLimit);
  if (error) {
    TextBrowser_Manual->setPlainText(PickText(kMainWindowTexts.manualMissing, languageIndex) +
                                     "\n" + path + "\n" +
                                     QString::fromStdString(FileErrorText(error, languageIndex)));
    // The window stays usable and shows only the message; no base URL or Markdown is set.
    return;
  }
  // The pictures are found beside the manual, where its links say.
  TextBrowser_Manual->document()->setBaseUrl(
      QUrl::fromLocalFile(QFileInfo(path).absoluteDir().absolutePath() + "/"));
  TextBrowser_Manual->setMarkdown(
      QString::fromStdString(ManualInLanguage(std::move(text), languageIndex)));
}

void TForm_Manual::FollowLink(const QUrl& link) {
  if (link.scheme() == "http" || link.scheme() == "https") {
    QDesktopServices::openUrl(link);
    return;
  }
  // A link that has neither a web scheme nor a fragment, such as a bare relative file link, does
  // nothing.
  if (!link.hasFragment()) return;
  // The toolkit names no heading: the one whose anchor the link gives is looked for.
  const std::string wanted = link.fragment().toStdString();
  for (QTextBlock block = TextBrowser_Manual->document()->begin(); block.isValid();
       block = block.next()) {
    // Only heading blocks are compared. The first heading whose anchor matches wins, and no match
    // leaves the view where it was.
    if (block.blockFormat().headingLevel() == 0) continue;
    if (HeadingAnchor(block.text().toStdString()) != wanted) continue;
    QTextCursor cursor(block);
    TextBrowser_Manual->setTextCursor(cursor);
    // The heading at the top of the view, not merely somewhere in it.
    const QRectF place = TextBrowser_Manual->document()->documentLayout()->blockBoundingRect(block);
    // setTextCursor alone only brings the block into view somewhere. Setting the scroll value to
    // the block's top in document coordinates puts the heading at the top edge.
    TextBrowser_Manual->verticalScrollBar()->setValue(static_cast<int>(place.top()));
    return;
  }
}
