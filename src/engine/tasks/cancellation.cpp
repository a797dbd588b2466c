/*
 * Lets a source and its tokens share one state, so that a cancellation reaches every copy of the
 * token.
 */
#include "engine/tasks/cancellation.h"

namespace korvath {

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) {
        throw TaskCanceledError();
    }
}

Subscription CancellationToken::Register(std::function<void()> action) const {
    if (IsCancellationRequested()) {
        action();
        return {};
    }
    return _state ? _state->onRequested.Subscribe(std::move(action)) : Subscription();
}

CancellationTokenSource::CancellationTokenSource() {
    _token._state = std::make_shared<CancellationToken::State>();
}

void CancellationTokenSource::Cancel() {
    // The flag is set before the actions run, so they see the token as cancelled; a second call
    // does nothing.
    if (!std::exchange(_token._state->requested, true)) {
        _token._state->onRequested.Invoke();
    }
}

} // namespace korvath
