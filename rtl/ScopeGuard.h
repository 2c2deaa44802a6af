#pragma once

#include <utility>

// Runs an action when the scope ends, however it ends: at its close, at a return, or while an
// exception leaves it. The one way to say "this also on failure". The action must not throw: it
// may run during the unwinding of another exception.
//     const TScopeGuard resync([this] { SyncKindControls(); });
template <class F> class [[nodiscard]] TScopeGuard {
public:
    explicit TScopeGuard(F action) : Action(std::move(action)) {}
    ~TScopeGuard() { Action(); }

    TScopeGuard(const TScopeGuard&) = delete;
    TScopeGuard& operator=(const TScopeGuard&) = delete;

private:
    F Action;
};
