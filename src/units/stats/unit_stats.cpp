/*
 * Builds a unit's starting stats and scales its outgoing damage by attack power. InitStats takes
 * the level's stats, sets maximum health and attack power on the unit, then layers zeros, preset
 * values and level values into the collections that StatsStorage serves. Level() needs InitStats
 * to have run, since it asks the provider stored there.
 */
#include "units/stats/unit_stats.h"

#include "engine/core/engine.h"
#include "engine/reflection/describe.h"
#include "units/factory/unit_preset.h"
#include "units/health/health_system.h"
#include "units/unit_state/unit_state.h"

#include <algorithm>
#include <strings.h>

namespace korvath {
namespace {

constexpr int DefaultHealth = 100;

struct CarriedAttackPower {
    float value = 0.0f;
};

// Registering each name at 0 makes it known, so StatsCollection::GetStat finds it and logs no
// error.
StatsCollection AtZero(std::initializer_list<std::string_view> names) {
    StatsCollection stats;
    for (const std::string_view name : names) {
        stats.AddStat({std::string(name), 0.0f});
    }
    return stats;
}

void Overwrite(StatsCollection& stats, const std::vector<Stat>& values) {
    for (const Stat& stat : values) {
        stats.AddStat(stat);
    }
}

// Unlike the other stat lookups, this one ignores case. A health of 149.8 becomes 149; without an
// entry the result is 100, even if the preset has a health stat.
int MaxHealthIn(const std::vector<Stat>& levelStats) {
    const auto health = std::ranges::find_if(levelStats, [](const Stat& stat) {
        return strcasecmp(stat.Name.c_str(), StatsUtility::BASE_HEALTH.data()) == 0;
    });
    return health != levelStats.end() ? TruncateToInt(health->Value) : DefaultHealth;
}

} // namespace

StatsCollection StatsUtility::GetUnitStats() {
    return AtZero({GROUND_HIT_DURATION, BASE_HEALTH, BASE_DAMAGE, BASE_DAMAGE_MULTIPLIER,
                   VAMPIRISM_CHANCE, VAMPIRISM_VALUE, CRIT_VALUE, CRIT_CHANCE,
                   ATTACK_POWER_HEALTH_BONUS_SCALER, ATTACK_POWER_COMBO_BONUS_SCALER,
                   AIR_LAUNCH_BONUS_ATTACK, KNOCK_OFF_THROW_SKILL, SCALE_SHOCKING_DURATION,
                   STUN_RESISTANCE_FACTOR, WEB_DISABLE_RESISTANCE_FACTOR});
}

float& StatsUtility::PlayerAttackPower() {
    return Engine::Get<CarriedAttackPower>().value;
}

StatsCollection StaticStatsUtility::GetUnitStats() {
    return AtZero({HIT_Z_RANGE, ATTACK_Z_RANGE, DEFENCE_DAMAGE_SCALE, KNOCK_DOWN_UP_FORCE,
                   KNOCK_DOWN_FORWARD_FORCE, DEFENCE_DURATION, DEATH_DELAY});
}

void UnitStatsStorage::InitStats(const UnitPreset& preset,
                                 std::unique_ptr<IUnitLevelStatsProvider> levelStats,
                                 UnitType unitType) {
    // Only the address is kept, so the preset must outlive its use through Preset().
    _preset = &preset;
    _unitLevelStatsProvider = std::move(levelStats);
    const std::vector<Stat> statsOfLevel = _unitLevelStatsProvider->GetStats();
    Unit().Health().Init(MaxHealthIn(statsOfLevel));
    Unit().State().InitAttackPower(unitType == UnitType::Enemy ? 0.0f
                                                               : StatsUtility::PlayerAttackPower());

    // Later layers win: a stat that starts at 0, is 20 in the preset and 35 in the level ends at
    // 35.
    StatsCollection dynamicStats = StatsUtility::GetUnitStats();
    Overwrite(dynamicStats, preset.stats.DynamicStats);
    Overwrite(dynamicStats, statsOfLevel);
    StatsCollection staticStats = StaticStatsUtility::GetUnitStats();
    Overwrite(staticStats, preset.stats.StaticStats);
    ResetStats(std::move(dynamicStats), std::move(staticStats));
}

// Attack power 50 is looked up as 0.5; if the entry found multiplies by 1.5, damage 10 becomes 15.
// With no entry the damage passes unchanged.
float FocusMultiplicationConfig::GetOutputDamage(const DamageObject& dmg, const IUnit& unit) const {
    const FocusMultiplication* entry =
        GetMultiplication(unit.State().AttackPower().Value() / 100.0f);
    return entry != nullptr ? dmg.data.damage * entry->Multiplication : dmg.data.damage;
}

const FocusMultiplication* FocusMultiplicationConfig::GetMultiplication(float focus) const {
    for (const FocusMultiplication& entry : FocusMultiplications) {
        // The two ends may be configured in either order.
        const auto [low, high] = std::minmax(entry.FocusBordes.x, entry.FocusBordes.y);
        // The lower end is excluded: with ranges 0 to 0.5 and 0.5 to 1, a focus of 0.5 takes the
        // first and a focus of 0 takes neither.
        if (low < focus && focus <= high) {
            return &entry;
        }
    }
    return nullptr;
}

KORVATH_DESCRIBE(UnitStatsStorage) {}

KORVATH_DESCRIBE(FocusMultiplication) {
    type.Field("FocusBordes", &Self::FocusBordes).Field("Multiplication", &Self::Multiplication);
}

KORVATH_DESCRIBE(FocusMultiplicationConfig) {
    type.Field("FocusMultiplications", &Self::FocusMultiplications);
}

} // namespace korvath
