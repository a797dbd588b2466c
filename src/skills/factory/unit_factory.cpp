/*
 * Turns a preset into a finished unit, either a hero or a bot. CreateUnit first instantiates the
 * body in a container scope of its own and sets its team, on which later steps depend: stats, then
 * skills and damage chains, then place, skin and styles. Only after that is the unit initialized
 * and announced to the listeners. The preset's skills go to both kinds, while bought skills and
 * the skin from the progress are for heroes alone. Spawn is separate and makes just the figure
 * with its weapons.
 */
#include "skills/factory/unit_factory.h"

#include "combat/counter_reactions/counter_reactions.h"
#include "combat/reactions/unit_reaction_manager.h"
#include "combat/weapons/weapon_preset.h"
#include "engine/content/object_template.h"
#include "skills/active_skills_manager.h"
#include "skills/passive/passive_skills_manager.h"
#include "skills/passive/unit_stages_skill.h"
#include "skills/skill_catalogue.h"
#include "skills/skill_task_managers.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/unit_brain.h"
#include "units/factory/unit_preset.h"
#include "units/factory/unit_settings.h"
#include "units/stats/unit_stats.h"
#include "units/unit_state/unit_state.h"
#include "utility/configuration/config_provider_service.h"

#include <fmt/format.h>

namespace korvath {
namespace {

/// The preset's own skills, then those that the player has bought for a hero.
SkillsStorage GatherSkills(const UnitPreset& preset, const SkillsDecoderConfiguration* decoder,
                           IUnitProgress& progress) {
    // Passive skills are copied whole, but active ones come in containers, of which just the model
    // is taken here; the task managers later get the containers themselves.
    SkillsStorage skills{{}, preset.skills.passiveSkills};
    for (const ActiveSkillContainer& entry : preset.skills.activeSkills) {
        skills.activeSkills.push_back(entry.skillModel);
    }
    // Null for an enemy, and for a hero without a decoder; then the preset's skills are all there
    // is.
    if (decoder != nullptr) {
        for (const auto& [id, level] : progress.ObtainedSkills(ToCharacterId(preset.Id()))) {
            std::ranges::copy(decoder->GetActiveSkills(id, level),
                              std::back_inserter(skills.activeSkills));
            std::ranges::copy(decoder->GetPassiveSkills(id, level),
                              std::back_inserter(skills.passiveSkills));
        }
    }
    return skills;
}

} // namespace

UnitFactory::UnitFactory(Container& container, IConfigProviderService& configProviderService,
                         IUnitProgress& progress, IUnitReactionsFactory& reactionsFactory,
                         const IAttackPowerConfiguration& attackPowerConfiguration)
    : _container(container), _configProviderService(configProviderService), _progress(progress),
      _reactionsFactory(reactionsFactory), _attackPowerConfiguration(attackPowerConfiguration),
      _damageHandlerFactory(container, configProviderService),
      _damageSendersFactory(container, configProviderService) {}

Handle<IUnit> UnitFactory::CreateUnit(const UnitPreset& preset, Vec3 pos, bool isBot) {
    IUnit& unit = Instantiate(preset, isBot ? UnitType::Enemy : UnitType::Player);
    if (isBot) {
        // The counter goes up for bots alone: at 4, a skin named Guard gives Enemy(4)_Guard, and
        // the next bot gets 5.
        unit.Transform().SetName(
            fmt::format("Enemy({0})_{1}", _unitIndex++, preset.skin.skin->Name()));
        if (const auto brain = unit.Transform().Get<IUnitBrain>(); brain && preset.behaviour) {
            brain->SetBehaviour(*preset.behaviour);
        }
    }
    InitUnitStats(preset, unit);
    InitUnitSkillsManagers(preset, unit);
    unit.Transform().SetPosition(pos);
    unit.SetSkin(_container, isBot ? preset.skin : _progress.SkinOf(ToCharacterId(preset.Id())));
    unit.Animator().SetStyles(preset.idleStyle, preset.idleSpecial, preset.moveStyle, true);
    // Set before Initialize and the spawn event, so that whatever they run can already find the
    // new hero here.
    if (!isBot) {
        _player = unit;
    }
    unit.Initialize(preset);
    _onSpawnUnit.Invoke(unit);
    return unit;
}

void UnitFactory::InitUnitSkillsManagers(const UnitPreset& preset, IUnit& unit) {
    const UnitSkillsDecoder* heroSkills = nullptr;
    if (unit.Team() == UnitType::Player) {
        heroSkills = &_configProviderService.Require<UnitsSkillsDictionary>().GetDecoder(preset);
    }
    const SkillsStorage skills = GatherSkills(
        preset, heroSkills != nullptr ? heroSkills->decoder.Get() : nullptr, _progress);

    auto reactions = std::make_unique<UnitReactionManager>(_reactionsFactory, unit);
    auto activeSkills = std::make_unique<ActiveSkillsManager>(unit, _container);
    for (const AssetRef<ActiveSkillModel>& model : skills.activeSkills) {
        // A model that is both in the preset and among the bought skills gives one skill, since
        // Add finds it by name and enables it again.
        activeSkills->Add(model.Get());
    }
    auto passiveSkills = std::make_unique<PassiveSkillsManager>(unit, _container);
    for (const AssetRef<PassiveSkillModel>& model : skills.passiveSkills) {
        passiveSkills->Add(model.Get());
    }
    // This model is made here rather than taken from the preset's assets, so the manager is given
    // ownership of it.
    auto stages = std::make_unique<UnitStagesModel>();
    stages->stages = preset.stages;
    passiveSkills->AddOwned(std::move(stages));
    auto counterReactions = std::make_unique<CounterReactionsManager>(unit);
    counterReactions->AddAll(preset.skills.counterReactions);

    Owned<ISkillTaskManager> tasks;
    if (heroSkills != nullptr) {
        // The task manager gets the skills manager by reference. Moving the unique_ptr into Build
        // below changes the owner and not the address, so that reference stays good.
        tasks = std::make_unique<PlayerSkillTaskManager>(
            unit, *activeSkills, preset.skills.activeSkills, *heroSkills->activeSkillsSequence,
            _attackPowerConfiguration);
    } else {
        tasks = std::make_unique<EnemySkillTaskManager>(unit, *activeSkills,
                                                        preset.skills.activeSkills);
    }

    ICombatManager& combat = unit.CombatManager();
    combat.SetDamageHandler(_damageHandlerFactory.CreateChain(unit));
    combat.SetDamageSender(_damageSendersFactory.CreateChain(unit));
    combat.Build(std::move(reactions), std::move(activeSkills), std::move(passiveSkills),
                 std::move(counterReactions), std::move(tasks));
}

void UnitFactory::InitUnitStats(const UnitPreset& preset, IUnit& unit) {
    // Reads the team that Instantiate has set, so it cannot run before it.
    unit.Stats().InitStats(preset, _progress.CreateLevelStats(preset.Id(), unit.Team()),
                           unit.Team());
}

IUnit& UnitFactory::Instantiate(const UnitPreset& preset, UnitType team) {
    std::unique_ptr<Container> scope = _container.CreateChild();
    // The bindings have to be in the scope before the body is instantiated with it as its
    // container.
    scope->BindInstance<IUnitSettings>(_configProviderService.Require<UnitSettings>());
    scope->BindInstance<IUnitLevelStatsProvider>(_progress.CreateLevelStats(preset.Id(), team));
    scope->Bind<IUnitState, UnitState>();
    scope->Bind<IUnitEventBus, UnitEventBus>();

    const auto& templates = _configProviderService.Require<UnitPrefabsSettings>();
    const TemplateRef& body = team == UnitType::Enemy ? templates.enemy : templates.player;
    IUnit& unit = *body->Instantiate<IUnit>({.container = scope.get(), .active = false});
    // Instantiate got a plain pointer to the scope. Without this handover the scope would be
    // destroyed at the end of the function while the unit lives on.
    Container::TieTo(unit.Transform(), std::move(scope));
    unit.SetTeam(team);
    return unit;
}

Handle<SceneObject> UnitPresetUtility::Spawn(const UnitPreset& preset) {
    const Handle<IUnitAnimator> look = preset.skin.skin->Instantiate<IUnitAnimator>();
    // A negative index leaves the skin as it was instantiated; 0 already selects one.
    if (preset.skin.skinIndex >= 0) {
        look->SelectSkin(preset.skin.skinIndex);
    }
    for (const AssetRef<WeaponPreset>& weapon : preset.weapons) {
        weapon->CreateInHand(*look, look->SkinTransform().LocalScale().y);
    }
    return look->SkinTransform();
}

} // namespace korvath
