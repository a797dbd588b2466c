/*
 * Holds at most one attack token for one enemy and decides when to accept it and when to give it
 * up. Range checks use the brain's current targets, and a token that is returned goes through the
 * brain to its group.
 */
#include "levels/enemies/brain/bot.h"

#include "levels/enemies/brain/bots_brain.h"
#include "levels/enemies/enemy_controller.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/unit_utils.h"

namespace korvath {

Bot::Bot(IBotsBrainProvider& brainProvider, EnemyController& enemyController)
    : _brainProvider(brainProvider), _enemyController(enemyController) {}

const BotGroupId& Bot::GroupId() const {
    return _enemyController.GroupId();
}

IUnit& Bot::Unit() const {
    return _enemyController.Unit();
}

float Bot::DistanceToTarget() const {
    std::optional<float> nearest;
    for (const Handle<IUnit>& target : _brainProvider->Current().Targets()) {
        const float distance = UnitUtils::DistanceBetweenColliders(Unit(), target);
        // value_or makes the first target its own minimum, so gaps of 5, 3 and 4 give 5, 3 and 3.
        nearest = std::min(nearest.value_or(distance), distance);
    }
    return nearest.value_or(0.0f);
}

bool Bot::HasTargetInRange() const {
    // The empty check is needed because DistanceToTarget returns 0 without targets, which would
    // pass as in range.
    return !_brainProvider->Current().Targets().empty() &&
           DistanceToTarget() <= _enemyController.AggroRange();
}

bool Bot::IsAskingForTurn() const {
    return _enemyController.Tactic() == EnemyTactic::ReadyToAttack && Unit().CanUseSkill();
}

bool Bot::ReadyToAttack() const {
    return IsAskingForTurn() && HasTargetInRange();
}

// Unlike ReadyToAttack this leaves range out, but it asks for the AI to be enabled.
bool Bot::UnitReady() const {
    return IsAskingForTurn() && _enemyController.EnableAI();
}

bool Bot::TryReceiveToken(OwnedToken& token) {
    if (_token || !UnitReady()) {
        return false;
    }
    _token = std::move(token);
    _hasToken.SetValue(true);
    return true;
}

bool Bot::CanStillUseToken() const {
    const IUnit& unit = Unit();
    // An attack under way, or the attribute, keeps the token even when no target is in range.
    if (unit.CombatManager().ActiveSkills().HasActive() || unit.Has(attr::IgnoreTokenReturnOnHit)) {
        return true;
    }
    return HasTargetInRange() && (unit.CanUseSkill() || !unit.Has(attr::TakingDamage));
}

OwnedToken Bot::TryTakeBackToken() {
    if (!_token) {
        return nullptr;
    }
    if (_token->Status() == AttackTokenStatus::Ready) {
        if (CanStillUseToken()) {
            return nullptr;
        }
        // Makes the group apply the take-back cooldown instead of the one that follows an attack.
        _token->Interrupt();
    }
    OwnedToken token = ReleaseToken();
    _enemyController.SetTactic(EnemyTactic::Wait);
    return token;
}

bool Bot::TryReturnToken() {
    OwnedToken token = TryTakeBackToken();
    if (!token) {
        return false;
    }
    _brainProvider->Current().ReturnToken(std::move(token));
    return true;
}

// Leaves status and tactic alone, so a token that is still Ready goes back without a new cooldown.
void Bot::ForceReturnToken() {
    if (_token) {
        _brainProvider->Current().ReturnToken(ReleaseToken());
    }
}

OwnedToken Bot::ReleaseToken() {
    OwnedToken token = std::move(_token);
    // The token has moved out by now, so a subscriber to HasToken already finds Token() null.
    _hasToken.SetValue(false);
    return token;
}

} // namespace korvath
