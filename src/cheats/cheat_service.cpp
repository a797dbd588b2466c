/*
 * Changes the stored game state and saves it after each change. Gains go through the content
 * model, one at a time or as a batch. Losses are made by hand, through the skill factory and the
 * hero's own list of skills.
 */
#include "cheats/cheat_service.h"

#include "metagame/configuration/skill_configuration.h"
#include "metagame/core/content.h"
#include "metagame/entities/game.h"
#include "metagame/models/content_model.h"
#include "metagame/models/entity_factories.h"
#include "metagame/storage/game_state_storage.h"

#include <algorithm>

namespace korvath {

void CheatService::ApplyContent(const IContent& content) {
    _contentModel.ApplyContent(metagame::Game(_storage.Get()), content);
    _storage.Save();
}

void CheatService::ApplyContent(const std::vector<std::shared_ptr<IContent>>& contents) {
    _contentModel.ApplyContent(metagame::Game(_storage.Get()), contents);
    _storage.Save();
}

void CheatService::UnlockSkill(const SkillId& skillId) {
    ApplyContent(SkillContent(skillId, 1));
}

void CheatService::LockSkill(const SkillId& skillId) {
    auto& skills = SelectedCharacter().Skills;
    const auto owned = std::ranges::find(skills, skillId, &SkillState::Id);
    // A skill that is not owned is left alone, with no save.
    if (owned != skills.end()) {
        _skillFactory.Remove(skillId);
        skills.erase(owned);
        _storage.Save();
    }
}

void CheatService::UnlockAllSkills() {
    std::vector<std::shared_ptr<IContent>> skills;
    for (const SkillId& id :
         _skillConfiguration.GetAllSkills(_storage.Get().CharacterSet.SelectedCharacter)) {
        skills.push_back(std::make_shared<SkillContent>(id, 1));
    }
    // One call for the whole list, so the game is saved once.
    ApplyContent(skills);
}

void CheatService::LockAllSkills() {
    auto& skills = SelectedCharacter().Skills;
    for (const std::shared_ptr<SkillState>& skill : skills) {
        _skillFactory.Remove(skill->Id);
    }
    // Cleared only after the loop, which still reads the ids.
    skills.clear();
    _storage.Save();
}

CharacterState& CheatService::SelectedCharacter() const {
    const CharacterSetState& set = _storage.Get().CharacterSet;
    const auto selected =
        std::ranges::find(set.Characters, set.SelectedCharacter, &CharacterState::Id);
    if (selected == set.Characters.end()) {
        throw std::out_of_range("Sequence contains no matching element");
    }
    // The first dereference gives the shared pointer, the second the state itself, which callers
    // edit in place.
    return **selected;
}

} // namespace korvath
