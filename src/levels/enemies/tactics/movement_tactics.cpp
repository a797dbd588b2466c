#include "engine/core/random.h"
#include "engine/core/time.h"
#include "levels/enemies/enemy_controller.h"
#include "levels/enemies/tactics/movement_tactic.h"
#include "utility/math/circle_areas_utility.h"
#include "utility/math/math_utilities.h"

namespace korvath {
namespace {

class EmptyMovementTactic final : public AbstractBaseTactic<EmptyMovementConfig> {
public:
    using AbstractBaseTactic::AbstractBaseTactic;

private:
    void Steer(IUnit& /*target*/) override {}
};

/// Stands and watches the target.
class IdleTactic final : public AbstractBaseTactic<IdleTacticConfig> {
public:
    using AbstractBaseTactic::AbstractBaseTactic;
    bool IsComplete() const override { return AbstractBaseTactic::IsComplete() && !IsTurning(); }

private:
    void OnEnter() override { SetTargetPoint(Unit().Position()); }
    void Steer(IUnit& target) override { StopAndFace(target); }
};

/// The base of the tactics that choose a point and go there.
template <class T>
class PointTactic : public AbstractBaseTactic<T> {
public:
    using AbstractBaseTactic<T>::AbstractBaseTactic;

protected:
    /// Moves the point clear of other enemies and on to the navigation mesh.
    void Select(Vec3 point) {
        _selectedPoint = this->Enemy().EnemyMovement().ValidatePoint(point);
        this->SetTargetPoint(*_selectedPoint);
    }

    /// One step towards the selected point; false, without a step, once the enemy is there.
    bool Advance(const IUnit& target) {
        if (this->IsReachedPoint(*_selectedPoint)) {
            return false;
        }
        Select(*_selectedPoint); // Someone else may have stepped on to it.
        this->TryReachPoint(target, *_selectedPoint);
        return true;
    }

    /// The target's place at the enemy's own height.
    Vec3 LevelWith(const IUnit& target) const {
        return {target.Position().x, this->Unit().Position().y, target.Position().z};
    }

    std::optional<Vec3> _selectedPoint;

private:
    void OnExit() final {
        _selectedPoint.reset();
        this->SetTargetPoint(this->Unit().Position());
    }
};

/// Goes straight to the nearer edge of a ring round the target.
class KeepDistanceTactic final : public PointTactic<KeepDistanceTacticConfig> {
public:
    using PointTactic::PointTactic;

private:
    /// The chosen point lies exactly on the ring's edge, where rounding could put it outside.
    static constexpr float EdgeTolerance = 0.05f;

    void OnEnter() override { _allowedRange = Config.allowedDistance * Enemy().AggroRange(); }

    void Steer(IUnit& target) override {
        if (IsInRing(target, Unit().Position(), 0.0f)) {
            StopAndFace(target);
            return;
        }
        if (!_selectedPoint || !IsInRing(target, *_selectedPoint, EdgeTolerance)) {
            SelectPoint(target);
        }
        if (!IsInRing(target, *_selectedPoint, EdgeTolerance) || !Advance(target)) {
            // Backed against a wall, or as near to the edge as counts: this is the place.
            _selectedPoint.reset();
            StopAndFace(target);
        }
    }

    bool IsInRing(const IUnit& target, Vec3 point, float tolerance) const {
        const float distance = Length(Horizontal(point - target.Position()));
        return distance >= Vector2Utility::Min(_allowedRange) - tolerance &&
               distance <= Vector2Utility::Max(_allowedRange) + tolerance;
    }

    void SelectPoint(const IUnit& target) {
        const Vec3 position = Unit().Position();
        const Vec3 center = LevelWith(target);
        const Vec3 outwards = Normalized(position - center);
        const Vec3 inner = center + outwards * _allowedRange.x;
        const Vec3 outer = center + outwards * _allowedRange.y;
        Select(Distance(position, inner) < Distance(position, outer) ? inner : outer);
    }

    Vec2 _allowedRange;
};

/// Shifts about inside a ring round the target, pausing at each stop.
class RandomMoveTactic final : public PointTactic<RandomMoveTacticConfig> {
public:
    using PointTactic::PointTactic;

private:
    static constexpr int PointTries = 20;

    void Steer(IUnit& target) override {
        if (Time::Now() < _allowedMoveTime) {
            StopAndFace(target);
            return;
        }
        if (!_selectedPoint) {
            SelectPoint(target);
        }
        if (!Advance(target)) {
            _allowedMoveTime = Time::Now() + Vector2Utility::GetRandom(Config.stayInPointDuration);
            _selectedPoint.reset();
        }
    }

    void SelectPoint(const IUnit& target) {
        const Ring targetRing{LevelWith(target), Config.targetAreasRadius};
        const Ring unitRing{Unit().Position(), Config.unitAreasRadius};
        const Vec3 nearEdge = targetRing.center +
                              Normalized(unitRing.center - targetRing.center) * targetRing.radius.y;
        Select(CircleAreasUtility::TryFindRandomPointInIntersectionOfRings(targetRing, unitRing,
                                                                           PointTries)
                   .value_or(nearEdge));
    }

    double _allowedMoveTime = 0.0;
};

/// Backs off from the target at a slant.
class RetreatMovementTactic final : public PointTactic<RetreatMovementTacticConfig> {
public:
    using PointTactic::PointTactic;

private:
    void Steer(IUnit& target) override {
        if (!_selectedPoint) {
            SelectPoint(target);
        } else if (!Advance(target)) {
            StopAndFace(target);
        }
    }

    void SelectPoint(const IUnit& target) {
        const float side = Random::Shared().Value() >= 0.5f ? 1.0f : -1.0f;
        const float angle = side * Vector2Utility::GetRandom(Config.angleRange);
        const Vec3 away =
            AngleAxis(angle, axis::Up) * Normalized(Unit().Position() - target.Position());
        Select(target.Position() + away * Vector2Utility::GetRandom(Config.distanceRange));
    }
};

/// Goes to a spot on any side of the target.
class LostTargetMovementTactic final : public PointTactic<LostTargetMovementTacticConfig> {
public:
    using PointTactic::PointTactic;

private:
    void Steer(IUnit& target) override {
        if (!_selectedPoint) {
            Select(LevelWith(target) + RandomGroundOffset(Config.distanceRange));
        }
        if (!Advance(target)) {
            StopAndFace(target);
        }
    }
};

/// The first of the tactics that is built on the configuration's exact class.
template <class Tactic, class... Others>
Owned<IMovementTactic> BuildOneOf(EnemyController& enemy, const IMovementTacticConfig& config) {
    using Config = typename Tactic::ConfigType;
    if (typeid(config) == typeid(Config)) {
        return std::make_unique<Tactic>(enemy, static_cast<const Config&>(config));
    }
    if constexpr (sizeof...(Others) > 0) {
        return BuildOneOf<Others...>(enemy, config);
    }
    return nullptr;
}

} // namespace

Owned<IMovementTactic> MovementTacticFactory::Build(const IMovementTacticConfig* config) const {
    static const EmptyMovementConfig empty;
    return BuildOneOf<EmptyMovementTactic, IdleTactic, KeepDistanceTactic, RandomMoveTactic,
                      RetreatMovementTactic, LostTargetMovementTactic>(_unit,
                                                                       config ? *config : empty);
}

} // namespace korvath
