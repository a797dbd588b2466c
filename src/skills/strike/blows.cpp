/*
 * Recognises hit events, marks and counts the blows of a combo, and works out where and whom they
 * strike. The functions keep no state, and blows are marked on copies, so the configured combo
 * stays unchanged. RequireHitForEveryBlow() is meant for the validation of a model, TryBonusSlam()
 * for the moment of a hit.
 */
#include "skills/strike/blows.h"

#include "skills/clip_checks.h"
#include "skills/skill_catalogue.h"
#include "units/body/unit_body.h"
#include "units/contracts/animator_events.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/unit_animator.h"
#include "units/stats/unit_stats.h"
#include "units/unit_utils.h"

#include <fmt/format.h>

namespace korvath {
namespace {

/// The stat is a percentage, but only a certainty counts.
constexpr float BonusSlamBought = 100.0f;

} // namespace

bool IsHitEvent(std::string_view eventName) {
    return eventName == AnimatorEventsConfig::CHECK_FOR_HIT;
}

DamageObject WithAttribute(DamageObject blow, DamageAttribute attribute) {
    if (!blow.data.Has(attribute)) {
        blow.data.Attributes.push_back(attribute);
    }
    return blow;
}

// Of three blows only index 2 is marked. An index outside the combo throws from at().
DamageObject ComboBlow(const ComboModel& combo, int index) {
    const DamageObject& blow = combo.attacks.at(index);
    return index == BlowCount(combo) - 1 ? WithAttribute(blow, damage_attr::ComboFinished) : blow;
}

int BlowCount(const ComboModel& combo) {
    return static_cast<int>(combo.attacks.size());
}

void RequireHitForEveryBlow(const ComboModel& combo) {
    int hits = 0;
    if (combo.UseSingleAnimation) {
        hits = CountClipEvents(combo.SingleAnimation, AnimatorEventsConfig::CHECK_FOR_HIT);
    } else {
        for (const DamageObject& blow : combo.attacks) {
            hits += CountClipEvents(blow.attackTrigger, AnimatorEventsConfig::CHECK_FOR_HIT);
        }
    }
    // The sum over all clips counts: 1, 1 and 0 hits make 2 and fail for 3 blows, while surplus
    // hits are accepted.
    if (hits < BlowCount(combo)) {
        throw std::invalid_argument(fmt::format(
            "The combo has {} blows, but its clips hit {} times", BlowCount(combo), hits));
    }
}

Handle<SceneObject> ChestOf(const IUnit& unit) {
    return unit.Animator().GetBone(HumanoidBone::Chest);
}

Vec3 ContactOffset(const IUnit& unit, const IUnit& target) {
    // With a forward vector of (0, 0, 1) and radii of 0.5 and 0.7 this gives (0, 0, -1.2).
    return -unit.Body().Forward() * (unit.Body().Radius() + target.Body().Radius());
}

void TryBonusSlam(IUnit& unit, const DamageObject& blow, float radius, std::string_view effect,
                  bool (*isExposed)(const IUnit&)) {
    if (unit.Stats().GetStat(StatsUtility::AIR_LAUNCH_BONUS_ATTACK) < BonusSlamBought) {
        return;
    }
    UnitList victims = unit.CombatManager().EnemyAround();
    std::erase_if(victims, [&](Handle<IUnit> enemy) {
        // Empty handles are sorted out first, before the distance and the dereference need a unit.
        return !enemy || UnitUtils::DistanceBetweenColliders(unit, enemy) > radius ||
               !isExposed(*enemy);
    });
    if (!victims.empty()) {
        unit.CombatManager().SendDamage(WithAttribute(blow, damage_attr::ComboFinished), victims);
    }
    // Shown even when nobody was near enough to be hit.
    unit.Animator().ShowEffect(effect, unit.Animator().FootPosition());
}

} // namespace korvath
