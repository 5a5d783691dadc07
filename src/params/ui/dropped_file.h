#pragma once

#include <QString>

class QMimeData;

// The first local .kda file among what is dragged over a window, or an empty text.
QString DroppedParameterFile(const QMimeData* data);
