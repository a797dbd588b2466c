#pragma once

#include "engine/core/color.h"
#include "units/unit.h"
#include "utility/routines/coroutine_container.h"

namespace korvath {

/// The shape of a magic jump. The four shares are of its whole duration.
struct MagicJumpSettings {
    float maxHeight = 0.0f; ///< The height in the world at which the jumper hangs.
    float jumpAnimationFactor = 0.0f;
    float inAirAnimationFactor = 0.0f;
    float landAnimationFactor = 0.0f;
    float showAimDelay = 0.0f;
    Vec3 aimScale{1.0f};
    Color aimColor;
};

enum class JumpState { JUMPUP, TOPREACHED, FALL };

/// Lifts its unit straight up, holds it there and brings it down on another, while a marker grows
/// on the spot where it will land.
class MagicJumpController final : public UnitComponent {
public:
    /// If the target is destroyed meanwhile, the jump ends where it last stood.
    void Jump(Handle<IUnitBody> target, const MagicJumpSettings& data, float duration);
    /// Leaves the unit where it is.
    void StopJump();
    JumpState State() const { return _state; }

    Handle<SceneObject> aimObject;      ///< The marker, which has a renderer. Optional.
    Handle<SceneObject> aimInnerObject; ///< The part of it that grows.
    float aimShowDuration = 0.0f;
    float speed = 25.0f; ///< The fastest that the body follows the jump.

private:
    void OnDisable() override { StopJump(); }
    void OnDestroy() override;
    void OnLateUpdate() override;

    Routine RunJump(MagicJumpSettings data, float duration);
    void Advance(const MagicJumpSettings& data, float progress, float secondsLeft);
    void PredictLanding(float lookAhead);
    void ShowAim(float growth);
    void HideAim();

    Handle<IUnitBody> _target;
    JumpState _state = JumpState::JUMPUP;
    Vec3 _startPosition;
    Vec3 _targetPosition; ///< Where the body is pulled in this frame.
    Vec3 _landingPoint;
    CoroutineContainer _routine;
};

} // namespace korvath
