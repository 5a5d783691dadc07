#pragma once

#include <QIcon>
#include <QPixmap>

// The program's icon, on the main window and on every child window's frame.
QIcon ProgramIcon();

// The icon drawn at one size, for the icon files the desktop shows (packaging/).
QPixmap ProgramIconPixmap(int size);
