#pragma once

#include "metagame/core/ids.h"

namespace korvath {

// The signals that the metagame sends. Listen to them on the game's SignalBus.

struct CharacterSignal {
    korvath::CharacterId CharacterId;
    int CharacterLevel = 0;
};

/// A character was obtained or gained a level.
struct CharacterUpgradedSignal : CharacterSignal {};

struct SkillSignal {
    korvath::SkillId SkillId;
    int SkillLevel = 0;
};

/// Not sent for a skill that is only lent.
struct SkillObtainedSignal : SkillSignal {};

/// The debug panel has moved the campaign on, so the running level is out of date.
struct SetCampaignLevelCheatSignal {};

class ICharacterSignalObserver {
public:
    virtual ~ICharacterSignalObserver() = default;
    virtual void Fire(const CharacterUpgradedSignal& characterSignal) = 0;
};

class ISkillSignalObserver {
public:
    virtual ~ISkillSignalObserver() = default;
    virtual void Fire(const SkillObtainedSignal& skillSignal) = 0;
};

} // namespace korvath
