#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/reflection/describe.h"
#include "engine/render/effects/debug_lines.h"
#include "levels/enemies/tasks/shared_variables.h"
#include "units/body/unit_body.h"
#include "units/contracts/unit_movement.h"
#include "units/unit_state/unit_state.h"
#include "units/unit_utils.h"
#include "utility/math/math_utilities.h"

namespace korvath {
namespace {

/// How long, and how far, before its goal a unit begins to slow down.
struct Braking {
    float time = 0.0f;
    float distance = 0.0f;

    static Braking Of(const IUnitMovement& movement) {
        const float time =
            std::sqrt(movement.MaxSpeed() / movement.Settings().Stats().movementSpeedFading);
        return {time, movement.MaxSpeed() * 0.5f * time};
    }
};

/// Succeeds on arrival, and also when there is no way.
struct MoveToPosition final : EnemyAction {
    Shared<Vec3> position;
    Shared<bool> isRun;
    Shared<bool> lookAtTarget; ///< Not consulted: the enemy looks where it goes.
    Shared<bool> forceMove;    ///< Follows `position` as it changes, and does not brake.
    Shared<bool> useTransparentLayer;
    Shared<bool> waitWhileMoving; ///< Without it, the task takes one step and fails.

    void Start(EnemyController& enemy) override {
        _braking = Braking::Of(enemy.Unit().Movement());
        _validatedPoint = enemy.EnemyMovement().ValidatePoint(position.Value());
        _isTransparent = useTransparentLayer.Value();
        if (_isTransparent) {
            UnitUtils::UseTransparentLayer(enemy.Unit().Body());
        }
    }

    BehaviourStatus Update(EnemyController& enemy) override {
        if (Step(enemy)) {
            return BehaviourStatus::Success;
        }
        return waitWhileMoving.Value() ? BehaviourStatus::Running : BehaviourStatus::Failure;
    }

    /// However the task ends: an enemy left transparent can be neither hit nor moved.
    void OnEnd() override {
        if (std::exchange(_isTransparent, false) && Enemy()) {
            UnitUtils::RestoreLayer(Enemy()->Unit().Body(), UnitType::Enemy);
        }
    }

private:
    /// True on arrival, and when no way leads to the point.
    bool Step(EnemyController& enemy) const {
        IEnemyMovement& way = enemy.EnemyMovement();
        if (forceMove.Value()) {
            return !way.CanReachPosition(_validatedPoint) ||
                   way.MoveToPosition(position.Value(), isRun.Value());
        }
        IUnitMovement& movement = enemy.Unit().Movement();
        // One path query answers both whether there is a way and where it leads first.
        const std::optional<Vec3> direction =
            way.DirectionTo(_validatedPoint, movement.GetSpeed(isRun.Value()));
        if (!direction) {
            return true;
        }
        const float distance = Distance(enemy.Unit().Position(), _validatedPoint);
        if (distance < _braking.distance) {
            movement.TrySlowStop();
        } else {
            movement.Move(OnGround(*direction), isRun.Value());
        }
        return distance <= enemy.Unit().Body().Radius();
    }

    Braking _braking;
    Vec3 _validatedPoint;
    bool _isTransparent = false;
};

/// Succeeds on arrival, when time is up, and when there is no way.
struct MoveToTargetLastPosition final : EnemyAction {
    Shared<Vec3> position;
    Shared<bool> isRun;
    Shared<bool> addRandomOffset;
    Shared<Vec2> randomOffset; ///< The least and the most by which the goal is scattered.
    Shared<float> timeout;

    void Start(EnemyController& enemy) override {
        const Vec3 offset =
            addRandomOffset.Value() ? RandomGroundOffset(randomOffset.Value()) : Vec3();
        _timeoutTime = Time::Now() + timeout.Value();
        _braking = Braking::Of(enemy.Unit().Movement());
        _validatedPoint = enemy.EnemyMovement().ValidatePoint(position.Value() + offset);
    }

    BehaviourStatus Update(EnemyController& enemy) override {
        if (!enemy.EnemyMovement().CanReachPosition(_validatedPoint)) {
            return BehaviourStatus::Success;
        }
        IUnit& self = enemy.Unit();
        Engine::Get<DebugLines>().Line(self.Position(), _validatedPoint, Color::White());
        const Vec3 direction = enemy.EnemyMovement().GetDirection(_validatedPoint, 0.0f);
        const float distance = Distance(self.Position(), _validatedPoint);
        if (_timeoutTime - Time::Now() < _braking.time || distance < _braking.distance) {
            self.Movement().TrySlowStop();
        } else {
            self.Movement().Move(OnGround(direction), isRun.Value());
        }
        const bool isOver = distance <= self.Body().Radius() / 2.0f || Time::Now() > _timeoutTime;
        return isOver ? BehaviourStatus::Success : BehaviourStatus::Running;
    }

private:
    double _timeoutTime = 0.0;
    Braking _braking;
    Vec3 _validatedPoint;
};

/// Closes in or backs off until the gap to the target lies in a band. Waits while the target is
/// off the ground.
struct MoveToValidDistanceAction final : EnemyAction {
    SharedAbstractUnit target;
    Shared<Vec2> validDistance;
    Vec3 runAwayPosition;         ///< Not consulted.
    bool moveToValidRange = true; ///< Not consulted.

    bool CanFindValidPosition() const { return true; }

    BehaviourStatus Update(EnemyController& enemy) override {
        const Handle<IUnit> other = target.Value();
        if (!other) {
            return BehaviourStatus::Failure;
        }
        if (!other->State().IsOnGround()) {
            return BehaviourStatus::Running;
        }
        IUnit& self = enemy.Unit();
        const Vec2 band = validDistance.Value();
        const float gap = UnitUtils::DistanceBetweenColliders(self, other);
        if (gap < 0.0f || Vector2Utility::IsBetween(band, gap)) {
            self.Movement().StopMove();
            return BehaviourStatus::Success;
        }
        // From too far away it aims past the target, and so never brakes before it is in the band.
        const float side = gap < band.x ? 1.0f : -1.0f;
        const float distance = Vector2Utility::MedianPosition(band) + other->Body().Radius();
        const Vec3 goal =
            other->Position() + Normalized(self.Position() - other->Position()) * (side * distance);
        IEnemyMovement& movement = enemy.EnemyMovement();
        movement.MoveToPosition(movement.ValidatePoint(goal),
                                self.Movement().Settings().Stats().runByDefaultAtSkill);
        return BehaviourStatus::Running;
    }
};

/// One step in a direction, given as world (x, z). The enemy faces where it goes.
struct WalkAction final : EnemyAction {
    Shared<Vec2> direction;
    Shared<bool> isRun;

    BehaviourStatus Update(EnemyController& enemy) override {
        IUnit& self = enemy.Unit();
        const Vec2 way = direction.Value();
        self.Movement().LookAtTarget(self.Position() + Vec3(way.x, 0.0f, way.y), false);
        self.Movement().Move(way, isRun.Value());
        return BehaviourStatus::Success;
    }
};

struct StopMovement final : EnemyAction {
    BehaviourStatus Update(EnemyController& enemy) override {
        enemy.EnemyMovement().StopMovement();
        return BehaviourStatus::Success;
    }
};

/// Strolls about for `duration` seconds, choosing a new goal after every pause.
struct Wander final : EnemyAction {
    Shared<float> duration;
    Shared<float> minWanderDistance{20.0f};
    Shared<float> maxWanderDistance{20.0f};
    Shared<float> wanderRate{2.0f}; ///< How far a new heading may stray from the present one.
    Shared<float> minPauseDuration;
    Shared<float> maxPauseDuration;
    Shared<int> targetRetries{1};

    void Start(EnemyController& /*enemy*/) override { _startTime = Time::Now(); }

    BehaviourStatus Update(EnemyController& enemy) override {
        if (maxPauseDuration.Value() <= 0.0f) {
            FindDestination(enemy);
        } else {
            FindDestinationAfterPause(enemy);
        }
        if (Time::Now() > _startTime + duration.Value()) {
            return BehaviourStatus::Success;
        }
        if (_destination && enemy.EnemyMovement().CanReachPosition(*_destination)) {
            enemy.EnemyMovement().MoveToPosition(*_destination, false);
        }
        return BehaviourStatus::Running;
    }

private:
    void FindDestinationAfterPause(EnemyController& enemy) {
        if (!_pauseEnd) {
            _pauseEnd = Time::Now() +
                        Random::Shared().Range(minPauseDuration.Value(), maxPauseDuration.Value());
        }
        if (Time::Now() >= *_pauseEnd && FindDestination(enemy)) {
            _pauseEnd.reset();
        }
    }

    bool FindDestination(EnemyController& enemy) {
        NavMesh& mesh = NavMesh::Current();
        const float reach = 2.0f * enemy.EnemyMovement().Agent().Height();
        Vec3 heading = enemy.Object().Forward();
        _destination.reset();
        for (int attempt = 0; attempt < targetRetries.Value() && !_destination; ++attempt) {
            heading += Horizontal(Random::Shared().InsideUnitSphere()) * wanderRate.Value();
            const float distance =
                Random::Shared().Range(minWanderDistance.Value(), maxWanderDistance.Value());
            const Vec3 point = enemy.Object().Position() + Normalized(heading) * distance;
            if (mesh.SamplePosition(point, reach, mesh.AreaMask("Walkable"))) {
                _destination = point;
            }
        }
        return _destination.has_value();
    }

    double _startTime = 0.0;
    std::optional<double> _pauseEnd = 0.0;
    std::optional<Vec3> _destination;
};

} // namespace

KORVATH_DESCRIBE(MoveToPosition) {
    type.Field("enemy", &Self::unit)
        .Field("position", &Self::position)
        .Field("isRun", &Self::isRun)
        .Field("lookAtTarget", &Self::lookAtTarget)
        .Field("forceMove", &Self::forceMove)
        .Field("useTransparentLayer", &Self::useTransparentLayer)
        .Field("waitWhileMoving", &Self::waitWhileMoving);
}
KORVATH_DESCRIBE(MoveToTargetLastPosition) {
    type.Field("enemy", &Self::unit)
        .Field("position", &Self::position)
        .Field("isRun", &Self::isRun)
        .Field("addRandomOffset", &Self::addRandomOffset)
        .Field("randomOffset", &Self::randomOffset)
        .Field("timeout", &Self::timeout);
}
KORVATH_DESCRIBE(MoveToValidDistanceAction) {
    type.Field("unit", &Self::unit)
        .Field("target", &Self::target)
        .Field("validDistance", &Self::validDistance)
        .Field("runAwayPosition", &Self::runAwayPosition)
        .Field("moveToValidRange", &Self::moveToValidRange)
        .Property("CanFindValidPosition", &Self::CanFindValidPosition);
}
KORVATH_DESCRIBE(WalkAction) {
    type.Field("enemy", &Self::unit)
        .Field("direction", &Self::direction)
        .Field("isRun", &Self::isRun);
}
KORVATH_DESCRIBE(StopMovement) {
    type.Field("enemy", &Self::unit);
}
KORVATH_DESCRIBE(Wander) {
    type.Field("enemy", &Self::unit)
        .Field("duration", &Self::duration)
        .Field("minWanderDistance", &Self::minWanderDistance)
        .Field("maxWanderDistance", &Self::maxWanderDistance)
        .Field("wanderRate", &Self::wanderRate)
        .Field("minPauseDuration", &Self::minPauseDuration)
        .Field("maxPauseDuration", &Self::maxPauseDuration)
        .Field("targetRetries", &Self::targetRetries);
}

} // namespace korvath
