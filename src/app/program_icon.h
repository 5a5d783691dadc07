#pragma once

#include <QIcon>

// The program's icon, on the main window and on every child window's frame.
QIcon ProgramIcon();
