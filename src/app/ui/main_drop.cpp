// Files dropped on the main window: a parameter file opens in a new parameter manager.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMdiSubWindow>

#include "app/ui/Form_main.h"
#include "params/ui/Form_prmanager.h"
#include "params/ui/dropped_file.h"

void TForm_main::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedParameterFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm_main::dropEvent(QDropEvent* event) {
  const QString path = DroppedParameterFile(event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  QMdiSubWindow* frame = OpenParameterManager();
  if (auto* manager =
          frame != nullptr ? qobject_cast<TForm_PrManager*>(frame->widget()) : nullptr) {
    manager->OpenFile(path);
  }
}
