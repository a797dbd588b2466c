/*
 * Finds the next character to unlock by walking the sequence in order and skipping the ids that
 * were owned at construction. The other answers start from that character, so they move on
 * together only when a new object is made with more owned ids. CampaignProgress adds the parts
 * from GetCampaignReward to a level's reward.
 */
#include "metagame/entities/character_unlock.h"

#include "engine/core/math.h"
#include "metagame/core/lookup.h"

namespace korvath {

std::vector<CharacterId> CharacterUnlock::OwnedIds(const CharacterSetState& characterSet) {
    std::vector<CharacterId> ids;
    for (const std::shared_ptr<CharacterState>& character : characterSet.Characters) {
        ids.push_back(character->Id);
    }
    return ids;
}

CharacterId CharacterUnlock::NextCharacter() const {
    for (const CharacterUnlockSequenceItemState& item : _state->UnlockSequence.Sequence) {
        if (!Contains(_ownedIds, item.CharacterId)) {
            return item.CharacterId;
        }
    }
    // The empty id marks a finished sequence, and NextItem tests for it before it searches.
    return {};
}

const CharacterUnlockSequenceItemState* CharacterUnlock::NextItem() const {
    const CharacterId next = NextCharacter();
    return next.IsEmpty() ? nullptr
                          : FindSingle(_state->UnlockSequence.Sequence,
                                       &CharacterUnlockSequenceItemState::CharacterId, next);
}

double CharacterUnlock::BoostPercent() const {
    const CharacterUnlockSequenceItemState* item = NextItem();
    return item ? item->BoostPercent : 0.0;
}

int CharacterUnlock::GetCampaignLevelRequired() const {
    const CharacterUnlockSequenceItemState* item = NextItem();
    return item ? item->CampaignLevelRequired : -1;
}

std::optional<CharacterParts> CharacterUnlock::GetCharacterPartsRequired() const {
    if (const CharacterUnlockSequenceItemState* item = NextItem()) {
        return CharacterParts(item->CharacterId, item->CharacterPartsRequired);
    }
    return std::nullopt;
}

std::optional<CharacterParts> CharacterUnlock::GetCampaignReward(int campaignLevel,
                                                                 float multiplier) const {
    const CharacterId next = NextCharacter();
    if (next.IsEmpty()) {
        return std::nullopt;
    }
    for (const CharacterUnlockSequenceItemState& item : _state->UnlockSequence.Sequence) {
        if (item.CharacterId == next && item.CampaignLevelRequired <= campaignLevel) {
            // Halves go to the even number: 3 parts at a multiplier of 1.5 make 4.5 and pay 4,
            // while 5 parts make 7.5 and pay 8.
            return CharacterParts(
                next, RoundHalfEvenToInt(static_cast<float>(item.CharacterPartsLevelReward) *
                                         multiplier));
        }
    }
    // Zero parts still name the character, which tells a level that is too early from a finished
    // sequence. If level 5 is required, level 4 ends here.
    return CharacterParts(next, 0);
}

} // namespace korvath
