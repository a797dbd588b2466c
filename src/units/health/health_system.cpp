/*
 * Reads and changes the health held in the unit's state, and tells the game about it through one
 * event shared by the units. Changes are not announced where they are made: a per-frame watch, set
 * up in Init, compares values and raises the event.
 */
#include "units/health/health_system.h"

#include "engine/core/engine.h"
#include "engine/reflection/describe.h"
#include "units/contracts/unit_animator.h"
#include "units/unit_state/unit_state.h"

namespace korvath {
namespace {

struct HealthAnnouncements {
    Event<float, IUnit&> changed;
};

} // namespace

const Event<float, IUnit&>& HealthSystem::onHealthChanged() {
    return Engine::Get<HealthAnnouncements>().changed;
}

float HealthSystem::CurrentHp() const {
    return static_cast<float>(ReactiveHealth().Value());
}

float HealthSystem::MaxHp() const {
    return static_cast<float>(Unit().State().HealthLimit().Value());
}

float HealthSystem::Normalize() const {
    return Unit().State().HealthNormalized();
}

const ReactiveProperty<int>& HealthSystem::ReactiveHealth() const {
    return Unit().State().Health();
}

void HealthSystem::Init(int maxHp) {
    Unit().State().InitHealthLimit(maxHp);
    // A frame callback of its own, because the watch goes on while the unit's object is inactive.
    _watch = Engine::Current().OnPhase(
        FramePhase::Tick, [this, &health = ReactiveHealth(), seen = maxHp]() mutable {
            // Compares with the value at the previous tick, so 100 to 80 to 60 within one frame
            // gives one announcement, and a loss healed back before the tick gives none.
            if (std::exchange(seen, health.Value()) != health.Value()) {
                AnnounceHealth();
            }
        });
}

int HealthSystem::Subtract(int damage) {
    const int before = ReactiveHealth().Value();
    // Capped at what is left: 30 damage on 20 health spends 20. The result is then read back from
    // the state.
    Unit().State().SpendHealth(std::min(damage, before));
    return before - ReactiveHealth().Value();
}

void HealthSystem::Receive(float amount) {
    Unit().State().ReceiveHealth(TruncateToInt(amount));
}

void HealthSystem::Receive(float amount, RestoreHealthMethod method) {
    Unit().Animator().ShowRestoreHealthEffect(method);
    Receive(amount);
}

void HealthSystem::OnStart() {
    AnnounceHealth();
}

void HealthSystem::AnnounceHealth() {
    Engine::Get<HealthAnnouncements>().changed.Invoke(Normalize(), Unit());
}

KORVATH_DESCRIBE(HealthSystem) {}

} // namespace korvath
