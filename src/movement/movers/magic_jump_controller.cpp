/*
 * Carries a unit through a timed leap onto another unit and marks the landing spot. Jump starts a
 * coroutine that each frame updates the wanted position and the landing point, phase by phase, and
 * the late update pulls the body after the wanted position at a limited speed. When the time is up
 * the unit is set on the landing point itself, so a body that lagged behind still arrives.
 */
#include "movement/movers/magic_jump_controller.h"

#include "engine/core/time.h"
#include "engine/physics/character_controller.h"
#include "engine/reflection/describe.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "units/body/unit_body.h"

namespace korvath {

void MagicJumpController::Jump(Handle<IUnitBody> target, const MagicJumpSettings& data,
                               float duration) {
    // Ends a jump still under way and puts the marker back under the unit, hidden, which is the
    // state ShowAim expects before it detaches it.
    StopJump();
    if (aimObject) {
        aimObject->SetLocalScale(data.aimScale);
        if (const Handle<Renderer> renderer = aimObject->Get<Renderer>()) {
            renderer->OwnMaterial().SetColor("_Color", data.aimColor);
        }
    }
    _state = JumpState::JUMPUP;
    // Without a target PredictLanding changes nothing, so the unit comes down where it started.
    _startPosition = _targetPosition = _landingPoint = Object().Position();
    _target = target;
    PredictLanding(0.0f);
    _routine.Start(RunJump(data, duration));
}

void MagicJumpController::StopJump() {
    _routine.Stop();
    HideAim();
}

void MagicJumpController::OnDestroy() {
    // A marker on show has no parent, so it would not go with the unit.
    if (aimObject) {
        aimObject->Destroy();
    }
}

void MagicJumpController::OnLateUpdate() {
    if (!_routine.IsPlaying()) {
        return;
    }
    if (aimObject) {
        aimObject->SetPosition(_landingPoint);
    }
    IUnitBody& body = Unit().Body();
    body.ForceMoveTo(MoveTowards(body.Position(), _targetPosition, speed * Time::Delta()));
}

// The settings are taken by value because the coroutine resumes in later frames, when the caller's
// may be gone. A duration of 0 skips the loop and its divisions and lands at once.
Routine MagicJumpController::RunJump(MagicJumpSettings data, float duration) {
    for (float time = 0.0f; time < duration;) {
        Advance(data, time / duration, duration - time);
        time += Time::Delta();
        // With a delay of 0.2, the marker's inner part is at scale 0.5 when 0.6 of the time has
        // passed: 0.4 / 0.8.
        if (time / duration >= data.showAimDelay) {
            ShowAim(InverseLerp(data.showAimDelay, 1.0f, time / duration));
        }
        co_await NextFrame();
    }
    // Drops the skin width that PredictLanding added and takes the target's present height; x and
    // z stay as predicted.
    if (_target) {
        _landingPoint.y = _target->Position().y;
    }
    Object().SetPosition(_landingPoint);
    HideAim();
}

void MagicJumpController::Advance(const MagicJumpSettings& data, float progress,
                                  float secondsLeft) {
    // A phase of no length counts as complete, which avoids a division by zero.
    const auto shareOf = [](float part, float whole) { return whole > 0.0f ? part / whole : 1.0f; };
    const float fallStart = data.jumpAnimationFactor + data.inAirAnimationFactor;
    switch (_state) {
    case JumpState::JUMPUP:
        _targetPosition.y =
            Lerp(_startPosition.y, data.maxHeight, shareOf(progress, data.jumpAnimationFactor));
        if (progress >= data.jumpAnimationFactor) {
            _state = JumpState::TOPREACHED;
        }
        break;
    case JumpState::TOPREACHED:
        _startPosition.y = data.maxHeight;
        // The last prediction is made in the call that begins the fall. From then on a target that
        // moves away is not followed.
        PredictLanding(progress >= fallStart ? secondsLeft : 1.0f);
        if (progress >= fallStart) {
            _state = JumpState::FALL;
        }
        break;
    case JumpState::FALL:
        // With shares of 0.3, 0.4 and 0.3 the fall starts at 0.7, so progress 0.85 gives 0.15 /
        // 0.3, halfway down.
        _targetPosition = Lerp(_startPosition, _landingPoint,
                               shareOf(progress - fallStart, data.landAnimationFactor));
        break;
    }
}

void MagicJumpController::PredictLanding(float lookAhead) {
    if (_target) {
        _landingPoint = _target->Position() +
                        Horizontal(_target->Velocity()) * Time::Delta() * lookAhead +
                        axis::Up * _target->CharacterController().skinWidth;
    }
}

void MagicJumpController::ShowAim(float growth) {
    if (aimObject && !aimObject->IsActiveSelf()) {
        // Detached, so that the unit does not carry it along as it moves.
        aimObject->SetParent(nullptr);
        aimObject->SetActive(true);
    }
    if (aimInnerObject) {
        aimInnerObject->SetLocalScale(Vec3(growth));
    }
}

void MagicJumpController::HideAim() {
    if (aimObject) {
        aimObject->SetActive(false);
        if (!Object().IsBeingDestroyed() && aimObject->Parent() != &Object()) {
            aimObject->SetParent(Object());
        }
    }
}

KORVATH_DESCRIBE(MagicJumpSettings) {
    type.Field("maxHeight", &Self::maxHeight)
        .Field("jumpAnimationFactor", &Self::jumpAnimationFactor)
        .Field("inAirAnimationFactor", &Self::inAirAnimationFactor)
        .Field("landAnimationFactor", &Self::landAnimationFactor)
        .Field("showAimDelay", &Self::showAimDelay)
        .Field("aimScale", &Self::aimScale)
        .Field("aimColor", &Self::aimColor);
}

KORVATH_DESCRIBE(MagicJumpController) {
    type.Field("aimObject", &Self::aimObject)
        .Field("aimInnerObject", &Self::aimInnerObject)
        .Field("aimShowDuration", &Self::aimShowDuration)
        .Field("speed", &Self::speed);
}

} // namespace korvath
