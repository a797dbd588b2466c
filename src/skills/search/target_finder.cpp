/*
 * Picks units by their forward and side distance from a searcher, and supplies a few helpers
 * around targets. TargetFinder keeps its choice between calls and searches again only when IsValid
 * rejects it, while WebTargetFinder holds no state and searches at each call.
 * TargetPositionProvider remembers a point that outlasts its object, and
 * TargetsOnDistanceCondition accepts or rejects a whole list.
 */
#include "skills/search/target_finder.h"

#include "engine/reflection/describe.h"
#include "units/stats/unit_stats.h"
#include "units/unit_state/unit_state.h"
#include "units/unit_utils.h"
#include "utility/math/math_utilities.h"

#include <limits>

namespace korvath {

TargetFinder::TargetFinder(IUnit& unit, Vec2 forwardRange, bool forwardOnly, bool onlyGrounded,
                           bool isRangeSkill, UnitConditionRef unitCondition)
    : _unit(unit), _forwardRange(forwardRange), _forwardOnly(forwardOnly),
      _onlyGrounded(onlyGrounded), _isRangeSkill(isRangeSkill),
      _unitCondition(std::move(unitCondition)) {}

bool TargetFinder::HasTarget() {
    // Range and facing are not checked again here, as they matter only when a target is chosen.
    // While nothing is found, each call repeats the search.
    if (!IsValid(_target)) {
        _target = Find();
    }
    return static_cast<bool>(_target);
}

Handle<IUnit> TargetFinder::Find() {
    const Handle<IUnit> ahead = FindAmong(true);
    // A valid target that the unit faces wins even if one behind it is nearer. The result is only
    // returned; HasTarget is what stores it.
    return ahead || _forwardOnly ? ahead : FindAmong(false);
}

UnitList TargetFinder::FindAll() {
    throw std::logic_error("A TargetFinder finds only one unit");
}

bool TargetFinder::IsValid(Handle<IUnit> target) const {
    // Death is tested here although the search starts from living targets, because a kept target
    // may die later.
    return target && _unitCondition.IsPassed(*target) &&
           (!_onlyGrounded || target->State().IsOnGround()) && !target->Has(attr::Dead);
}

Handle<IUnit> TargetFinder::FindAmong(bool faced) const {
    const float sideLimit =
        _isRangeSkill ? 1000.0f : _unit->Stats().GetStaticStat(StaticStatsUtility::HIT_Z_RANGE);
    float best = std::numeric_limits<float>::max();
    Handle<IUnit> found;
    for (const Handle<IUnit>& candidate : UnitUtils::GetAliveTargets(*_unit)) {
        if (!IsValid(candidate) ||
            UnitUtils::IsFacingToTarget(*_unit, candidate->Transform()) != faced) {
            continue;
        }
        const float forward = UnitUtils::GetForwardDistance(*_unit, *candidate);
        const float side = UnitUtils::GetSideDistance(*_unit, *candidate);
        const float score = _isRangeSkill ? side : forward;
        // With A at forward 3 and side 2, and B at forward 6 and side 1, both within the limits, a
        // range skill takes B and any other takes A. The strict comparison keeps the earlier
        // candidate on a tie.
        if (Vector2Utility::IsBetween(_forwardRange, forward) && score < best && side < sideLimit) {
            best = score;
            found = candidate;
        }
    }
    return found;
}

Handle<IUnit> WebTargetFinder::FindTarget(const IUnit& unit, Vec2 findRange, Vec2 stageRange) {
    Handle<IUnit> found;
    for (const Handle<IUnit>& candidate : UnitUtils::GetAliveTargets(unit)) {
        // The sign of findRange.x picks the side and the absolute values give the distances: (-2,
        // -8) accepts targets that the unit does not face, from 2 to 8 away. stageRange is
        // compared with the world x, not with a distance.
        const bool qualifies =
            UnitUtils::IsFacingToTarget(unit, candidate->Transform()) == (findRange.x > 0.0f) &&
            Vector2Utility::IsBetween(glm::abs(findRange),
                                      UnitUtils::GetForwardDistance(unit, *candidate)) &&
            Vector2Utility::IsBetween(stageRange, candidate->Position().x) &&
            !candidate->Has(attr::Laying);
        if (qualifies && (!found || UnitUtils::GetSideDistance(unit, *candidate) <
                                        UnitUtils::GetSideDistance(unit, *found))) {
            found = candidate;
        }
    }
    return found;
}

Vec3 TargetPositionProvider::Position() const {
    // Refreshed only when asked, so after the object is gone the answer is its position at the
    // last call made while it existed. The offset is added on return and does not build up in the
    // stored point.
    if (_target) {
        _targetPosition = _target->Position();
    }
    return _targetPosition + _offset;
}

TargetPositionProvider& TargetPositionProvider::SetOffset(Vec3 offset) {
    _offset = offset;
    return *this;
}

UnitList TargetsOnDistanceCondition::OnCheckCondition(const UnitList& units) const {
    // One matching pair is enough to return the whole list. SelectAvailable has already dealt with
    // an empty one.
    for (const Handle<IUnit>& one : units) {
        for (const Handle<IUnit>& other : units) {
            if (Vector2Utility::IsBetween(distance,
                                          UnitUtils::DistanceBetweenColliders(one, other))) {
                return units;
            }
        }
    }
    return {};
}

KORVATH_DESCRIBE(TargetsOnDistanceCondition) {
    type.Field("distance", &Self::distance);
}

KORVATH_DESCRIBE(UnitFindConfig) {
    type.Field("requiredEnergy", &Self::requiredEnergy)
        .Field("minCount", &Self::minCount)
        .Field("maxCount", &Self::maxCount)
        .Field("UnitConditions", &Self::UnitConditions)
        .Field("sideRange", &Self::sideRange)
        .Field("forwardBeginDistance", &Self::forwardBeginDistance)
        .Field("forwardDistance", &Self::forwardDistance)
        .Field("searchBackward", &Self::searchBackward)
        .Field("mustBeUnitBackward", &Self::mustBeUnitBackward)
        .Field("allowUnitsBetweenTarget", &Self::allowUnitsBetweenTarget)
        .Field("conditions", &Self::conditions);
}

} // namespace korvath
