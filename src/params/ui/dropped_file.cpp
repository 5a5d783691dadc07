/*
 * Looks through the dragged URLs in order and returns the first one whose local path ends in
 * ".kda" in any case, or an empty text when none does.
 */
#include "params/ui/dropped_file.h"

#include <QMimeData>
#include <QUrl>

QString DroppedParameterFile(const QMimeData* data) {
  if (data == nullptr) return {};
  for (const QUrl& url : data->urls()) {
    const QString path = url.toLocalFile();
    if (path.endsWith(".kda", Qt::CaseInsensitive)) return path;
  }
  return {};
}
