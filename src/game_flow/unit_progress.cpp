/*
 * Looks up what a unit needs to know of the player's progress: level and stats, obtained skills
 * and skin. Enemies are answered by campaign level and the hero by his character, and
 * CreateLevelStats chooses between the two by team.
 */
#include "game_flow/unit_progress.h"

#include "levels/generation/level.h"
#include "metagame/configuration/character_configuration.h"
#include "metagame/configuration/enemy_configuration.h"
#include "metagame/services/character_service.h"
#include "metagame/services/skill_service.h"
#include "units/factory/character_skin_set.h"

namespace korvath {

int EnemyUnitLevelStatsProvider::GetLevel() const {
    // The level number is read at each call, so an answer can change as the campaign advances.
    return _enemyConfiguration.GetLevel(_enemyId, _currentLevelService.LevelNumber());
}

std::vector<Stat> EnemyUnitLevelStatsProvider::GetStats() const {
    return _enemyConfiguration.GetStats(_enemyId, _currentLevelService.LevelNumber());
}

std::unique_ptr<IUnitLevelStatsProvider> UnitProgress::CreateLevelStats(const UnitId& id,
                                                                        UnitType team) {
    if (team == UnitType::Enemy) {
        return std::make_unique<EnemyUnitLevelStatsProvider>(id, _enemies, *_currentLevel);
    }
    // Any team but Enemy comes here, so its unit id must be one that converts to a character's.
    return std::make_unique<PlayerUnitLevelStatsProvider>(_characters.Get(ToCharacterId(id)));
}

std::vector<IUnitProgress::ObtainedSkill> UnitProgress::ObtainedSkills(const CharacterId& hero) {
    std::vector<ObtainedSkill> obtained;
    for (const Skill& skill : _skills.GetObtainedSkills(hero)) {
        // Only the id and the plain level number are passed on, which keeps the skill entities out
        // of the unit code.
        obtained.push_back({skill.Id(), skill.Level().Value()});
    }
    return obtained;
}

const Skin& UnitProgress::SkinOf(const CharacterId& hero) {
    // Goes by the character's default skin, in two steps: from the hero to the skin's key, and
    // from that to its configuration.
    return _skins.GetCharacterSkinConfig(_defaultSkins.GetDefaultCharacterSkin(hero)).Skin;
}

} // namespace korvath
