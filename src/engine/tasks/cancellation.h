#pragma once

#include "engine/core/event.h"

#include <functional>
#include <memory>
#include <stdexcept>

namespace korvath {

/// Ends a task as cancelled, which is not a failure and is not logged.
class TaskCanceledError : public std::runtime_error {
public:
    TaskCanceledError() : std::runtime_error("The operation was canceled.") {}
};

/// Tells a task that it should stop. A default token never does. For the main thread only.
class CancellationToken {
public:
    bool CanBeCanceled() const { return _state != nullptr; }
    bool IsCancellationRequested() const { return _state && _state->requested; }
    void ThrowIfCancellationRequested() const;
    /// Calls `action` on cancellation, or at once if that has happened.
    Subscription Register(std::function<void()> action) const;

private:
    friend class CancellationTokenSource;

    struct State {
        bool requested = false;
        Event<> onRequested;
    };
    std::shared_ptr<State> _state;
};

/// Hands out tokens and cancels them, once. Assign a new source for the next use; destroying a
/// source cancels nothing.
class CancellationTokenSource {
public:
    CancellationTokenSource();

    CancellationToken Token() const { return _token; }
    bool IsCancellationRequested() const { return _token.IsCancellationRequested(); }
    void Cancel();

private:
    CancellationToken _token;
};

} // namespace korvath
