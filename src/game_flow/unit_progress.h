/*
 * Joins the units to the saved game and the campaign without either knowing the other.
 * UnitProgress is the entry point; for each unit it hands out a provider of level and stats behind
 * a common interface, so the receiver need not ask whether it has an enemy or a hero. The
 * providers are owned by whoever receives them.
 */
#pragma once

#include "metagame/entities/character.h"
#include "skills/factory/unit_factory.h"
#include "units/stats/unit_stats.h"

namespace korvath {

class ICharacterProvider;
class ICharacterSkinSetConfig;
class ICurrentLevelService;
class IDefaultCharacterSkinSetConfiguration;
class IEnemyConfiguration;
class ISkillService;

/// An enemy kind's level and stats at whichever campaign level is current when they are asked for.
class EnemyUnitLevelStatsProvider final : public IUnitLevelStatsProvider {
public:
    // The id is the provider's own, but the two services are borrowed and must outlive it.
    EnemyUnitLevelStatsProvider(UnitId enemyId, const IEnemyConfiguration& enemyConfiguration,
                                const ICurrentLevelService& currentLevelService)
        : _enemyId(std::move(enemyId)), _enemyConfiguration(enemyConfiguration),
          _currentLevelService(currentLevelService) {}

    // Neither answer is stored. If the campaign goes from level 3 to 4 while the provider lives,
    // the next call asks the configuration about level 4.
    int GetLevel() const override;
    std::vector<Stat> GetStats() const override;

private:
    UnitId _enemyId;
    const IEnemyConfiguration& _enemyConfiguration;
    const ICurrentLevelService& _currentLevelService;
};

// The hero's counterpart: level and stats come from the character itself, and the campaign level
// plays no part.
class PlayerUnitLevelStatsProvider final : public IUnitLevelStatsProvider {
public:
    explicit PlayerUnitLevelStatsProvider(Character character) : _character(std::move(character)) {}

    int GetLevel() const override { return _character.Level().Value(); }
    std::vector<Stat> GetStats() const override { return _character.Stats(); }

private:
    // Held by value, so the provider does not depend on the lifetime of the object it was made
    // from.
    Character _character;
};

/// Answers the unit factory from the saved game and the campaign.
class UnitProgress final : public IUnitProgress {
public:
    UnitProgress(ICharacterProvider& characters, ISkillService& skills,
                 IEnemyConfiguration& enemies, Lazy<ICurrentLevelService> currentLevel,
                 IDefaultCharacterSkinSetConfiguration& defaultSkins,
                 const ICharacterSkinSetConfig& skins)
        : _characters(characters), _skills(skills), _enemies(enemies), _currentLevel(currentLevel),
          _defaultSkins(defaultSkins), _skins(skins) {}

    // Gives the caller a new provider at each call. An enemy's provider refers to services that
    // this object also borrows, not to this object.
    std::unique_ptr<IUnitLevelStatsProvider> CreateLevelStats(const UnitId& id,
                                                              UnitType team) override;
    // The list is built afresh for each call, so the caller may keep or change it.
    std::vector<ObtainedSkill> ObtainedSkills(const CharacterId& hero) override;
    // Returns a reference into the skin configuration, which must therefore outlive its use.
    const Skin& SkinOf(const CharacterId& hero) override;

private:
    ICharacterProvider& _characters;
    ISkillService& _skills;
    IEnemyConfiguration& _enemies;
    // Dereferenced only when an enemy's provider is made, so neither constructing this object nor
    // asking about a hero needs the level service through it.
    Lazy<ICurrentLevelService> _currentLevel;
    IDefaultCharacterSkinSetConfiguration& _defaultSkins;
    const ICharacterSkinSetConfig& _skins;
};

} // namespace korvath
