/*
 * A change of cash or a skill signal leads to one full recount, which writes an amount for each
 * character and then their sum. Nothing is kept here between passes: the results live in the badge
 * service.
 */
#include "ui/badges/available_character_upgrades_calculator.h"

#include "engine/injection/signal_bus.h"
#include "metagame/contracts/characters_provider.h"
#include "metagame/contracts/metagame_signals.h"
#include "metagame/core/resources.h"
#include "metagame/services/inventory_service.h"
#include "metagame/services/skill_service.h"
#include "ui/badges/visual_notifications_service.h"

#include <algorithm>

namespace korvath {

void AvailableCharacterUpgradesCalculator::Initialize() {
    _subscriptions +=
        _inventory.GetCash().Subscribe([this](int) { RecalculateAvailableUpgrades(); });
    _subscriptions +=
        _signals.Subscribe<SkillObtainedSignal>([this] { RecalculateAvailableUpgrades(); });
}

void AvailableCharacterUpgradesCalculator::RecalculateAvailableUpgrades() const {
    int total = 0;
    for (const CharacterInfo& character : _characters.AllCharacters()) {
        const int count = GetAvailableSkillUpgrades(character->Id());
        // Written even when the count is 0, so that an amount left from an earlier pass is
        // cleared.
        _badges.SetAmount(VisualNotificationsList::SkillsOf(character->Id()), count);
        total += count;
    }
    _badges.SetAmount(VisualNotificationsList::AvailableCharacterSkillsUpgrades, total);
}

int AvailableCharacterUpgradesCalculator::GetAvailableSkillUpgrades(
    const CharacterId& character) const {
    // Each skill is tested on its own: a result of 2 means that two skills pass separately, not
    // that both can be obtained together.
    const auto canBuy = [&](const Skill& skill) {
        return _skills.CanObtain(character, skill.Id());
    };
    return static_cast<int>(std::ranges::count_if(_skills.GetUnlockedSkills(character), canBuy));
}

} // namespace korvath
