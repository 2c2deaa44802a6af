#pragma once

#include "app/common/HelpWindow.h"

#include <QString>

class QWidget;

// The German handbook, its pages compiled into the program under HelpRoot.
inline constexpr const char* HelpRoot = ":/hilfe/vostrel";

// The page that explains a window or dialog, found by its object name (the toolkit's input, file
// and print dialogs by their kind); a window the handbook does not name (a message box) gets the
// page of the window that opened it.
QString HelpPageFor(const QWidget* window);

// The main window's F1 is its menu item "Inhalt".
extern const THelpBook VostrelHandbook;
