#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <cstdint>
#include <map>

namespace korvath {

class Collider;

/// Two colliders that touch.
struct Touch {
    Handle<Collider> first;
    Handle<Collider> second;
    Vec3 point{0.0f};
    Vec3 normal{0.0f}; ///< Points out of `second`.
};

/// Remembers who touches whom, and tells listeners what changed from one physics step to the next.
class ContactLedger {
public:
    enum class Kind { Trigger, Collision };
    /// The two serials, so a collider that was disabled and enabled again touches anew.
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    using Touches = std::map<Key, Touch>;

    explicit ContactLedger(Kind kind) : _kind(kind) {}

    static Key KeyOf(const Collider& first, const Collider& second);

    const Touches& Current() const { return _touches; }
    /// Reports the touches that have ended and then those that have begun.
    void Replace(Touches touches);

private:
    void Report(Handle<Collider> own, Handle<Collider> other, Vec3 point, Vec3 normal,
                bool hasBegun) const;

    Kind _kind;
    Touches _touches;
};

} // namespace korvath
