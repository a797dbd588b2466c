#pragma once

#include "combat/damage/damage_handler.h"
#include "combat/damage/damage_sender.h"
#include "metagame/core/ids.h"
#include "units/factory/unit_factory.h"

namespace korvath {

class IAttackPowerConfiguration;
class IUnitLevelStatsProvider;
class IUnitReactionsFactory;

/// What the player's progress, and the campaign's, make of a unit kind.
class IUnitProgress {
public:
    struct ObtainedSkill {
        SkillId id;
        int level = 0;
    };

    virtual ~IUnitProgress() = default;
    virtual std::unique_ptr<IUnitLevelStatsProvider> CreateLevelStats(const UnitId& id,
                                                                      UnitType team) = 0;
    virtual std::vector<ObtainedSkill> ObtainedSkills(const CharacterId& hero) = 0;
    virtual const Skin& SkinOf(const CharacterId& hero) = 0;
};

/// Builds each unit in a scope of its own, which ends with the unit.
class UnitFactory final : public IUnitFactory {
public:
    UnitFactory(Container& container, IConfigProviderService& configProviderService,
                IUnitProgress& progress, IUnitReactionsFactory& reactionsFactory,
                const IAttackPowerConfiguration& attackPowerConfiguration);

    const Event<IUnit&>& OnSpawnUnit() const override { return _onSpawnUnit; }
    Handle<IUnit> Player() const override { return _player; }
    Handle<IUnit> CreateUnit(const UnitPreset& preset, Vec3 pos, bool isBot) override;
    void InitUnitSkillsManagers(const UnitPreset& preset, IUnit& unit) override;
    void InitUnitStats(const UnitPreset& preset, IUnit& unit) override;

private:
    IUnit& Instantiate(const UnitPreset& preset, UnitType team);

    Container& _container;
    IConfigProviderService& _configProviderService;
    IUnitProgress& _progress;
    IUnitReactionsFactory& _reactionsFactory;
    const IAttackPowerConfiguration& _attackPowerConfiguration;
    DamageHandlerFactory _damageHandlerFactory;
    DamageSendersFactory _damageSendersFactory;
    Event<IUnit&> _onSpawnUnit;
    Handle<IUnit> _player;
    int _unitIndex = 1;
};

namespace UnitPresetUtility {
/// The preset's model, holding its weapons, with no unit behind it.
Handle<SceneObject> Spawn(const UnitPreset& preset);
} // namespace UnitPresetUtility

} // namespace korvath
