#pragma once

#include "app/common/HelpWindow.h"

// Pondrik's German handbook, its pages compiled into the program under HelpRoot. F1 opens its
// contents, in the calculator window and in a message box over it.
inline constexpr const char* HelpRoot = ":/hilfe/pondrik";

extern const THelpBook PondrikHandbook;
