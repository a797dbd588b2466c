#pragma once

#include "units/conditions/unit_conditions.h"
#include "units/unit.h"

namespace korvath {

// Finders that line a target up in front of a unit by forward and side distance, without a volume.

class IUnitFinder {
public:
    virtual ~IUnitFinder() = default;
    virtual Handle<IUnit> Find() = 0;
    virtual UnitList FindAll() = 0;
};

/// Keeps one target for as long as it stays valid, however far it goes, and then finds another.
class TargetFinder final : public IUnitFinder {
public:
    TargetFinder(IUnit& unit, Vec2 forwardRange, bool forwardOnly = false,
                 bool onlyGrounded = false, bool isRangeSkill = false,
                 UnitConditionRef unitCondition = {});

    Handle<IUnit> Target() { return HasTarget() ? _target : nullptr; }
    void SetTarget(Handle<IUnit> target) { _target = target; }
    bool HasTarget();
    /// For melee the nearest ahead, for range the closest to the forward line. Those faced come
    /// first.
    Handle<IUnit> Find() override;
    /// Not supported: throws std::logic_error.
    UnitList FindAll() override;

private:
    bool IsValid(Handle<IUnit> target) const;
    Handle<IUnit> FindAmong(bool faced) const;

    Handle<IUnit> _unit;
    Vec2 _forwardRange;
    bool _forwardOnly;
    bool _onlyGrounded;
    bool _isRangeSkill;
    UnitConditionRef _unitCondition;
    Handle<IUnit> _target;
};

namespace WebTargetFinder {
/// The standing target closest to the forward line whose x lies in `stageRange`. A negative
/// `findRange` looks behind.
Handle<IUnit> FindTarget(const IUnit& unit, Vec2 findRange, Vec2 stageRange);
} // namespace WebTargetFinder

class ITargetPositionProvider {
public:
    virtual ~ITargetPositionProvider() = default;
    virtual Vec3 Position() const = 0;
    virtual ITargetPositionProvider& SetOffset(Vec3 offset) = 0;
};

/// A fixed point, or an object and, once that is gone, where it last was.
class TargetPositionProvider final : public ITargetPositionProvider {
public:
    explicit TargetPositionProvider(Vec3 targetPosition) : _targetPosition(targetPosition) {}
    explicit TargetPositionProvider(SceneObject& target)
        : _target(target), _targetPosition(target.Position()) {}

    Vec3 Position() const override;
    TargetPositionProvider& SetOffset(Vec3 offset) override;

private:
    Handle<SceneObject> _target;
    mutable Vec3 _targetPosition;
    Vec3 _offset;
};

/// A filter over candidates.
struct AbstractUnitSelectorCondition {
    virtual ~AbstractUnitSelectorCondition() = default;
    UnitList SelectAvailable(const UnitList& units) const {
        return units.empty() ? UnitList() : OnCheckCondition(units);
    }

private:
    virtual UnitList OnCheckCondition(const UnitList& units) const = 0;
};

/// Keeps all of them if any two stand that far apart, and otherwise none.
struct TargetsOnDistanceCondition final : AbstractUnitSelectorCondition {
    Vec2 distance;

private:
    UnitList OnCheckCondition(const UnitList& units) const override;
};

/// Settings for a finder, as content.
struct UnitFindConfig {
    float requiredEnergy = 0.0f;
    int minCount = 0;
    int maxCount = 0;
    UnitConditionRef UnitConditions;
    Vec2 sideRange;
    float forwardBeginDistance = 0.0f;
    float forwardDistance = 0.0f;
    bool searchBackward = false;
    bool mustBeUnitBackward = false;
    bool allowUnitsBetweenTarget = false;
    std::vector<std::shared_ptr<AbstractUnitSelectorCondition>> conditions;
};

} // namespace korvath
