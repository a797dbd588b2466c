/*
 * Turns calls from the fight into events: each On method of ComboMeterInfoProvider invokes the
 * matching event, and listeners subscribe through the const getters. ComboMeterReporter forwards
 * only hits and damage to it, so the end of a level has to be reported on the provider itself.
 */
#pragma once

#include "combat/contracts/combat_signals.h"
#include "engine/core/event.h"

namespace korvath {

/// Carries what the combo meter counts from combat to the battle screen.
class IComboMeterInfoProvider : public virtual Tracked {
public:
    virtual const Event<>& EnemyHit() const = 0;
    virtual const Event<>& PlayerDamageReceived() const = 0;
    virtual const Event<>& LevelComplete() const = 0;
    virtual void OnEnemyHit() = 0;
    virtual void OnPlayerDamageReceived() = 0;
    virtual void OnLevelComplete() = 0;
};

// Keeps no count; adding up is left to the subscribers.
class ComboMeterInfoProvider : public IComboMeterInfoProvider {
public:
    const Event<>& EnemyHit() const override { return _enemyHit; }
    const Event<>& PlayerDamageReceived() const override { return _playerDamageReceived; }
    const Event<>& LevelComplete() const override { return _levelComplete; }
    void OnEnemyHit() override { _enemyHit.Invoke(); }
    void OnPlayerDamageReceived() override { _playerDamageReceived.Invoke(); }
    void OnLevelComplete() override { _levelComplete.Invoke(); }

private:
    Event<> _enemyHit;
    Event<> _playerDamageReceived;
    Event<> _levelComplete;
};

/// The combo meter as the damage handlers see it.
class ComboMeterReporter final : public IComboMeterReporter {
public:
    explicit ComboMeterReporter(IComboMeterInfoProvider& meter) : _meter(meter) {}

    void EnemyHit() override { _meter.OnEnemyHit(); }
    void PlayerDamaged() override { _meter.OnPlayerDamageReceived(); }

private:
    // Held by reference and not owned, so the meter must outlive this reporter.
    IComboMeterInfoProvider& _meter;
};

} // namespace korvath
