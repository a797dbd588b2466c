/*
 * Declares hiring as a call that returns nothing and whose outcome arrives through an event. The
 * response holds the character's id on failure too, because it is filled in before the hiring is
 * tried.
 */
#pragma once

#include "engine/core/event.h"
#include "metagame/core/ids.h"

namespace korvath {

class ICharacterService;
class ICharacterUnlockProvider;

enum class UpgradeState { Success, Failed };
enum class UpgradeFailCode { Unexpected, NotEnoughResources, AlreadyMaxLevel };

struct CharacterUpgradeResponse {
    korvath::CharacterId CharacterId; ///< Empty when there was nobody left to hire.
    UpgradeState State = UpgradeState::Success;
    // Means something only when State is Failed. UnlockNextCharacter leaves it at Unexpected
    // whatever the cause.
    UpgradeFailCode FailCode = UpgradeFailCode::Unexpected;
};

/// Hires the next character of the unlock sequence, and answers with an event, never an exception.
class ICharacterUpgradeService : public virtual Tracked {
public:
    // Invoked before UnlockNextCharacter returns, so subscribe before making that call.
    virtual const Event<const CharacterUpgradeResponse&>& OnNextCharacterUnlocked() const = 0;
    virtual void UnlockNextCharacter() = 0;
};

class CharacterUpgradeService final : public ICharacterUpgradeService {
public:
    CharacterUpgradeService(ICharacterUnlockProvider& characterUnlockProvider,
                            ICharacterService& characterService)
        : _characterUnlockProvider(characterUnlockProvider), _characterService(characterService) {}

    const Event<const CharacterUpgradeResponse&>& OnNextCharacterUnlocked() const override {
        return _onNextCharacterUnlocked;
    }
    void UnlockNextCharacter() override;

private:
    // Both services are held by reference and must outlive this object.
    ICharacterUnlockProvider& _characterUnlockProvider;
    ICharacterService& _characterService;
    Event<const CharacterUpgradeResponse&> _onNextCharacterUnlocked;
};

} // namespace korvath
