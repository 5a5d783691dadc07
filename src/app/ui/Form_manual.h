#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;
class QUrl;

// The user's manual in a window of its own: docs/manual.md with its pictures, drawn from its
// Markdown, in the program's language where the pictures have a twin. Links within the manual
// go to their heading; Esc and Ctrl+W close it.
class TForm_Manual : public QWidget {
  Q_OBJECT

 public:
  // `path` is the manual's file; a window over a missing file says so in its place.
  TForm_Manual(const QString& path, int languageIndex, QWidget* parent = nullptr);

 private:
  void FollowLink(const QUrl& link);

  QTextBrowser* TextBrowser_Manual;
};
