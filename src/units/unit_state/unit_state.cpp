/*
 * Keeps a unit's health and attack power within their bounds. The Init methods set starting values
 * as given, while the Receive and Spend methods clamp each later change. Both attack power paths
 * end in ChangeAttackPower, which also publishes the hero's value through StatsUtility. Level and
 * the ultimate's threshold are asked of their providers at each call.
 */
#include "units/unit_state/unit_state.h"

#include "units/contracts/combat_manager.h"
#include "units/factory/unit_settings.h"
#include "units/stats/unit_stats.h"

#include <algorithm>

namespace korvath {

UnitState::UnitState(const IUnitSettings& settings,
                     const IUnitLevelStatsProvider& unitLevelStatsProvider,
                     const IAttackPowerConfiguration& attackPowerConfiguration)
    : _unitLevelStatsProvider(unitLevelStatsProvider),
      _attackPowerConfiguration(attackPowerConfiguration),
      _attributes(settings.CalculatedConditions()) {}

int UnitState::AttackPowerForUltimate() const {
    return _attackPowerConfiguration.AttackPowerForUltimate();
}

// Both casts matter: 30 of 120 gives 0.25, where int division would give 0. InitHealthLimit must
// have set a non-zero limit before.
float UnitState::HealthNormalized() const {
    return static_cast<float>(_health.Value()) / static_cast<float>(_healthLimit.Value());
}

int UnitState::Level() const {
    return _unitLevelStatsProvider.GetLevel();
}

void UnitState::InitHealthLimit(int maxHp) {
    _health.SetValue(maxHp);
    _healthLimit.SetValue(maxHp);
}

void UnitState::InitAttackPower(float power) {
    _attackPower.SetValue(power);
}

// Capped at the limit: at 90 of 100, receiving 30 gives 100.
void UnitState::ReceiveHealth(int health) {
    // Summed in double, where no pair of ints overflows.
    _health.SetValue(std::min(TruncateToInt(static_cast<double>(_health.Value()) + health),
                              _healthLimit.Value()));
}

// Stops at zero: with 10 left, spending 25 gives 0.
void UnitState::SpendHealth(int health) {
    _health.SetValue(std::max(TruncateToInt(static_cast<double>(_health.Value()) - health), 0));
}

void UnitState::ReceiveAttackPower(float attackPower) {
    ChangeAttackPower(
        std::min(_attackPower.Value() + attackPower, static_cast<float>(AttackPowerForUltimate())));
}

void UnitState::SpendAttackPower(float attackPower) {
    ChangeAttackPower(std::max(_attackPower.Value() - attackPower, 0.0f));
}

void UnitState::ChangeAttackPower(float power) {
    _attackPower.SetValue(power);
    // An enemy that hurts another enemy earns power too, and must not replace the hero's.
    if (!_attributes.Has(attr::IsBot)) {
        StatsUtility::PlayerAttackPower() = _attackPower.Value();
    }
}

} // namespace korvath
