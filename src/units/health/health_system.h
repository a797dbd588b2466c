#pragma once

#include "engine/core/event.h"
#include "engine/reactive/reactive_property.h"
#include "units/unit.h"

namespace korvath {

enum class RestoreHealthMethod;

/// Changes a unit's health, and announces the changes to the whole game.
class HealthSystem final : public UnitComponent {
public:
    /// Any unit's share of its health: when it first appears, then once in each frame that changed
    /// it.
    static const Event<float, IUnit&>& onHealthChanged();

    float CurrentHp() const;
    float MaxHp() const;
    float Normalize() const;
    const ReactiveProperty<int>& ReactiveHealth() const;

    void Init(int maxHp);
    /// Returns the health really lost.
    int Subtract(int damage);
    /// The fraction is dropped.
    void Receive(float amount);
    /// Also shows the effect that goes with `method`.
    void Receive(float amount, RestoreHealthMethod method);

private:
    void OnStart() override;
    void AnnounceHealth();

    Subscription _watch;
};

} // namespace korvath
