/*
 * Gathers input events as they are sent and turns them into one steady picture for each frame. The
 * `Send` calls only add to `_queued`; the engine's Input phase runs `BeginFrame`, which moves that
 * batch to `_frame`, lets the interceptors strike events out of it, and applies the rest to the
 * held keys and the pointers. What a query such as `IsHeld` returns therefore stays the same until
 * the next `BeginFrame`.
 */
#include "engine/platform/input.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"

namespace korvath {

Input::Input()
    : _frameHook(Engine::Current().OnPhase(FramePhase::Input, [this] { BeginFrame(); })) {}

void Input::SendKey(Key key, bool down) {
    if (key != Key::None) {
        _queued.keys.push_back({key, down});
    }
}

void Input::SendPointer(const PointerEvent& event) {
    _queued.pointers.push_back(event);
}

void Input::ReleaseAll() {
    // The queue is emptied first, so a press still waiting in it never takes effect; the releases
    // queued below show at the next `BeginFrame`.
    _queued = {};
    for (std::size_t index = 0; index < KeyCount; ++index) {
        if (_held[index]) {
            SendKey(static_cast<Key>(index), false);
        }
    }
    for (const Pointer& pointer : _pointers) {
        SendPointer({pointer.id, PointerPhase::Cancel, pointer.position});
    }
}

void Input::BeginFrame() {
    // `_queued` must be empty before events are applied: `Apply` may put a key event back, and
    // that has to land in the next batch, not in the list being walked.
    _frame = std::exchange(_queued, {});
    if (interceptPointer) {
        std::erase_if(_frame.pointers, interceptPointer);
    }
    if (interceptKey) {
        std::erase_if(_frame.keys,
                      [this](KeyEvent event) { return interceptKey(event.key, event.down); });
    }
    _wentDown.reset();
    _wentUp.reset();
    _taken.reset();
    for (const KeyEvent& event : _frame.keys) {
        Apply(event);
    }
    for (const PointerEvent& event : _frame.pointers) {
        Apply(event);
    }
}

bool Input::TakePress(Key key) {
    const std::size_t index = Index(key);
    if (!_wentDown[index] || _taken[index]) {
        return false;
    }
    // Lasts until `BeginFrame` clears `_taken`; `WentDown` goes on returning true.
    _taken[index] = true;
    return true;
}

void Input::Apply(const KeyEvent& event) {
    const std::size_t index = Index(event.key);
    // A key changes once a frame; what else happened to it waits for the next.
    if (_wentDown[index] || _wentUp[index]) {
        // With down, up, down sent in one batch, the first frame takes the down, the second the up
        // and the third the last down.
        _queued.keys.push_back(event);
    } else if (_held[index] != event.down) {
        // Reached only on a change: a repeated down for a held key is dropped and makes no new
        // press.
        _held[index] = event.down;
        (event.down ? _wentDown : _wentUp)[index] = true;
    }
}

void Input::Apply(const PointerEvent& event) {
    if (event.id == MousePointerId) {
        _mousePosition = event.position;
    }
    const auto known = std::ranges::find(_pointers, event.id, &Pointer::id);
    if (known == _pointers.end()) {
        if (event.phase == PointerPhase::Down) {
            // Only a `Down` adds a pointer, so a mouse moved without its button changes
            // `_mousePosition` alone.
            _pointers.push_back({event.id, event.position, event.position});
        }
    } else if (event.phase == PointerPhase::Up || event.phase == PointerPhase::Cancel) {
        _pointers.erase(known);
    } else {
        known->position = event.position;
    }
}

} // namespace korvath
