#pragma once

#include "metagame/core/resources.h"
#include "metagame/state/character_state.h"

#include <optional>

namespace korvath {

/// Which character the player is collecting parts for, and on what terms. It goes by the characters
/// that were owned when it was made.
class CharacterUnlock {
public:
    CharacterUnlock(const CharacterUnlockState& state, std::vector<CharacterId> currentCharacterIds)
        : _state(&state), _ownedIds(std::move(currentCharacterIds)) {}

    /// Lent characters are not among them.
    static std::vector<CharacterId> OwnedIds(const CharacterSetState& characterSet);

    const std::string& UnlockSequenceId() const { return _state->UnlockSequence.Id; }
    /// The first of the sequence that is not owned; empty when all are.
    CharacterId NextCharacter() const;
    bool HasNextCharacter() const { return !NextCharacter().IsEmpty(); }

    // With no next character these give 0, -1 and nothing.
    double BoostPercent() const;
    int GetCampaignLevelRequired() const;
    std::optional<CharacterParts> GetCharacterPartsRequired() const;
    /// What winning that level pays: 0 parts before the level that the character requires.
    std::optional<CharacterParts> GetCampaignReward(int campaignLevel, float multiplier) const;

private:
    const CharacterUnlockSequenceItemState* NextItem() const;

    const CharacterUnlockState* _state;
    std::vector<CharacterId> _ownedIds;
};

} // namespace korvath
