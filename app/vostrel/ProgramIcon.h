#pragma once

#include <QIcon>

// The program's own icon, drawn from the picture compiled into the program (the one the desktop
// menus are given too): the main window's icon and the picture of the information dialog.
QIcon ProgramIcon();
// The application's icon where the program has set it (once, at its start), else ProgramIcon().
QIcon SharedProgramIcon();
