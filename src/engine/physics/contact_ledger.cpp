/*
 * Compares the touches of one physics step with those of the step before, key by key, and tells
 * the objects on both sides what ended and what began; a touch found in both sets is not reported.
 */
#include "engine/physics/contact_ledger.h"

#include "engine/physics/collider.h"
#include "engine/physics/contact_listeners.h"
#include "engine/physics/notify_listeners.h"

namespace korvath {

// The smaller serial goes first, so serials 7 and 3 give {3, 7} in either order of the arguments.
ContactLedger::Key ContactLedger::KeyOf(const Collider& first, const Collider& second) {
    return {std::min(first.Serial(), second.Serial()), std::max(first.Serial(), second.Serial())};
}

void ContactLedger::Replace(Touches touches) {
    // The new set is in place before a listener runs, so `Current()` already shows it during the
    // callbacks.
    const Touches before = std::exchange(_touches, std::move(touches));
    for (const auto& [key, touch] : before) {
        if (!_touches.contains(key)) {
            Report(touch.first, touch.second, touch.point, touch.normal, false);
            Report(touch.second, touch.first, touch.point, -touch.normal, false);
        }
    }
    for (const auto& [key, touch] : _touches) {
        // An earlier listener may have switched a collider off, as a spent bullet does.
        const bool stillHolds =
            touch.first && touch.second && KeyOf(*touch.first, *touch.second) == key;
        if (stillHolds && !before.contains(key)) {
            Report(touch.first, touch.second, touch.point, touch.normal, true);
            Report(touch.second, touch.first, touch.point, -touch.normal, true);
        }
    }
}

void ContactLedger::Report(Handle<Collider> own, Handle<Collider> other, Vec3 point, Vec3 normal,
                           bool hasBegun) const {
    // With either handle empty, one side has no object to tell and the other no collider to name,
    // so both stay silent.
    if (!own || !other) {
        return;
    }
    if (_kind == Kind::Trigger) {
        NotifyListeners<ITriggerListener>(own->Object(), [&](ITriggerListener& listener) {
            hasBegun ? listener.OnTriggerEnter(*other) : listener.OnTriggerExit(*other);
        });
        return;
    }
    const Collision collision{*other, point, normal};
    NotifyListeners<ICollisionListener>(own->Object(), [&](ICollisionListener& listener) {
        hasBegun ? listener.OnCollisionEnter(collision) : listener.OnCollisionExit(collision);
    });
}

} // namespace korvath
