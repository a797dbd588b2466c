/*
 * Takes the upcoming unlock, has the character service carry it out, reports it to analytics and
 * raises the event; a standard exception on the way becomes a failed response.
 */
#include "services/characters/character_upgrade_service.h"

#include "engine/core/log.h"
#include "metagame/services/character_service.h"
#include "services/analytics/analytics.h"

namespace korvath {

void CharacterUpgradeService::UnlockNextCharacter() {
    const CharacterUnlock unlock = _characterUnlockProvider.Get();
    CharacterUpgradeResponse response{unlock.NextCharacter()};
    try {
        _characterService.UnlockNext();
        Analytics::CharacterUnlock(response.CharacterId, unlock.UnlockSequenceId());
    } catch (const std::exception& error) {
        Log::Exception(error, "CharacterUpgradeService");
        response.State = UpgradeState::Failed;
    }
    // Reached after a caught failure as well, so listeners waiting for an answer get one.
    _onNextCharacterUnlocked.Invoke(response);
}

} // namespace korvath
