/*
 * Carries the hero through a chain of web swings: a jump if he starts on the ground, then rounds
 * of waiting for an anchor point, swinging from it and letting go. In a swing, a physics routine
 * feeds forces to the pendulum while the frame loop moves and animates the body, and both stop on
 * the same test. With AutoSwinging the rounds go on while the button is held. A fight that the
 * position provider names as goal can end a jump or swing early and bend the flight down into it.
 * Interrupting may clear the pendulum in the middle of a step, so code after such a step looks at
 * it again.
 */
#include "skills/traversal/web_swinging_skill.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/effects/debug_lines.h"
#include "movement/movement_utility.h"
#include "presentation/audio/global_audio_player.h"
#include "presentation/cameras/camera_manager.h"
#include "presentation/web_strands/web_spawner.h"
#include "skills/traversal/fight_ground.h"
#include "units/body/gravity.h"
#include "units/body/unit_body.h"
#include "units/contracts/unit_animator.h"
#include "units/contracts/unit_movement.h"
#include "units/contracts/unit_presentation.h"
#include "units/factory/unit_settings.h"
#include "units/unit_state/unit_state.h"
#include "units/unit_utils.h"
#include "utility/pools/effect_pool.h"

namespace korvath {
namespace {

/// Degrees before the bottom of a swing at which the air is heard.
constexpr float RushAngle = -25.0f;

} // namespace

WebSwingingSkill::WebSwingingSkill(IUnit& unit, const WebSwingingSkillModel& model,
                                   IConfigProviderService& configProviderService,
                                   IWebPositionProvider& webPositionProvider,
                                   IWebSpawner& webSpawner, ICameraManager& cameraManager,
                                   const SwingDebugSettings& debugSettings)
    : AbstractActiveSkill(unit, model, configProviderService),
      _webPositionProvider(webPositionProvider), _webSpawner(webSpawner),
      _cameraManager(cameraManager), _debugSettings(debugSettings) {}

bool WebSwingingSkill::IsAvailable(std::string_view) {
    return Cooldown() == 0.0f && _data.RunSkillCondition.IsPassed(_unit);
}

// The way the button reaches a running swing: the state is only stored here, and the loops read it
// through IsButtonDown the next time they test.
bool WebSwingingSkill::TryContinue(ButtonState btnState) {
    _btnState = btnState;
    return false;
}

std::optional<WebSwingPoint> WebSwingingSkill::CurrentSwingPoint() const {
    // A point that is chosen but not yet swung from is not reported.
    return _pendulum ? _selectedSwingPoint : std::nullopt;
}

void WebSwingingSkill::OnBeforeUse() {
    _isSittingOnPillar = _unit.Has(attr::OnPillar);
    // Kept from before the skill starts; OnUse puts it back on the body.
    _cachedVelocity = _body.Velocity();
    ShowShadow(false);
}

void WebSwingingSkill::OnUse() {
    _cameraManager.SetCamera(CameraType::WebSwing, false);
    // Stands in until TryContinue brings a newer state. A released state left from the last use
    // would end the wait for a point at once.
    _btnState = _data.useButtonTrigger;
    _body.SetVelocity(_cachedVelocity);
    // Subscribed before the sequence starts, so that a landing in its first steps is noticed.
    _attributeChanges =
        _unit.Attributes().OnAttributesChanged().Subscribe([this] { UpdateAttributes(); });
    StartSkillSequence();
}

void WebSwingingSkill::FinalizeSkill() {
    // Comes first, so that attribute changes made further down cannot call UpdateAttributes and
    // interrupt the skill again.
    _attributeChanges.Reset();
    _physicsSteps.StopAll();
    // Moved out before the interrupt, so the member is already empty if anything called from there
    // looks at it; the local keeps the jump alive until it is done.
    if (const Owned<JumpSkill> jump = std::move(_jump)) {
        jump->Interrupt();
    }
    _pendulum.reset();
    _selectedSwingPoint.reset();
    _isComingToTheFight = false;
    _isFlungIntoTheFight = false;
    ShowShadow(true);
    _unit.Attributes().TryRemove(attr::PlayingWebJumpAnimation);
    DespawnWeb();
    TryDestroyWebAnchor();
}

// A landing or a wall can interrupt the skill from inside any step, and a stopped routine runs on
// to its next wait: hence the tests of IsUsed.
Routine WebSwingingSkill::SkillSequence() {
    if (IsOnGround()) {
        co_await JumpSequence();
    }
    while (IsUsed() && !_isFlungIntoTheFight) {
        co_await WaitForSwingPoint();
        // The wait also ends on a landing, a released button or an interrupt, and then there is
        // nothing to swing from.
        if (!IsUsed() || !IsButtonDown() || IsOnGround() || !_selectedSwingPoint) {
            break;
        }
        // Kept for the next search, which asks for the other hand, so swings ask for left and
        // right in turn.
        _lastHand = _selectedSwingPoint->Hand;
        co_await SwingSequence();
        // The pendulum is gone only if the skill was finalized during the swing.
        if (!_pendulum) {
            break;
        }
        // Read before the pendulum goes, since the release velocity and clip depend on it.
        const float angle = _pendulum->Angle();
        _pendulum.reset();
        _selectedSwingPoint.reset();
        co_await SwingReleaseSequence(angle);
        // Flung down into the fight, he is let down there, whether or not the button is held.
        if (!IsButtonDown() || !_data.AutoSwinging || IsOnGround() || _isFlungIntoTheFight) {
            break;
        }
    }
    SkillComplete();
}

Routine WebSwingingSkill::JumpSequence() {
    const JumpSkillModel& model = *_data.JumpModel;
    _jump = std::make_unique<JumpSkill>(_unit, model, *ConfigProvider());
    if (_isSittingOnPillar) {
        // Added to the velocity he has, so that he leaves the perch the way he faces.
        _body.SetVelocity(_body.Velocity() + _body.Forward() * _data.jumpFromPillarSpeed);
    }
    _jump->Use();
    while (_jump->Status() == SkillStatus::Running && !TryLeapIntoTheFight()) {
        co_await NextFrame();
    }

    // Gravity acts in physics steps while the loop below moves the body in frames. Both last while
    // he rises faster than MaxYVelocityCondition.
    _physicsSteps.Start(ApplyGravityUntil(_unit, [this] { return IsRising(); }));
    while (!TryStartWallRunning() && IsRising() && _body.Gravity()) {
        // Steering would pull him off the course that FlingIntoTheFight has worked out.
        if (!_isFlungIntoTheFight) {
            SteerJump(_unit, model);
        }
        _body.ApplyVelocity(Time::Delta());
        UnitUtils::TurnVelocityToForward(_unit, _body.Velocity());
        co_await NextFrame();
    }
}

Routine WebSwingingSkill::WaitForSwingPoint() {
    // While this is on, UpdateAttributes treats a landing as the end of the skill.
    _unit.Attributes().TryApply(attr::PlayingWebJumpAnimation);
    while (IsUsed() && IsButtonDown() && !IsOnGround()) {
        // No point is sought during a fast climb: with a condition of 5, he waits at an upward
        // speed of 8 and looks at 4. An empty result is tried again next frame.
        if (!IsRising()) {
            TryUpdateWebHandle();
        }
        if (_selectedSwingPoint) {
            break;
        }
        // Not reached in the frame that finds a point, so the note stays that of the frame before,
        // which HasFallenThisFrame needs.
        NoteFrame();
        co_await NextFrame();
    }
    _unit.Attributes().TryRemove(attr::PlayingWebJumpAnimation);
}

Routine WebSwingingSkill::SwingSequence() {
    const Vec3 velocity =
        _data.ResetSpeed ? Vec3() : _body.Velocity() * _data.SwingInitialSpeedScale;
    // Set before the pendulum is made, because it begins from the body's velocity. A speed of 10
    // scaled by 1.3 gives 13; with a minimum of 15 he starts at 15 in the same direction.
    _body.SetVelocity(Normalized(velocity) * std::max(Length(velocity), _data.VelocityMinimal));
    _pendulum.emplace(_data, _unit, _selectedSwingPoint->Position, _debugSettings);
    _peakSpeed = 0.0f;
    // Judged once, by the way to the anchor. IsOverTheFight cuts short only swings that began
    // towards the fight.
    _isComingToTheFight =
        IsComingToTheFight(Horizontal(_selectedSwingPoint->Position - _body.Position()));
    float untilAnimation = ShootWeb();
    bool isAnimating = false;
    bool hasRushed = false;
    _physicsSteps.Start(ApplyForces());

    // A swing lasts a frame at least, so that one that ends at once cannot spin the loop.
    // The falling state may already have moved the hero in the frame the strand takes hold, and a
    // second step then would jerk him forwards.
    for (bool goesOn = IsUsed(), hasMoved = HasFallenThisFrame(); goesOn;
         goesOn = KeepsSwinging(), hasMoved = false) {
        if (!hasMoved) {
            _pendulum->UpdatePosition(Time::Delta(), Camera::Main()->Object().Forward(),
                                      FromGroundPlane(_unit.State().MoveDirection));
        }
        RotateUnitToVelocity();
        untilAnimation -= Time::Delta();
        // Tested again because moving the body can end the skill and clear the pendulum. The swing
        // clip waits until the clip of the shot has run its time.
        if (_pendulum && untilAnimation <= 0.0f) {
            AnimateSwing(!std::exchange(isAnimating, true));
        }
        // The exchange is reached only past the angle, so this happens once in a swing. One that
        // begins at -10 degrees has it in its first frame.
        if (_pendulum && _pendulum->Angle() > RushAngle && !std::exchange(hasRushed, true)) {
            GlobalAudioPlayer::PlaySFX(_data.RushSound);
            _unit.Animator().CreateAndPlayEffect(_data.RushEffect.Get());
        }
        if (_debugSettings.drawPathTrail) {
            Engine::Get<DebugLines>().Line(_body.Position(), _body.Position() + axis::Down * 0.1f,
                                           Color(1, 0, 1), _debugSettings.pathTrailDuration);
        }
        co_await NextFrame();
    }
    // The force routine may still be waiting for its next step, and the pendulum is about to be
    // cleared.
    _physicsSteps.StopAll();
}

Routine WebSwingingSkill::ApplyForces() {
    // The release conditions are thus tested in physics steps as well as in frames.
    while (KeepsSwinging()) {
        _pendulum->CalculateForces(Time::PhysicsStep);
        co_await NextPhysicsStep();
    }
}

Routine WebSwingingSkill::SwingReleaseSequence(float angle) {
    DespawnWeb();
    Vec3 release = _data.GetReleaseVelocity(angle, _body.Velocity());
    // The minimum comes before the scale and the limit: a minimum of 5 with a scale of 0.8 leaves
    // at least 4, and the limit can lower it further.
    release.y = std::max(release.y, _data.ReleaseVelocityMinimalY);
    _body.SetVelocity(
        ClampLength(release * _data.GetVelocityScaleForAngle(angle), _data.VelocityLimit));
    // Asked anew with the release velocity, since IsOverTheFight judged by the speed on the rope.
    // The flag is cleared whatever the answer.
    const std::optional<Vec3> intoTheFight = std::exchange(_isComingToTheFight, false)
                                                 ? FlingIntoTheFight(_body.Velocity())
                                                 : std::nullopt;
    if (intoTheFight) {
        _body.SetVelocity(*intoTheFight);
    }
    _isFlungIntoTheFight = intoTheFight.has_value();
    // Neither the rope nor the falling state moves him in this frame; without this step he would
    // hang still for a frame as he lets go.
    _body.ApplyVelocity(Time::Delta());

    if (const WebSwingCompleteConfig* config = _data.GetCompleteConfig(angle)) {
        const float duration = _unit.Animator().SetTrigger(config->ReleaseAnimation);
        _unit.Attributes().TryApply(attr::PlayingWebJumpAnimation);
        for (float left = duration; left > 0.0f; left -= Time::Delta()) {
            // Noted here too, because the next strand may take hold in the first frame after the
            // clip.
            NoteFrame();
            co_await NextFrame();
        }
        _unit.Attributes().TryRemove(attr::PlayingWebJumpAnimation);
    }
}

void WebSwingingSkill::NoteFrame() {
    _notedFrame = Time::Frame();
    _notedPosition = _body.Position();
}

bool WebSwingingSkill::HasFallenThisFrame() const {
    // A note from frame 100 counts only in frame 101. If the position has changed since, something
    // else has already moved him.
    return Time::Frame() == _notedFrame + 1 && _body.Position() != _notedPosition;
}

// A released button goes on to None a frame later.
bool WebSwingingSkill::IsButtonDown() const {
    return _btnState == ButtonState::PRESS || _btnState == ButtonState::HOLD;
}

bool WebSwingingSkill::IsRising() const {
    // Above the condition, not above zero: a slow climb does not count as rising.
    return _body.Velocity().y > _data.MaxYVelocityCondition;
}

bool WebSwingingSkill::IsOnGround() const {
    return _unit.State().IsOnGround();
}

bool WebSwingingSkill::KeepsSwinging() {
    // The order matters. TryAutoReleaseWeb reads the pendulum, so that is tested first;
    // TryStartWallRunning interrupts the skill, so it comes last, when nothing else ends the
    // swing.
    return _pendulum && IsButtonDown() && !IsOverTheFight() && !TryAutoReleaseWeb() &&
           !TryStartWallRunning();
}

// A leap at the fight from its edge would carry him over it and out the far side: once he is off
// the ground he comes down in it instead, and shoots no strand. The leap from a perch over the
// fight is the swing that opens it, and stays one.
bool WebSwingingSkill::TryLeapIntoTheFight() {
    const Vec3 velocity = _body.Velocity();
    if (_isSittingOnPillar || IsOnGround() || velocity.y <= 0.0f ||
        !IsComingToTheFight(Horizontal(velocity))) {
        return false;
    }
    const std::optional<Vec3> intoTheFight = FlingIntoTheFight(velocity);
    if (!intoTheFight) {
        return false;
    }
    // Interrupted before the new velocity is set, so that nothing the jump does on ending can
    // overwrite it.
    _jump->Interrupt();
    if (const Vec3 heading = Horizontal(*intoTheFight); !IsZero(heading)) {
        _body.SetForward(heading);
    }
    _body.SetVelocity(*intoTheFight);
    _isFlungIntoTheFight = true;
    return true;
}

bool WebSwingingSkill::IsComingToTheFight(Vec3 way) const {
    const std::optional<Vec3> fight = _webPositionProvider.SwingGoal();
    const Vec3 toFight = fight ? Horizontal(*fight - _body.Position()) : Vec3(0.0f);
    // Beyond the radius any direction counts as coming; within it, he must be heading towards the
    // middle.
    return fight && (Length(toFight) > fight_ground::Radius ||
                     Angle(way, toFight) < fight_ground::AheadDegrees);
}

bool WebSwingingSkill::IsOverTheFight() const {
    // True as soon as letting go at the present velocity would bring him down in the fight.
    return _isComingToTheFight && FlingIntoTheFight(_body.Velocity());
}

std::optional<Vec3> WebSwingingSkill::FlingIntoTheFight(Vec3 velocity) const {
    const std::optional<Vec3> fight = _webPositionProvider.SwingGoal();
    if (!fight) {
        return std::nullopt;
    }
    const Vec3 flight = Horizontal(velocity);
    const Vec3 way = Horizontal(*fight - _body.Position());
    // How long he falls before he is down at the fight's height, and how far he flies meanwhile.
    const float gravity = _unit.Settings().GravityAcceleration();
    // From level with the fight or below it the drop is 0, and only an upward speed then gives him
    // any time in the air.
    const float drop = std::max(_body.Position().y - fight->y, 0.0f);
    // The later root of the fall. With an upward speed of 5, gravity 10 and a drop of 10, the root
    // is 15 and the time 2: he rises 10 by speed and loses 20 to gravity.
    const float falling =
        (velocity.y + std::sqrt(velocity.y * velocity.y + 2.0f * gravity * drop)) / gravity;
    // The time must be above zero before anything is divided by it below.
    if (falling <= 0.0f ||
        !fight_ground::DescentEndsInIt(Length(way), Length(flight) * falling, Angle(flight, way))) {
        return std::nullopt;
    }
    // Never faster than the swing would have flung him.
    const Vec3 towards = ClampLength(way / falling, Length(flight));
    // The vertical speed stays as it was, because the falling time was worked out from it. Over 2
    // seconds, 12 away needs a speed of 6; a flight of only 5 stays at 5.
    return Vec3(towards.x, velocity.y, towards.z);
}

bool WebSwingingSkill::TryAutoReleaseWeb() {
    const float speed = Length(_body.Velocity());
    _peakSpeed = std::max(_peakSpeed, speed);
    const float angle = _pendulum->Angle();
    // Counts only past the bottom. After a peak of 30 and with a share of 0.9, he lets go on the
    // way up at 27 or less.
    const bool isSpent =
        angle > 0.0f && speed <= _peakSpeed * _data.SpeedDecreeseForAutoWebSwinging;
    // Nearly stopped, at any angle: with a minimum of 10, below 2.
    const bool isSnagged = speed < _data.VelocityMinimal * 0.2f;
    return _data.AutoSwinging && (angle >= _data.AngleForAutoWebSwinging || isSpent || isSnagged);
}

bool WebSwingingSkill::TryStartWallRunning() {
    // A fresh press is not enough; the button must have gone on to HOLD.
    if (!_unit.Movement().Settings().EnableWallRunning() || _btnState != ButtonState::HOLD ||
        !_unit.Detector().IsAvailableWallRunning()) {
        return false;
    }
    // Applied before the interrupt; BeginWallRunningSkill takes it off when it ends. After a true
    // result this skill is over, and callers must not count on its pendulum.
    _unit.Attributes().TryApply(attr::BeginWallRunning);
    Interrupt();
    return true;
}

void WebSwingingSkill::TryUpdateWebHandle() {
    _selectedSwingPoint = _webPositionProvider.GetPointForSwinging(_body, OtherHand(_lastHand));
}

void WebSwingingSkill::UpdateAttributes() {
    // The attribute is off during the jump from the ground, so standing there at the start does
    // not end the skill.
    if (IsOnGround() && _unit.Has(attr::PlayingWebJumpAnimation)) {
        Interrupt();
    }
}

// Gives the time the shooting clip takes, or 0 without one, and SwingSequence holds the swing clip
// back for that long.
float WebSwingingSkill::ShootWeb() {
    const bool isLeft = _selectedSwingPoint->Hand == WebSwingHand::Left;
    IUnitAnimator& animator = _unit.Animator();
    // Letting go despawns the strand but leaves its anchor, which goes here at the next shot or in
    // FinalizeSkill.
    TryDestroyWebAnchor();
    _webTargetObject = SceneObject::Create("SwingTargetObject");
    _webTargetObject->SetPosition(_selectedSwingPoint->Position);
    _web = _webSpawner.Spawn();
    _web->Shoot(animator.GetBone(isLeft ? HumanoidBone::LeftHand : HumanoidBone::RightHand),
                _webTargetObject);
    // The sound belongs to the strand's arrival, not to the shot.
    _web->OnSpawnComplete().Add(this, [this] { GlobalAudioPlayer::PlaySFX(_data.AttachSound); });
    if (!_data.ShowWebSpawnAnimation) {
        return 0.0f;
    }
    return animator.SetTrigger(isLeft ? _data.LeftHandWebRelease : _data.RightHandWebRelease);
}

void WebSwingingSkill::AnimateSwing(bool isFirstFrame) {
    IUnitAnimator& animator = _unit.Animator();
    const std::string& angleKey = _data.SwingAngleStateKey;
    if (isFirstFrame) {
        // Set outright before the trigger, so the clip does not start from the last swing's angle.
        // Later frames only approach the angle: at 180 degrees a second, a frame of 1/60 second
        // moves it by 3 at most.
        animator.SetAnimatorFloat(angleKey, _pendulum->Angle());
        animator.SetAnimatorInt(_data.SwingAngleKey + "Id", _data.SwingAngleId);
        animator.ToggleTrigger(_data.SwingAngleKey);
        return;
    }
    const float maxChange = _data.AnimationAngleSpeed * Time::Delta();
    animator.SetAnimatorFloat(
        angleKey, MoveTowards(animator.GetAnimatorFloat(angleKey), _pendulum->Angle(), maxChange));
}

void WebSwingingSkill::RotateUnitToVelocity() {
    // Only the level part counts, so he stays upright on a steep arc. Straight up or down there is
    // no heading, and he keeps his rotation.
    if (const Vec3 heading = Horizontal(_body.Velocity()); !IsZero(heading)) {
        SceneObject& body = _body.Transform();
        body.SetRotation(RotateTowards(body.Rotation(), LookRotation(heading),
                                       _data.RotationSpeed * Time::Delta()));
    }
}

void WebSwingingSkill::DespawnWeb() {
    // The handle is emptied first, so the call in FinalizeSkill does nothing after a release has
    // let the strand go.
    if (const Handle<IWebRenderer> web = std::exchange(_web, nullptr)) {
        web->Destroy(_data.WebLifetime);
    }
}

void WebSwingingSkill::TryDestroyWebAnchor() {
    if (const Handle<SceneObject> anchor = std::exchange(_webTargetObject, nullptr)) {
        anchor->Destroy();
    }
}

void WebSwingingSkill::ShowShadow(bool isShown) {
    if (const Handle<IBlobShadow> shadow = _unit.Shadow()) {
        shadow->Transform().SetActive(isShown);
    }
}

Owned<IActiveSkill> WebSwingingSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<WebSwingingSkill>(*this, unit, container);
}

} // namespace korvath
