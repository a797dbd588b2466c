#pragma once

#include "engine/core/owned.h"
#include "engine/reflection/reflected.h"
#include "movement/movement_settings.h"
#include "movement/states/movement_state_machine.h"
#include "units/unit.h"
#include "utility/routines/coroutine_container.h"

namespace korvath {

class Collider;
class IDevelopmentSettings;

/// Keeps a unit's movement request in its state, finds out each frame whether the unit stands on
/// the ground, and runs the movement state machine that turns the request into motion.
class AbstractUniversalMovement : public UnitComponent, public IUnitMovement {
public:
    void Construct(const ILayersConfig& layersConfig, IDevelopmentSettings& developmentSettings);

    const IUnitMovementSettings& Settings() const override { return _settings; }
    bool DisableRootMotion() const override { return _disableRootMotion; }
    void SetDisableRootMotion(bool disable) override { _disableRootMotion = disable; }
    float MaxSpeed() const override { return GetSpeed(true); }
    void SetSettings(const MovementStats& stats) override;
    void UpdateMovement(bool updateGroundState) override;
    void LateUpdateMovement() override;
    float GetSpeed(bool isRun) const override;
    void Move(Vec2 moveDirection, bool isRun) override;
    void MoveAndLook(Vec2 moveDirection, Vec2 lookDirection, bool isRun) override;
    bool TrySlowStop() override;
    void StopMove() override;
    void LookAtTarget(Vec3 target, bool ignoreState) override;
    std::string CurrentMoveTactic() const override;

protected:
    /// Leaves the current state of the old machine, if there is one.
    void DropStateMachine();

    /// None until the unit's skills are built.
    Owned<ThirdPersonMovementStateMachine> _stateMachine;

private:
    void OnPhysicsStep() override;

    bool IsReady() const;
    void CheckIsGroundedUnit();
    Vec3 GetNewLookDirection(Vec3 newDirection) const;
    void WriteRequest(Vec2 moveDirection, Vec2 lookDirection, float speed);
    Routine ResetSkinRotation();

    const ILayersConfig* _layersConfig = nullptr;
    IDevelopmentSettings* _developmentSettings = nullptr;
    UnitMovementSettings _settings;
    bool _disableRootMotion = false;
    CoroutineContainer _turnToTargetRoutine;
    /// What the unit last stood on.
    Handle<Collider> _ground;
};

/// The movement of the hero and of every enemy. Its machine is built anew whenever the unit's
/// skills are.
class ThirdPersonMovement final : public AbstractUniversalMovement {
public:
    void ConstructStates(IAbstractMovementStateMachineFactory& abstractFactory);

private:
    KORVATH_REFLECTED;

    void OnSkillsInitialized();

    AssetRef<ThirdPersonMovementSettings> _stateSettings;
    IAbstractMovementStateMachineFactory* _abstractFactory = nullptr;
};

/// A developer's aid: turns a unit towards a point whenever it is enabled.
class rotateTest final : public Component {
public:
    Vec3 dir;
    Handle<IUnitMovement> Movement;

private:
    void OnEnable() override { Movement->LookAtTarget(dir, true); }
};

} // namespace korvath
