#pragma once

#include "Dialogs.h"
#include "rtl/RtlError.h"

#include <exception>
#include <type_traits>
#include <utility>

// The one guard around every event handler: a failure ends the handler at the failing step, is
// shown in the error box, and the program waits for the next event. Returns whether the handler
// ran to its end.
template <class F> bool RunGuarded(IVostrelDialogs& dialogs, F&& handler) {
    try {
        std::forward<F>(handler)();
        return true;
    } catch (...) {
        // An exception must not cross the event loop; the learner reads the German text.
        dialogs.ShowError(TRtlError::FromCurrentException().what());
    }
    return false;
}

// Wraps a handler for connecting to a signal; the signal's arguments are passed on when the
// handler takes them.
template <class F> auto Guarded(IVostrelDialogs& dialogs, F handler) {
    return [&dialogs, handler](auto&&... args) {
        RunGuarded(dialogs, [&] {
            if constexpr (std::is_invocable_v<const F&, decltype(args)...>)
                handler(std::forward<decltype(args)>(args)...);
            else
                handler();
        });
    };
}
