#pragma once

#include "engine/reactive/reactive_property.h"
#include "metagame/core/ids.h"

#include <memory>
#include <vector>

namespace korvath {

// Skill and character records are shared between the saved game, the factories and the entities.
// Level 0 means "not obtained".

struct SkillState {
    SkillId Id;
    ReactiveProperty<int> Level;
};

struct CharacterState {
    CharacterId Id;
    ReactiveProperty<int> Level;
    std::vector<std::shared_ptr<SkillState>> Skills;
    std::vector<std::shared_ptr<SkillState>> TemporarySkills;
};

struct CharacterSetState {
    CharacterId SelectedCharacter;
    CharacterId PreviousSelectedCharacter; ///< Comes back when a loan ends.
    std::vector<std::shared_ptr<CharacterState>> Characters;
    std::vector<std::shared_ptr<CharacterState>> TemporaryCharacters;
};

struct CharacterUnlockSequenceItemState {
    korvath::CharacterId CharacterId;
    int CampaignLevelRequired = 0; ///< Earlier levels pay no parts for this character.
    int CharacterPartsRequired = 0;
    int CharacterPartsLevelReward = 0;
    double BoostPercent = 0.0; ///< A fraction of the parts required: 0.25 adds a quarter.
};

struct CharacterUnlockSequenceState {
    std::string Id; ///< The configured sequence of which this is a copy.
    std::vector<CharacterUnlockSequenceItemState> Sequence;
};

struct CharacterUnlockState {
    CharacterUnlockSequenceState UnlockSequence;
};

struct PromoCharactersState {
    std::vector<std::pair<int, CharacterId>> ShowLog; ///< By campaign level, in the order shown.
};

} // namespace korvath
