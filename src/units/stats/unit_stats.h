#pragma once

#include "units/contracts/damage_object.h"
#include "units/stats/stats_collection.h"
#include "units/unit.h"

namespace korvath {

/// The stats that levels and passive skills can change.
namespace StatsUtility {

inline constexpr std::string_view GROUND_HIT_DURATION = "groundHitDuration";
inline constexpr std::string_view BASE_HEALTH = "baseHealth";
inline constexpr std::string_view BASE_DAMAGE = "baseDamage";
inline constexpr std::string_view BASE_DAMAGE_MULTIPLIER = "baseDamageMultiplier";
inline constexpr std::string_view VAMPIRISM_CHANCE = "vampirismChance";
inline constexpr std::string_view VAMPIRISM_VALUE = "vampirismValue";
inline constexpr std::string_view CRIT_VALUE = "critValue";
inline constexpr std::string_view CRIT_CHANCE = "critChance";
inline constexpr std::string_view ATTACK_POWER_HEALTH_BONUS_SCALER = "attackPowerBonusScaler";
inline constexpr std::string_view ATTACK_POWER_COMBO_BONUS_SCALER = "attackPowerComboBonusScaler";
inline constexpr std::string_view AIR_LAUNCH_BONUS_ATTACK = "airLaunchBonusAttack";
inline constexpr std::string_view KNOCK_OFF_THROW_SKILL = "knockOffOnThrowSkill";
inline constexpr std::string_view SCALE_SHOCKING_DURATION = "SCALE_SHOCKING_DURATION";
inline constexpr std::string_view STUN_RESISTANCE_FACTOR = "STUN_RESISTANCE_FACTOR";
inline constexpr std::string_view WEB_DISABLE_RESISTANCE_FACTOR = "WEB_DISABLE_RESISTANCE_FACTOR";

/// All of the above, at 0.
StatsCollection GetUnitStats();
/// Carries the hero's attack power over to its next unit.
float& PlayerAttackPower();

} // namespace StatsUtility

/// The stats that come from the preset alone.
namespace StaticStatsUtility {

inline constexpr std::string_view HIT_Z_RANGE = "hitZRange";
inline constexpr std::string_view ATTACK_Z_RANGE = "attackZRange";
inline constexpr std::string_view DEFENCE_DAMAGE_SCALE = "defDamageDecrease";
inline constexpr std::string_view KNOCK_DOWN_UP_FORCE = "knockdownUpForce";
inline constexpr std::string_view KNOCK_DOWN_FORWARD_FORCE = "knockdownForwardForce";
inline constexpr std::string_view DEFENCE_DURATION = "hitDefenceDuration";
inline constexpr std::string_view DEATH_DELAY = "deathDelay";

StatsCollection GetUnitStats();

} // namespace StaticStatsUtility

/// The level of a hero or an enemy, and the stats that go with it.
class IUnitLevelStatsProvider : public virtual Tracked {
public:
    virtual int GetLevel() const = 0;
    virtual std::vector<Stat> GetStats() const = 0;
};

struct LastHitData {
    bool happened = false; ///< False until the unit is first hit.
    DamageObject damage;
    int deathId = 0;
    float time = 0.0f; ///< Game seconds.
};

struct LastAttack {
    UnitList targets;
};

class IUnitStats : public virtual Tracked, public virtual IStatsStorage {
public:
    /// Null until InitStats.
    virtual const UnitPreset* Preset() const = 0;
    virtual IStats& DynamicStats() = 0;
    virtual IStats& StaticStats() = 0;
    /// Sets health and attack power too, and drops every decorator. A level stat overrides the
    /// preset's.
    virtual void InitStats(const UnitPreset& preset,
                           std::unique_ptr<IUnitLevelStatsProvider> levelStats,
                           UnitType unitType) = 0;

    /// The latest hit that the unit took, and the latest attack that it sent.
    LastHitData LastHit;
    korvath::LastAttack LastAttack;
};

class UnitStatsStorage final : public UnitComponent, public IUnitStats, public StatsStorage {
public:
    const UnitPreset* Preset() const override { return _preset; }
    IStats& DynamicStats() override { return _changeableStats; }
    IStats& StaticStats() override { return _staticStats; }
    void InitStats(const UnitPreset& preset, std::unique_ptr<IUnitLevelStatsProvider> levelStats,
                   UnitType unitType) override;
    int Level() const { return _unitLevelStatsProvider->GetLevel(); }

private:
    const UnitPreset* _preset = nullptr;
    std::unique_ptr<IUnitLevelStatsProvider> _unitLevelStatsProvider;
};

struct FocusMultiplication {
    Vec2 FocusBordes; ///< A range of attack power / 100: above the lower end, up to the higher.
    float Multiplication = 1.1f;
};

/// Makes an attacker with more attack power hit harder.
struct FocusMultiplicationConfig {
    std::vector<FocusMultiplication> FocusMultiplications;

    float GetOutputDamage(const DamageObject& dmg, const IUnit& unit) const;
    /// The first whose range holds `focus`, or null.
    const FocusMultiplication* GetMultiplication(float focus) const;
};

} // namespace korvath
