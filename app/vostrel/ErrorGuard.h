#pragma once

#include "Dialogs.h"
#include "rtl/RtlError.h"

#include <exception>
#include <new>
#include <system_error>
#include <type_traits>
#include <utility>

// The one guard around every event handler: a failure ends the handler at the failing step, is
// shown in the error box, and the program waits for the next event. Returns whether the handler
// ran to its end.
template <class F> bool RunGuarded(IVostrelDialogs& dialogs, F&& handler) {
    try {
        std::forward<F>(handler)();
        return true;
    } catch (const TRtlError& e) {
        dialogs.ShowError(e.what());
    } catch (const std::bad_alloc&) {
        dialogs.ShowError(TRtlError::OutOfMemory().what());
    } catch (const std::system_error& e) {
        // File-system calls of the library: the same texts as the run time's own I/O errors.
        dialogs.ShowError(e.code().category() == std::generic_category() ||
                                  e.code().category() == std::system_category()
                              ? TRtlError::FromErrno(e.code().value()).what()
                              : TRtlError::Unexpected().what());
    } catch (...) {
        // Nothing else is expected to fail; an exception must still not cross the event loop,
        // and the library's English text is no message for the learner.
        dialogs.ShowError(TRtlError::Unexpected().what());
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
