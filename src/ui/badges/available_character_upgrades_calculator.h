#pragma once

#include "engine/core/subscription.h"
#include "engine/injection/lifecycle.h"
#include "metagame/core/ids.h"
#include "utility/state_machine/need_initialize.h"

namespace korvath {

class ICharactersProvider;
class IInventoryService;
class ISkillService;
class IVisualNotificationsService;
class SignalBus;

/// Keeps the badges' counts of skills that can be bought now, for each hero and for all together.
/// It counts again whenever the cash changes or a skill is bought.
class AvailableCharacterUpgradesCalculator final : public INeedInitialize, public IDisposable {
public:
    AvailableCharacterUpgradesCalculator(IInventoryService& inventory,
                                         ICharactersProvider& characters, ISkillService& skills,
                                         IVisualNotificationsService& badges, SignalBus& signals)
        : _inventory(inventory), _characters(characters), _skills(skills), _badges(badges),
          _signals(signals) {}

    void Initialize() override;
    void Dispose() override { _subscriptions = {}; }

private:
    void RecalculateAvailableUpgrades() const;
    int GetAvailableSkillUpgrades(const CharacterId& character) const;

    IInventoryService& _inventory;
    ICharactersProvider& _characters;
    ISkillService& _skills;
    IVisualNotificationsService& _badges;
    SignalBus& _signals;
    Subscriptions _subscriptions;
};

} // namespace korvath
