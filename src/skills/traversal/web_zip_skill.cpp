/*
 * Pulls the hero in a straight line to a marked point, then leaves him perched there or pushes him
 * on past it. IsAvailable stores the target that the later steps read, so it has to succeed before
 * a use begins. OnBeforeUse then fixes the entry speed and the variant, and OnUse prepares the
 * body and starts SkillSequence. That routine flies in three phases that share `_speed`:
 * accelerate, hold the speed, and arrive along a curve. Animator events cut in from the side to
 * shoot the strands and to start the jump. FinalizeSkill gives back the gravity, layer, camera
 * view and scanner that the zip took over.
 */
#include "skills/traversal/web_zip_skill.h"

#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "metagame/configuration/game_settings_configuration.h"
#include "movement/web_points/web_position_provider.h"
#include "presentation/cameras/camera_manager.h"
#include "presentation/web_strands/math_web_data.h"
#include "presentation/web_strands/web_spawner.h"
#include "skills/states/basic_states.h"
#include "units/body/unit_body.h"
#include "units/contracts/animator_events.h"
#include "units/contracts/unit_animator.h"
#include "units/contracts/unit_movement.h"
#include "units/unit_utils.h"

namespace korvath {
namespace {

constexpr std::string_view ZipStateParameter = "WebZipState";
constexpr int orbaltLayout = 2;
/// Bounds the flight when an acceleration curve ends at 0.
constexpr float slowestFlight = 5.0f;

// An unset condition counts as not passed, so a model with neither IsOnAir nor IsOnPillar gets the
// ground variants.
bool Passes(const UnitConditionRef& condition, const IUnit& unit) {
    return condition && condition.IsPassed(unit);
}

// A duration of 0 counts as finished, which spares the callers a division by zero. The result is
// not clamped: 0.55 of 0.5 gives 1.1.
float Progress(float time, float duration) {
    return duration > 0.0f ? time / duration : 1.0f;
}

} // namespace

// Air is tested before pillar, so a unit that passes both conditions gets an air variant. The
// limit itself is still short: with `shortDistance` 10, a distance of 10 is short and 10.1 is
// long.
WebZipType WebZipSkillModel::GetZipType(const IUnit& unit, float distance) const {
    const bool isShort = distance <= shortDistance;
    if (Passes(IsOnAir, unit)) {
        return isShort ? WebZipType::ShortAir : WebZipType::LongAir;
    }
    if (Passes(IsOnPillar, unit)) {
        return isShort ? WebZipType::ShortPillar : WebZipType::LongPillar;
    }
    return isShort ? WebZipType::ShortGround : WebZipType::LongGround;
}

// With two entries of the same type, the first wins. The fallback needs at least one entry,
// because `at(0)` throws on an empty list.
const WebZipConfig& WebZipSkillModel::GetZipConfig(WebZipType type) const {
    for (const auto& [variantType, variant] : zipVariants) {
        if (variantType == type) {
            return *variant;
        }
    }
    return *zipVariants.at(0).second;
}

WebZipSkill::WebZipSkill(IUnit& unit, const WebZipSkillModel& model,
                         IConfigProviderService& configProviderService,
                         IWebPositionProvider& webPositionProvider,
                         IWebHandlesScanner& webHandlesScanner, ICameraManager& cameraManager,
                         IWebSpawner& webSpawner,
                         const IGameSettingsConfiguration& gameSettingsConfiguration)
    : AbstractActiveSkill(unit, model, configProviderService),
      _webPositionProvider(webPositionProvider), _webHandlesScanner(webHandlesScanner),
      _cameraManager(cameraManager), _webSpawner(webSpawner),
      _gameSettingsConfiguration(gameSettingsConfiguration) {}

bool WebZipSkill::IsAvailable(std::string_view family) {
    // That layout has a button of its own for the zip.
    if (family == "Web" && _gameSettingsConfiguration.SkillsViewVariant() == orbaltLayout) {
        return false;
    }
    if (Cooldown() != 0.0f || !_data.LaunchCondition.IsPassed(_unit) ||
        !_webPositionProvider.HasZipPoint() || _webPositionProvider.IsEnemyZipPoint()) {
        return false;
    }
    // A copy is needed because SkillSequence clears the provider's point before the flight. A
    // refused check returns earlier and leaves the former target in place.
    _targetPosition = _webPositionProvider.CurrentZipPoint();
    return true;
}

// Gives a reason only when the missing point is the single obstacle. During a cooldown, or when
// the launch condition fails, aiming at a roof would not help, so the answer stays empty.
std::string_view WebZipSkill::RefusalReason() {
    const bool isLeftToItsOwnButton =
        _data.skillFamily == "Web" &&
        _gameSettingsConfiguration.SkillsViewVariant() == orbaltLayout;
    if (isLeftToItsOwnButton || Cooldown() != 0.0f || !_data.LaunchCondition.IsPassed(_unit) ||
        _webPositionProvider.HasZipPoint()) {
        return {};
    }
    return refusal::AimAtRoof;
}

// Only records the button. Fly reads the last recorded state once, when the acceleration is over.
bool WebZipSkill::TryContinue(ButtonState btnState) {
    _currentButtonState = btnState;
    return false;
}

void WebZipSkill::OnBeforeUse() {
    // On the ground, the velocity is mostly the press that keeps the hero there.
    const Vec3 velocity = _body.Velocity();
    // On the ground, a velocity of 3 and 4 along the level and 10 downwards counts as 5, not as
    // about 11.2.
    _speedBeforeUse = Length(_unit.Has(attr::InAir) ? velocity : Horizontal(velocity));
    // The variant is chosen once, from the distance at the start, and stays the same while that
    // distance shrinks.
    _zipConfig = &_data.GetZipConfig(_data.GetZipType(_unit, DistanceLeft()));
}

void WebZipSkill::OnUse() {
    // Forgets a HOLD left from the previous use, so that only a state reported during this one can
    // lead to the jump.
    _currentButtonState = ButtonState::PRESS;
    _jumpOut = {};
    // Holds until Fly decides. While it is true, OnSkillComplete does not mark the hero as
    // perched.
    _isJumpOut = true;
    _camera = _cameraManager.PlayerCamera();
    _cachedCameraFOV = _camera->FOV();
    _body.SetGravity(false);
    // The strands are shot at an object, not at a position, so it must exist before a clip can
    // raise the spawn event.
    _generatedTarget = SceneObject::Create("webZippingTempTarget");
    _generatedTarget->SetPosition(_targetPosition);
    UnitUtils::UseOutOfStageLayer(_body);
    _body.SetIsTrigger(true);
    RegisterAnimatorEvents();
    StartSkillSequence();
}

void WebZipSkill::OnSkillComplete() {
    if (!_isJumpOut) {
        _unit.Attributes().TryApply(attr::OnPillar);
    }
    AbstractActiveSkill::OnSkillComplete();
}

void WebZipSkill::FinalizeSkill() {
    _body.SetIsTrigger(false);
    UnitUtils::RestoreLayer(_unit);
    // Stopped before the attribute is removed below, since a JumpOut still running would apply it
    // again afterwards.
    _motion.StopAll();
    ProjectForwardToHorizontal();
    _unit.Attributes().TryRemove(attr::PlayingWebJumpAnimation);
    WidenView(0.0f);
    _body.SetGravity(true);
    UnregisterAnimatorEvents();
    // Emptying the member first means that a second call finds nothing left to destroy.
    if (const Handle<SceneObject> target = std::exchange(_generatedTarget, nullptr)) {
        target->Destroy();
    }
    if (_webHandlesScanner) {
        _webHandlesScanner->Enable();
    }
}

Routine WebZipSkill::SkillSequence() {
    _webHandlesScanner->Disable();
    _webPositionProvider.ClearCurrentZipPoint();
    _unit.Movement().LookAtTarget(_targetPosition, true);
    if (_zipConfig->hasShootAnimation) {
        co_await _stateMachine.Enter<PlayAnimation>(_zipConfig->webShootAniamtion).Play();
    }

    const RoutineHandle takeOff = _motion.Start(TakeOff());
    co_await Fly();
    takeOff.Stop();
    // Drops the velocity that Accelerate left on the body, as the later phases move him by
    // position and never reset it.
    _body.SetVelocity({});
    ProjectForwardToHorizontal();
    if (_isJumpOut) {
        // From here on, walls count again.
        UnitUtils::UseSkillLayer(_body);
        co_await _stateMachine.Enter<PlayAnimation>(_data.jumpAnimation).Play();
        // A clip whose event comes late must not cut the push short.
        co_await _jumpOut;
    }
    SkillComplete();
}

void WebZipSkill::AnimatorEventsListener(std::string_view eventName) {
    if (eventName == AnimatorEventsConfig::WEB_SPAWN) {
        InstantiateWeb(HumanoidBone::LeftHand);
        InstantiateWeb(HumanoidBone::RightHand);
    }
    if (eventName == _data.jumpTrigger) {
        // The handle is kept so that SkillSequence can wait for the push after the clip has ended.
        _jumpOut = _motion.Start(JumpOut());
    }
}

// Plays beside the flight, and gives way when the arrival begins.
Routine WebZipSkill::TakeOff() {
    // Taken before the clip is awaited, because the flight goes on moving the body in the
    // meantime.
    const Vec3 direction = _targetPosition - _body.Position();
    if (!_zipConfig->jumpAniamtion.parameterName.empty()) {
        co_await StartTrigger(_zipConfig->jumpAniamtion);
    }
    _body.SetForward(direction);
    if (_zipConfig->flyAniamtion.parameterName.empty()) {
        ShowFlyStyle();
    } else {
        _unit.Animator().SetTrigger(_zipConfig->flyAniamtion);
    }
}

Routine WebZipSkill::Fly() {
    _unit.Animator().SetAnimatorFloat(ZipStateParameter, 0.0f);
    co_await Accelerate();
    // Both later phases divide by this speed. At 0 their durations would have no end; at 5, a
    // stretch of 20 takes 4 seconds.
    _speed = std::max(_speed, slowestFlight);
    // Decided here for good: a button state that arrives during the rest of the flight no longer
    // changes the ending.
    _isJumpOut = _currentButtonState == ButtonState::HOLD && _data.activatedJump;

    // With a last stretch of 6 and 20 left, he flies 14 straight and arrives over 6. With only 4
    // left, the straight part is 0 and the arrival covers all 4.
    const float lastStretch = std::min(_zipConfig->completeFlyDistance, DistanceLeft());
    co_await FlyStraight(DistanceLeft() - lastStretch);
    // Ends a TakeOff that is still waiting for its clip; otherwise it could turn the body or set
    // the flight's trigger during the arrival.
    _motion.StopAll();
    co_await Arrive(lastStretch);

    // The landing curve may end below 1, so the exact point is set here.
    _body.Transform().SetPosition(_targetPosition);
    WidenView(0.0f);
    _unit.Animator().SetAnimatorFloat(ZipStateParameter, 1.0f);
}

Routine WebZipSkill::Accelerate() {
    const Vec3 direction = Normalized(_targetPosition - _body.Position());
    // A hero who comes in at 40 with a `flySpeed` of 30 keeps 40 as the speed that the curve
    // scales.
    const float fullSpeed = std::max(_zipConfig->flySpeed, _speedBeforeUse);
    _speed = _speedBeforeUse;
    // The check comes before the wait, so a duration of 0 still runs one frame, with progress 1,
    // and takes the speed from the end of the curve.
    for (float time = 0.0f; time <= _zipConfig->accelerationDuration;) {
        co_await NextFrame();
        time += Time::Delta();
        const float progress = Progress(time, _zipConfig->accelerationDuration);
        _speed = _zipConfig->accelerationPattern.Evaluate(progress) * fullSpeed;
        WidenView(progress);
        // A near point would be overshot before the speed is up.
        if (DistanceLeft() <= _speed * Time::Delta()) {
            continue;
        }
        // Close to the target this move is skipped but the loop runs on: at speed 30 and a frame
        // of 0.02 the step is 0.6, so with 0.5 left he waits while speed and view go on changing.
        _body.SetVelocity(direction * _speed);
        _body.ApplyVelocity(Time::Delta());
    }
}

// Interpolates between two fixed ends, so frame errors do not add up. A distance of 0 gives a
// duration of 0, which skips the loop and its division.
Routine WebZipSkill::FlyStraight(float distance) {
    const Vec3 start = _body.Position();
    const Vec3 end = MoveTowards(start, _targetPosition, distance);
    const float duration = distance / _speed;
    for (float time = 0.0f; time < duration;) {
        co_await NextFrame();
        time += Time::Delta();
        CheckCompleteAnimationState();
        _body.ForceMoveTo(Lerp(start, end, time / duration));
    }
}

Routine WebZipSkill::Arrive(float distance) {
    const Vec3 start = _body.Position();
    // The scale stretches the time, not the path: 6 at speed 30 takes 0.2 seconds, and 0.4 with a
    // scale of 2.
    const float duration = distance / _speed * _zipConfig->landTimeScale;
    ShowFlyStyle();
    ProjectForwardToHorizontal();
    for (float time = 0.0f; time <= duration;) {
        co_await NextFrame();
        time += Time::Delta();
        CheckCompleteAnimationState();
        // Clamped because a curve that rises above 1 would carry him beyond the point and push the
        // view past its starting value.
        const float covered =
            Clamp01(_zipConfig->landingPattern.Evaluate(Progress(time, duration)));
        _body.ForceMoveTo(Lerp(start, _targetPosition, covered));
        WidenView(1.0f - covered);
    }
}

// Throws him along his level heading, raised by `jumpAngle`. With 12 before the use, a minimum of
// 15 and 30 degrees, he leaves at 15: about 13 forwards and 7.5 up.
Routine WebZipSkill::JumpOut() {
    constexpr float pushDuration = 0.1f;
    const Vec3 heading = Normalized(Horizontal(_body.Forward()));
    const Vec3 direction = AngleAxis(_data.jumpAngle, Cross(heading, axis::Up)) * heading;
    _body.SetGravity(true);
    _body.SetVelocity(direction * std::max(_speedBeforeUse, _data.jumpMinimalSpeed));
    // Time is added after each step, so frames of 0.04 give three steps, at 0, 0.04 and 0.08.
    for (float time = 0.0f; time <= pushDuration; time += Time::Delta()) {
        co_await NextFrame();
        _body.ApplyVelocity(Time::Delta());
    }
    // The falling state carries the hero for the rest of the clip.
    _unit.Attributes().TryApply(attr::PlayingWebJumpAnimation);
}

void WebZipSkill::ShowFlyStyle() {
    // The number is set before the trigger, so it is in place when the trigger fires. The default
    // style gives the parameter `WebZipId`.
    _unit.Animator().SetAnimatorInt(_zipConfig->flyStyle + "Id", _zipConfig->flyStyleId);
    _unit.Animator().ToggleTrigger(_zipConfig->flyStyle);
}

// Blends towards the perched pose by distance, not time: with a last stretch of 6 and 1.5 left,
// the value is 0.75. A hero about to jump on skips the blend.
void WebZipSkill::CheckCompleteAnimationState() {
    if (!_isJumpOut && DistanceLeft() <= _zipConfig->completeFlyDistance) {
        _unit.Animator().SetAnimatorFloat(
            ZipStateParameter, 1.0f - Progress(DistanceLeft(), _zipConfig->completeFlyDistance));
    }
}

void WebZipSkill::InstantiateWeb(HumanoidBone hand) {
    const bool hasOwnLook = _zipConfig->spawnWebData && _zipConfig->destroyWebData;
    const Handle<IWebRenderer> web =
        hasOwnLook ? _webSpawner.Spawn(*_zipConfig->spawnWebData, *_zipConfig->destroyWebData)
                   : _webSpawner.Spawn();
    web->Shoot(_unit.Animator().GetBone(hand), _generatedTarget);
    // The callback holds its own handle and lifetime, so it reads nothing from the skill when the
    // strand is complete.
    web->OnSpawnComplete().Add(web.Get(),
                               [web, lifetime = _data.webLifetime] { web->Destroy(lifetime); });
}

void WebZipSkill::ProjectForwardToHorizontal() {
    const SceneObject& body = _body.Transform();
    // Straight up, the heading is where the back of the head points away from.
    const Vec3 level = Horizontal(body.Forward());
    _body.SetForward(Length(level) > 0.01f ? level : Horizontal(-body.Up()));
}

// From 60 to 80, a share of 0.5 gives 70. Without a camera nothing happens.
void WebZipSkill::WidenView(float share) {
    if (_camera) {
        _camera->SetFOV(Lerp(_cachedCameraFOV, _zipConfig->flyCameraFOV, share));
    }
}

float WebZipSkill::DistanceLeft() const {
    return Distance(_body.Position(), _targetPosition);
}

Owned<IActiveSkill> WebZipSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<WebZipSkill>(*this, unit, container);
}

KORVATH_ENUM(WebZipType, ShortGround, ShortPillar, ShortAir, LongGround, LongPillar, LongAir);

KORVATH_DESCRIBE(WebZipConfig) {
    type.Field("hasShootAnimation", &Self::hasShootAnimation)
        .Field("webShootAniamtion", &Self::webShootAniamtion)
        .Field("jumpAniamtion", &Self::jumpAniamtion)
        .Field("accelerationPattern", &Self::accelerationPattern)
        .Field("accelerationDuration", &Self::accelerationDuration)
        .Field("flySpeed", &Self::flySpeed)
        .Field("flyCameraFOV", &Self::flyCameraFOV)
        .Field("flyAniamtion", &Self::flyAniamtion)
        .Field("flyStyle", &Self::flyStyle)
        .Field("flyStyleId", &Self::flyStyleId)
        .Field("landingPattern", &Self::landingPattern)
        .Field("landTimeScale", &Self::landTimeScale)
        .Field("completeFlyDistance", &Self::completeFlyDistance)
        .Field("spawnWebData", &Self::spawnWebData)
        .Field("destroyWebData", &Self::destroyWebData);
}

// Covers the fields this model declares itself; inherited ones such as `skillFamily` are not
// listed here.
KORVATH_DESCRIBE(WebZipSkillModel) {
    type.Field("LaunchCondition", &Self::LaunchCondition)
        .Field("IsOnPillar", &Self::IsOnPillar)
        .Field("IsOnAir", &Self::IsOnAir)
        .Field("shortDistance", &Self::shortDistance)
        .Field("webLifetime", &Self::webLifetime)
        .Field("activatedJump", &Self::activatedJump)
        .Field("jumpAnimation", &Self::jumpAnimation)
        .Field("jumpAngle", &Self::jumpAngle)
        .Field("jumpMinimalSpeed", &Self::jumpMinimalSpeed)
        .Field("jumpTrigger", &Self::jumpTrigger)
        .Field("zipVariants", &Self::zipVariants);
}

} // namespace korvath
