#pragma once

#include "rtl/RtlError.h"

#include <type_traits>
#include <utility>

// The one guard around every event handler: wraps a handler for connecting to a signal (the
// signal's arguments are passed on when the handler takes them). A failure ends the handler at
// the failing step, showError gets its German text (UTF-8) for the error box, and the program
// waits for the next event. The wrapped handler returns whether it ran to its end.
template <class TShowError, class F> auto GuardedHandler(TShowError showError, F handler) {
    return [showError, handler](auto&&... args) {
        try {
            if constexpr (std::is_invocable_v<const F&, decltype(args)...>)
                handler(std::forward<decltype(args)>(args)...);
            else
                handler();
            return true;
        } catch (...) {
            // An exception must not cross the event loop; the learner reads the German text.
            showError(TRtlError::FromCurrentException().what());
        }
        return false;
    };
}
