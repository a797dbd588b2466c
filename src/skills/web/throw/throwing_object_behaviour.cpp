/*
 * Swings an object round the hero on a turning anchor and hands it over to be thrown. The pull
 * stage records which way the hero faces, the spin stage builds the anchor and later uses that
 * direction to choose the landing point, and the throw stage relies on both. Tweens turn and lift
 * the anchor while a routine keeps it at the hero and sweeps the strand's path. Anchor, tweens and
 * trail last across stages until they are let go together.
 */
#include "skills/web/throw/throwing_object_behaviour.h"

#include "engine/core/time.h"
#include "skills/web/throw/web_throw_skill.h"
#include "units/body/unit_body.h"
#include "units/contracts/unit_animator.h"
#include "units/contracts/unit_movement.h"
#include "units/unit_utils.h"
#include "utility/pools/pools_manager.h"

namespace korvath {
namespace {

constexpr float FullTurn = 360.0f;

} // namespace

// Hero and model are kept by reference and must outlive this object.
AbstractThrowingObjectBehaviour::AbstractThrowingObjectBehaviour(IUnit& unitInvoker,
                                                                 const WebThrowSkillModel& model)
    : _data(model), _unitInvoker(unitInvoker),
      _webDrawer(unitInvoker.Transform().Get<WebThrowDrawer>()) {}

Routine AbstractThrowingObjectBehaviour::StageBehaviour(WebThrowStage stage) {
    switch (stage) {
    case WebThrowStage::Pull:
        // Taken before the spin, so the landing point depends on where the hero faced at the pull
        // and not on how he has turned since.
        _startUnitDirection = _unitInvoker.Body().Forward();
        Pull();
        break;
    case WebThrowStage::Rotate:
        co_await Spin();
        break;
    case WebThrowStage::Throw:
        co_await Throw();
        break;
    }
}

Routine AbstractThrowingObjectBehaviour::WindUp() {
    _unitInvoker.Movement().LookAtTarget(_landObjectPosition, true);
    const float windUp = _unitInvoker.Animator().SetTrigger(_data.rotateToThrowTrigger);
    const float flight = _unitInvoker.Animator().GetDuration(_data.throwTrigger);
    // The turn runs on into the flight, though this routine waits only for the wind-up. A wind-up
    // of 0.4 seconds, a flight of 1 and an extra share of 0.25 give a turn of 0.65 seconds.
    const float turnTime = windUp + flight * _data.extraRotationDuration;
    Sequence(Tween::TurnBy(_rotateAnchorObject, _data.pullAngle, turnTime).SetEase(Ease::Linear));
    Sequence(Tween::MoveBy(_rotateAnchorObject, TweenAxis::Y, RotateHeight(), windUp + flight)
                 .SetEase(_data.throwHeightCurve));
    co_await Seconds(windUp);
}

float AbstractThrowingObjectBehaviour::Release() {
    // Listeners hear that the object is free before the strand is removed, and both happen before
    // the throw animation starts.
    _onThrowAction.Invoke(RotateEndAction);
    _removeWebAction.Invoke();
    return _unitInvoker.Animator().SetTrigger(_data.throwTrigger);
}

void AbstractThrowingObjectBehaviour::LetGo() {
    // Motion stops first, since the tweens and the coroutine act on the anchor and the object that
    // are about to be parted. The children are then detached so that they do not go with the
    // anchor. A second call finds these members empty and does no harm to the freed object.
    KillSequences();
    _correctRotationDistanceCoroutine.Stop();
    ReturnTrail();
    if (const Handle<SceneObject> anchor = std::exchange(_rotateAnchorObject, {})) {
        for (const Handle<SceneObject>& child : anchor->Children()) {
            child->SetParent({});
        }
        anchor->Destroy();
    }
}

void AbstractThrowingObjectBehaviour::AttachTrail(const std::string& key,
                                                  Handle<SceneObject> parent) {
    _throwTrail = PoolsManager::Instance()->RetrieveElement<ProgressivePoolObject>(
        key, [parent](ProgressivePoolObject& trail) {
            trail.Object().SetParent(parent);
            trail.Object().SetLocalPosition({});
        });
}

void AbstractThrowingObjectBehaviour::ReturnTrail() {
    if (const Handle<ProgressivePoolObject> trail = std::exchange(_throwTrail, {})) {
        trail->ReturnElement();
    }
}

DamageObject AbstractThrowingObjectBehaviour::Stamped(const DamageObject& damage) const {
    return AbstractWebThrowSkill::Stamped(damage, _unitInvoker, _data);
}

Routine AbstractThrowingObjectBehaviour::Spin() {
    const Handle<SceneObject> thrown = ThrowingObject();
    _rotateAnchorObject = SceneObject::Create("Parent_of_" + thrown->Name());
    // The anchor is placed before the object is attached, as moving it afterwards would carry the
    // object along.
    _rotateAnchorObject->SetPosition(_unitInvoker.Position());
    thrown->SetParent(_rotateAnchorObject);
    PrepareTrail();
    thrown->SetLayer(UnitUtils::IgnoreRaycastLayer());
    const float oneSpin = _unitInvoker.Animator().SetTrigger(_data.rotateTrigger);
    // The pull angle is held back for the wind-up. With a minimum rotation of 720, a pull angle of
    // 90 and 0.8 seconds for one spin, the anchor turns by 630 degrees in 1.4 seconds.
    const float angle = _data.minRotation - _data.pullAngle;
    const float spinTime = oneSpin * angle / FullTurn;
    RotateObjectPreparations();

    Sequence(Tween::MoveBy(_rotateAnchorObject, TweenAxis::Y, RotateHeight(), spinTime)
                 .SetEase(_data.rotateHeightCurve));
    Sequence(Tween::TurnBy(_rotateAnchorObject, angle, spinTime).SetEase(Ease::Linear));
    // Runs beside the spin and is never given longer than the spin itself takes.
    _correctRotationDistanceCoroutine.Start(AbstractWebThrowSkill::MoveToRotationDistanceRoutine(
        std::min(_data.correctDistanceDuration, spinTime), thrown, _data.rotateDistance));
    co_await ControlTargetAnchorPosition(spinTime);
    co_await TurnToRelease(oneSpin);
}

Routine AbstractThrowingObjectBehaviour::TurnToRelease(float oneSpin) {
    const Handle<SceneObject> thrown = ThrowingObject();
    _landObjectPosition = AbstractWebThrowSkill::CalculateLandPoint(_unitInvoker, _data, *thrown,
                                                                    _startUnitDirection);
    // What is left to turn before the wind-up takes over. With a pull angle of 90, a measured
    // angle of 200 leaves 110, while 60 is too little and gains a full turn, leaving 330.
    float angle = AbstractWebThrowSkill::GetCorrectAngle(
        thrown->Position(), _rotateAnchorObject->Position(), _landObjectPosition);
    // The wind-up makes the last part of the turn.
    angle += (angle < _data.pullAngle ? FullTurn : 0.0f) - _data.pullAngle;
    WriteDebugView(angle);
    // Too short a turn gets one more round: with a limit of 120, the 110 becomes 470.
    if (angle < _data.rotateToThrowAngle) {
        angle += FullTurn;
    }
    // Only the time is shortened here, not the angle, so this turn runs faster than the spin. With
    // a limit of 120, a pull angle of 90 and 0.9 seconds a spin, 470 degrees take 0.9 * 440 / 360
    // = 1.1 seconds.
    const float duration =
        oneSpin * (angle - std::abs(_data.rotateToThrowAngle - _data.pullAngle)) / FullTurn;
    Sequence(Tween::TurnBy(_rotateAnchorObject, angle, duration).SetEase(Ease::Linear));
    co_await ControlTargetAnchorPosition(duration);
}

Routine AbstractThrowingObjectBehaviour::ControlTargetAnchorPosition(float duration) {
    const Handle<SceneObject> chest = _unitInvoker.Animator().GetBone(HumanoidBone::Chest);
    for (float elapsed = 0.0f; elapsed < duration; elapsed += Time::Delta()) {
        const Vec3 pivot = chest->Position();
        // Only x and z follow the chest. The height belongs to the tween that lifts the anchor,
        // and writing it here would undo that.
        _rotateAnchorObject->SetPosition({pivot.x, _rotateAnchorObject->Position().y, pivot.z});
        // A frame in which no time passes, as in a pause, makes no knock-off attempt.
        if (Time::Delta() > 0.0f) {
            const SceneObject& thrown = *ThrowingObject();
            // The far end is brought to chest height, so the sweep stays level however high the
            // object has risen.
            const Vec3 end{thrown.Position().x, pivot.y, thrown.Position().z};
            AbstractWebThrowSkill::KnockOffAttempt(_unitInvoker, _data, pivot, end, thrown);
        }
        co_await NextFrame();
    }
}

void AbstractThrowingObjectBehaviour::WriteDebugView(float rotateAngle) {
    // The drawer is optional: without one on the hero's transform there is nothing to fill in.
    if (!_webDrawer) {
        return;
    }
    const Vec3 anchor = _rotateAnchorObject->Position();
    const Vec3 toLanding = Normalized(_landObjectPosition - anchor);
    _webDrawer->radius = _data.rotateDistance;
    _webDrawer->targetDirection = Horizontal(toLanding);
    _webDrawer->throwedObjectDirection =
        Horizontal(Normalized(ThrowingObject()->Position() - anchor));
    // Written before any extra round is added, so it can be 360 less than the turn really made.
    _webDrawer->rotateAngle = rotateAngle;
    _webDrawer->rotateToThrowAngle = _data.pullAngle;
    // The point opposite the landing: with a distance of 2 and the landing straight ahead, it lies
    // 2 behind the anchor.
    _webDrawer->throwPosition = anchor - toLanding * _data.rotateDistance;
}

void AbstractThrowingObjectBehaviour::KillSequences() {
    // Finished tweens also stay in the list until this runs, so it may hold those of several
    // stages.
    for (const Tween& tween : std::exchange(_sequences, {})) {
        tween.Kill();
    }
}

} // namespace korvath
