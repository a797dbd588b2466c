#pragma once

#include "engine/core/owned.h"
#include "levels/enemies/tactics/tactic_configs.h"
#include "utility/routines/coroutine_container.h"

namespace korvath {

class EnemyController;
class IUnit;

/// Steers an enemy for a while as it waits between attacks.
class IMovementTactic : public virtual Tracked {
public:
    /// Where it is heading.
    virtual Vec3 TargetPoint() const = 0;
    virtual bool IsComplete() const = 0;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
    virtual void Update(float deltaTime) = 0;
};

/// What all tactics share: a random duration, walking to a point, and turning on the spot.
class MovementTacticBase : public IMovementTactic {
public:
    MovementTacticBase(EnemyController& enemy, const IMovementTacticConfig& config);

    Vec3 TargetPoint() const final { return _targetPoint; }
    bool IsComplete() const override;
    void Enter() final;
    void Exit() final;
    /// Does nothing while the enemy has no living target.
    void Update(float deltaTime) final;

protected:
    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void Steer(IUnit& target) = 0;

    EnemyController& Enemy() const;
    IUnit& Unit() const;
    Handle<IUnit> Target() const;
    bool IsTurning() const { return _rotateToTargetRoutine.IsPlaying(); }
    void SetTargetPoint(Vec3 point) { _targetPoint = point; }

    /// Slows down and, once standing, turns to the target if the configuration asks for that.
    void StopAndFace(IUnit& target);
    /// One step along the path; slows down when there is none.
    void TryReachPoint(const IUnit& target, Vec3 point);
    bool IsReachedPoint(Vec3 point) const;

private:
    void TryLookAtTarget(IUnit& target);
    void LookAtTarget(IUnit& target);
    Routine RotateToTarget(Handle<IUnit> target, float angle, float delay);
    void SetRotationDirection(float angle);
    void SetTurnDirection(float direction);
    void SetTurn(bool turn);
    float GetAngleToTarget(Handle<IUnit> target) const;
    bool IsRun() const;

    Handle<EnemyController> _enemy;
    const IMovementTacticConfig& _config;
    CoroutineContainer _rotateToTargetRoutine;
    Vec3 _targetPoint;
    double _completeTime = 0.0;
};

/// The base of a tactic tuned by a `T`, which must outlive it.
template <class T>
class AbstractBaseTactic : public MovementTacticBase {
public:
    using ConfigType = T;
    AbstractBaseTactic(EnemyController& enemy, const T& config)
        : MovementTacticBase(enemy, config), Config(config) {}

protected:
    const T& Config;
};

/// Runs one movement tactic at a time, or none.
class IMovementTacticStateMachine {
public:
    virtual ~IMovementTacticStateMachine() = default;
    virtual Handle<IMovementTactic> CurrentTactic() const = 0;
    /// True also when there is none.
    virtual bool CurrentStateComplete() const = 0;
    virtual void SetState(Owned<IMovementTactic> tactic) = 0;
    virtual void Update(float deltaTime) = 0;
};

class MovementTacticStateMachine final : public IMovementTacticStateMachine {
public:
    Handle<IMovementTactic> CurrentTactic() const override { return _currentTactic.get(); }
    bool CurrentStateComplete() const override {
        return !_currentTactic || _currentTactic->IsComplete();
    }
    void SetState(Owned<IMovementTactic> tactic) override;
    void Update(float deltaTime) override;

private:
    Owned<IMovementTactic> _currentTactic;
};

class IMovementTacticsFactory {
public:
    virtual ~IMovementTacticsFactory() = default;
    /// The empty tactic for null, and nothing for a configuration of an unknown class.
    virtual Owned<IMovementTactic> Build(const IMovementTacticConfig* config) const = 0;
};

class MovementTacticFactory final : public IMovementTacticsFactory {
public:
    explicit MovementTacticFactory(EnemyController& unit) : _unit(unit) {}
    Owned<IMovementTactic> Build(const IMovementTacticConfig* config) const override;

private:
    EnemyController& _unit;
};

} // namespace korvath
