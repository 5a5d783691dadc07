#pragma once

#include "comm/comm_setting.h"

class QWidget;

// The port setters' plain message box as a modal Qt message box over the given window.
PlainMessageBox QtPlainMessageBox(QWidget* parent);
