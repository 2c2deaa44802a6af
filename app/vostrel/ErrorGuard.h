#pragma once

#include "Dialogs.h"
#include "app/common/HandlerGuard.h"

#include <string>
#include <utility>

// Vostrel's handlers show their failures through the dialog interface.
template <class F> auto Guarded(IVostrelDialogs& dialogs, F handler) {
    return GuardedHandler([&dialogs](const char* text) { dialogs.ShowError(std::string(text)); },
                          std::move(handler));
}
