#pragma once

#include "engine/core/engine.h"

namespace korvath {

/// Calls `listener` with what `read` returns: now, and then in each frame, after the updates, in
/// which that differs from what it last reported. Ends when the token or `owner` is destroyed.
template <class Read, class Listener>
Subscription WatchValue(const Tracked& owner, Read read, Listener listener) {
    auto last = read();
    listener(last);
    return Engine::Current().OnPhase(FramePhase::Tick,
                                     [=, identity = owner.TrackedIdentity()]() mutable {
                                         if (!identity.IsAlive()) {
                                             return;
                                         }
                                         if (auto current = read(); current != last) {
                                             last = std::move(current);
                                             listener(last);
                                         }
                                     });
}

} // namespace korvath
