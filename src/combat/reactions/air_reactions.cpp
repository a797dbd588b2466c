/*
 * Lifts, drops or lowers a unit with coroutines that Start launches and that finish by calling
 * Complete. Start and the coroutine change attributes, layer, gravity or collider, and OnInterrupt
 * puts them back. In all but SetGravityReaction, completion runs through OnInterrupt too, so a new
 * change needs its counterpart there. GravityLandReaction moves by velocity until the unit lands,
 * while the two tweened reactions look up the floor height first and interpolate towards it.
 */
#include "combat/reactions/air_reactions.h"

#include "combat/reactions/landing_watch.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "units/body/gravity.h"
#include "units/body/unit_body.h"
#include "units/contracts/unit_animator.h"
#include "units/contracts/unit_movement.h"
#include "units/unit_state/unit_state.h"
#include "units/unit_utils.h"
#include "utility/routines/coroutine_extention.h"

namespace korvath {
namespace {

constexpr float FloorSearchDepth = 20.0f;

// The ray starts at the collider's centre, above the feet, so a floor that the feet already touch
// still lies ahead of it. The result is empty when no floor is within reach, and the callers then
// use height 0.
std::optional<float> FloorHeightUnder(const IUnitBody& body, LayerMask floors) {
    const auto hit =
        Physics::Raycast({body.ColliderCenter(), axis::Down}, FloorSearchDepth, floors);
    return hit ? std::optional(hit->point.y) : std::nullopt;
}

void MoveToHeight(IUnitBody& body, float height) {
    body.ForceMoveTo({body.Position().x, height, body.Position().z});
}

/// Waits a frame, then takes the body to `height` at an even speed. It ends in the frame of
/// arrival.
Routine LowerTo(Handle<IUnitBody> body, float height, float duration) {
    const float start = body->Position().y;
    float elapsed = 0.0f;
    do {
        co_await NextFrame();
        elapsed += Time::Delta();
        // From height 4 to 0 in 0.5 s, the body is at 2 after 0.25 s. The last pass uses the exact
        // height, so a long frame can't overshoot, and a duration of zero arrives after one frame
        // without dividing by it.
        MoveToHeight(*body, elapsed < duration ? Lerp(start, height, elapsed / duration) : height);
    } while (elapsed < duration);
}

} // namespace

void LaunchUpReaction::Start() {
    UnitUtils::UseSkillLayer(_unit.Body());
    for (const UnitAttribute attribute : {attr::InAir, attr::FlyingUp, attr::LaunchingUp}) {
        Attributes().Apply(attribute);
    }
    // Gravity would pull against the height curve that Launch plays.
    _unit.Body().SetGravity(false);
    _routine.Start(Launch());
}

void LaunchUpReaction::OnInterrupt() {
    // The lift has to end before gravity returns, or both would set the height.
    _sideRoutine.Stop();
    for (const UnitAttribute attribute : {attr::InAir, attr::FlyingUp, attr::LaunchingUp}) {
        Attributes().Remove(attribute);
    }
    UnitUtils::RestoreLayer(_unit);
    // The launcher that caused this protects its victim on the way up.
    UnitUtils::MadeNonInvulnerable(_unit);
    _unit.Body().SetGravity(true);
}

Routine LaunchUpReaction::Launch() {
    co_await EndOfFrame();
    _unit.Movement().StopMove();
    // The clip's length times both the lift and the wait, so they run equally long.
    const float duration = _unit.Animator().SetTrigger(Data().hitInfo);
    const AnimatedCurveData& height = Data().heightCurveData;
    _sideRoutine.Start(
        CoroutineUtility::MoveYAxis(_unit.Transform(), duration, height.valueScaler, height.curve));
    co_await Seconds(duration);
    Complete();
}

void GravityLandReaction::Start() {
    if (_unit.State().IsOnGround()) {
        Complete();
        return;
    }
    UnitUtils::UseSkillLayer(_unit.Body());
    _routine.Start(Fall());
}

void GravityLandReaction::OnComplete() {
    _unit.Animator().ShowDustEffectLand();
    OnInterrupt();
}

void GravityLandReaction::OnInterrupt() {
    // A unit that died in the air stays intangible.
    if (!_unit.Has(attr::Dead)) {
        UnitUtils::RestoreLayer(_unit);
    }
    _unit.Animator().SetAnimatorBool("isGrounded", true);
    _unit.Animator().SetAnimatorBool("Falling", false);
    // Set only by Fall, just before it applies the two attributes. A unit that was on the ground
    // at Start therefore loses nothing here that it wasn't given, and clearing the flag makes a
    // second call harmless to them.
    if (std::exchange(_isFalling, false)) {
        Attributes().Remove(attr::FlyingDown);
        Attributes().Remove(attr::InAir);
    }
}

Routine GravityLandReaction::Fall() {
    _isFalling = true;
    Attributes().Apply(attr::FlyingDown);
    Attributes().Apply(attr::InAir);
    _unit.Body().SetGravity(true);
    _unit.Animator().SetAnimatorBool("isGrounded", false);
    _unit.Animator().SetAnimatorBool("Falling", true);
    _sideRoutine.Start(ApplyGravityUntil(_unit, [this] { return !_unit.State().IsOnGround(); }));
    LandingWatch landing(_unit.Body().Position().y);
    while (!_unit.State().IsOnGround()) {
        _unit.Body().ApplyVelocity(Time::Delta());
        co_await NextFrame();
        // Ends the fall of a body that has stopped sinking although its state doesn't report
        // ground, as the loop condition alone would never let it out.
        if (landing.HasComeToRest(_unit.Body().Position().y, Time::Delta())) {
            break;
        }
    }
    _unit.Movement().StopMove();
    Complete();
}

void TweenedLandReaction::Start() {
    // With gravity and root motion both off, the tween alone decides the height.
    _unit.Body().SetGravity(false);
    _unit.Movement().SetDisableRootMotion(true);
    Attributes().TryApply(attr::InAir);
    Attributes().TryApply(attr::FlyingDown);
    _routine.Start(Land(_unit.Animator().SetTrigger(Data().fallAnimation)));
}

void TweenedLandReaction::OnComplete() {
    OnInterrupt();
    _unit.Animator().ShowDustEffectLand();
}

void TweenedLandReaction::OnInterrupt() {
    _unit.Body().SetGravity(true);
    _unit.Movement().SetDisableRootMotion(false);
    Attributes().Remove(attr::InAir);
    Attributes().Remove(attr::FlyingDown);
}

Routine TweenedLandReaction::Land(float duration) {
    // A clip without length completes at once and leaves the unit at its present height.
    if (duration > 0.0f) {
        co_await NextPhysicsStep();
        IUnitBody& body = _unit.Body();
        const LayerMask floors = LayerMask(UnitUtils::AreaLayer()) | UnitUtils::EnvironmentLayer() |
                                 UnitUtils::StageLayer();
        const std::optional<float> floor = FloorHeightUnder(body, floors);
        // A missing floor doesn't stop the reaction: it is logged, and the unit is lowered to
        // height 0.
        if (!floor) {
            Log::Error("Skill: Floor not found");
        }
        co_await LowerTo(body, floor.value_or(0.0f), duration);
        co_await NextFrame();
        // Set once more a frame after arrival, in case something else moved the body in between.
        MoveToHeight(body, floor.value_or(0.0f));
    }
    Complete();
}

void TweenFallDownReaction::Start() {
    // Asked first: applying InAir is what makes a unit count as off the ground.
    const bool beganOnGround = _unit.State().IsOnGround();
    // Applied even when the unit is on the ground, because completing removes both attributes
    // without asking whether they were set.
    Attributes().Apply(attr::InAir);
    Attributes().Apply(attr::FlyingDown);
    if (beganOnGround) {
        Complete();
        return;
    }
    _unit.Body().SetIsTrigger(true);
    _unit.Animator().SetTrigger(Data().fallAnimation);
    // The floor is looked up once, before the fall begins, so the goal stays fixed even if the
    // unit is moved sideways on the way.
    _routine.Start(Fall(FloorHeightUnder(_unit.Body(), _unit.Movement().Settings().WalkableLayer())
                            .value_or(0.0f)));
}

void TweenFallDownReaction::OnInterrupt() {
    _unit.Body().SetIsTrigger(false);
    Attributes().Remove(attr::InAir);
    Attributes().Remove(attr::FlyingDown);
    if (!_unit.Has(attr::Dead)) {
        UnitUtils::RestoreLayer(_unit);
    }
}

Routine TweenFallDownReaction::Fall(float floorHeight) {
    co_await NextFrame();
    UnitUtils::UseSkillLayer(_unit.Body());
    co_await LowerTo(_unit.Body(), floorHeight, Data().fallDuration);
    Complete();
}

void SetGravityReaction::OnComplete() {
    _unit.Body().SetGravity(Data().gravity);
}

// Interruption turns gravity on whatever the data asked for; only completion uses the data's
// value.
void SetGravityReaction::OnInterrupt() {
    _unit.Body().SetGravity(true);
}

KORVATH_DESCRIBE(LaunchUpReactionData) {
    type.Field("hitInfo", &Self::hitInfo).Field("heightCurveData", &Self::heightCurveData);
}

KORVATH_DESCRIBE(GravityLandReactionData) {}

KORVATH_DESCRIBE(TweenedLandReactionData) {
    type.Field("fallAnimation", &Self::fallAnimation);
}

// Lists only the field added here; fallAnimation is described with TweenedLandReactionData, from
// which this data inherits it.
KORVATH_DESCRIBE(TweenFallDownReactionData) {
    type.Field("fallDuration", &Self::fallDuration);
}

KORVATH_DESCRIBE(SetGravityReactionData) {
    type.Field("gravity", &Self::gravity);
}

} // namespace korvath
