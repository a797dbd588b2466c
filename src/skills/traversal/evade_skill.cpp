/*
 * Runs a dodge as two routines side by side: SkillSequence marks the unit as evading, plays the
 * clip and ends the skill, while Slide moves the body between the clip's START_MOVE and STOP_MOVE
 * events. OnUse prepares both by choosing a target and then a direction, which later steps read
 * from the members. FinalizeSkill gives back what the dodge took: the evading attribute, gravity
 * and the layers.
 */
#include "skills/traversal/evade_skill.h"

#include "combat/reactions/air_reactions.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "movement/movement_utility.h"
#include "presentation/cameras/camera_manager.h"
#include "units/body/unit_body.h"
#include "units/contracts/animator_events.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/unit_animator.h"
#include "units/contracts/unit_movement.h"
#include "units/unit_events.h"
#include "units/unit_state/unit_state.h"
#include "units/unit_utils.h"
#include "utility/math/camera_utility.h"
#include "utility/math/math_utilities.h"

namespace korvath {
namespace {

// Forward shares the default, so a value that names no enumerator, such as 0, also goes forwards.
Vec3 LocalDirection(EvadeDirection direction) {
    switch (direction) {
    case EvadeDirection::Back:
        return axis::Back;
    case EvadeDirection::Left:
        return axis::Left;
    case EvadeDirection::Right:
        return axis::Right;
    default:
        return axis::Forward;
    }
}

} // namespace

const AnimatorTriggerInfo& AnimationsPack::For(EvadeDirection direction) const {
    switch (direction) {
    case EvadeDirection::Back:
        return backEvadeAnimation;
    case EvadeDirection::Left:
        return leftEvadeAnimation;
    case EvadeDirection::Right:
        return rightEvadeAnimation;
    default:
        return forwardEvadeAnimation;
    }
}

// The stick is followed for as long as the skill lives, not per use, so OnUse finds the latest
// direction. `_stick` is declared last, so `_inputDirection`, to which its callback writes, exists
// before it and outlives it.
AbstractEvadeSkill::AbstractEvadeSkill(IUnit& unit, const EvadeSkillModel& model,
                                       ICameraManager& cameraManager,
                                       IConfigProviderService& configProviderService)
    : AbstractActiveSkill(unit, model, configProviderService), _cameraManager(cameraManager),
      _stick(unit.Events().Subscribe<StickInputSignal>(
          [this](const StickInputSignal& signal) { _inputDirection = signal.Direction; })) {
    TryInitTarget(nullptr);
}

void AbstractEvadeSkill::OnUse() {
    _isInAir = false;
    RegisterAnimatorEvents();
    UnitUtils::ResetSkinLookDirection(_unit);
    _evadeSpeed = _data.moveSpeed;
    // Comes before the direction, because ChooseRandomDirection goes forwards whenever there is a
    // target.
    SelectTarget();
    if (_data.evadeType == EvasionType::InputDirectionBased) {
        ChooseDirectionFromStick();
    } else if (!ChooseRandomDirection()) {
        SkillComplete();
        return;
    }
    StartSkillSequence();
}

void AbstractEvadeSkill::FinalizeSkill() {
    // A forward dodge is what changed the target's layer, so the same condition restores it,
    // before the handle is cleared.
    if (_selectedTarget && _direction == EvadeDirection::Forward) {
        UnitUtils::RestoreLayer(*_selectedTarget);
    }
    _selectedTarget = nullptr;
    // Takes back as many applications as AddEvasion made: one from SkillSequence and one from a
    // START_EVASION event make two removals. If the sequence never began, there are none.
    for (; _evadingCounts > 0; --_evadingCounts) {
        _unit.Attributes().Remove(attr::Evading);
    }
    _body.SetGravity(true);
    _unit.Movement().SetDisableRootMotion(false);
    UnregisterAnimatorEvents();
    UnitUtils::RestoreLayer(_unit);
}

void AbstractEvadeSkill::StopRoutine() {
    AbstractActiveSkill::StopRoutine();
    // The slide runs in its own container, so it is stopped separately.
    StopSlide();
}

Routine AbstractEvadeSkill::SkillSequence() {
    AddEvasion();
    _body.SetGravity(false);
    if (_direction == EvadeDirection::Forward && _selectedTarget) {
        co_await DodgeIntoTarget();
    }
    // The clip is chosen after DodgeIntoTarget has waited, so a target lost meanwhile gives an
    // ordinary forward clip. A clip of 0.8 seconds with a `skillDuration` of 0.5 ends the skill
    // after 0.4 seconds, unless STOP_EVASION ends it sooner.
    co_await Seconds(_unit.Animator().SetTrigger(DodgeAnimation()) * _data.skillDuration);
    SkillComplete();
}

void AbstractEvadeSkill::AnimatorEventsListener(std::string_view eventName) {
    if (eventName == AnimatorEventsConfig::START_EVASION) {
        AddEvasion();
    } else if (eventName == AnimatorEventsConfig::STOP_EVASION) {
        SkillComplete();
    } else if (eventName == AnimatorEventsConfig::START_MOVE && _data.moveSpeed > 0.0f) {
        _movementSequence.Start(Slide());
    } else if (eventName == AnimatorEventsConfig::STOP_MOVE) {
        if (_unit.State().IsOnGround()) {
            _unit.Animator().ShowDustEffectLand();
        }
        StopSlide();
    }
}

void AbstractEvadeSkill::SelectTarget() {
    // The chance is drawn last, and only for a unit on the ground with a target found.
    const bool dodgesIntoTarget = !FoundTargets().empty() && _unit.State().IsOnGround() &&
                                  Random::Shared().Value() <= _data.forwardEvadeChance;
    _selectedTarget = dodgesIntoTarget ? FoundTargets().front() : nullptr;
}

bool AbstractEvadeSkill::ChooseRandomDirection() {
    const std::vector<EvadeDirection>& choices = _data.randomDirections;
    // An empty list is fine with a target, but without one there would be nothing to draw from
    // below.
    if (!_selectedTarget && choices.empty()) {
        return false;
    }
    _direction =
        _selectedTarget ? EvadeDirection::Forward : choices[Random::Shared().Index(choices.size())];
    _evadeDirection = _body.Transform().TransformDirection(LocalDirection(_direction));
    return true;
}

void AbstractEvadeSkill::ChooseDirectionFromStick() {
    const Vec2 facing = ToGroundPlane(_body.Forward());
    const Vec2 input = IsZero(_inputDirection)
                           ? Vec2()
                           : CameraUtility::ConvertToCameraDirection(
                                 _inputDirection, _cameraManager.PlayerCamera()->Forward());
    // The slide follows the stick exactly, or the facing when the stick is at rest; the band found
    // below sets the named direction and the speed.
    _evadeDirection = Normalized(FromGroundPlane(IsZero(input) ? facing : input));

    // The forward band serves a stick at rest and an angle that no band covers.
    const EvadeDirectionConfig* band = FindBand(EvadeDirection::Forward);
    if (!IsZero(input)) {
        // The raw stick's x gives the angle its sign: a push to the left, square to the facing,
        // gives -90, which a band from -135 to -45 would take. The first band that fits wins.
        const float angle = Angle(input, facing) * Sign(_inputDirection.x);
        const auto found = std::ranges::find_if(_data.angleEvasions, [&](const auto& candidate) {
            return Vector2Utility::IsBetween(candidate.angle, angle);
        });
        band = found != _data.angleEvasions.end() ? &*found : band;
    }
    _direction = band != nullptr ? band->direction : EvadeDirection::Forward;
    _evadeSpeed = band != nullptr ? band->speed : _data.moveSpeed;
}

const EvadeDirectionConfig* AbstractEvadeSkill::FindBand(EvadeDirection direction) const {
    const std::vector<EvadeDirectionConfig>& bands = _data.angleEvasions;
    const auto found = std::ranges::find(bands, direction, &EvadeDirectionConfig::direction);
    return found != bands.end() ? &*found : nullptr;
}

const AnimatorTriggerInfo& AbstractEvadeSkill::DodgeAnimation() const {
    if (_selectedTarget && _direction == EvadeDirection::Forward) {
        return _data.forwardEvadeTargetAnimation;
    }
    const AnimationsPack& pack = _isInAir ? _data.airAnimations : _data.groundedAnimations;
    // A random dodge takes its clip from the pack; a stick dodge takes it from its band, and falls
    // back on the pack's forward clip when the direction has no band.
    if (_data.evadeType == EvasionType::Random) {
        return pack.For(_direction);
    }
    if (const EvadeDirectionConfig* band = FindBand(_direction)) {
        return _isInAir ? band->airAnimation : band->groundAnimation;
    }
    return pack.forwardEvadeAnimation;
}

Routine AbstractEvadeSkill::DodgeIntoTarget() {
    UnitUtils::UseSkillLayer(_body);
    UnitUtils::UseSkillLayer(_selectedTarget->Body());
    _unit.Movement().LookAtTarget(_selectedTarget->Position(), true);
    _selectedTarget->Movement().StopMove();
    co_await NextFrame();
    // The target may have gone during the wait, so the handle is tested again.
    if (_selectedTarget) {
        _selectedTarget->CombatManager().TakeHit(ConstructDamage(_data.forwardEvadeTargetReaction));
    }
    co_await NextFrame();
}

void AbstractEvadeSkill::AddEvasion() {
    ++_evadingCounts;
    _unit.Attributes().Apply(attr::Evading);
}

Routine AbstractEvadeSkill::Slide() {
    // Fixed at the start and set again in each frame, so other changes to the velocity do not add
    // up. Direction (0, 0, 1) at speed 6, on top of a velocity of (0, 0, 2), slides at (0, 0, 8).
    const Vec3 velocity = _evadeDirection * _evadeSpeed + _body.Velocity();
    while (IsUsed()) {
        _body.SetVelocity(velocity);
        _body.ApplyVelocity(Time::Delta());
        if (_selectedTarget) {
            _selectedTarget->Movement().StopMove();
        }
        co_await NextFrame();
    }
}

void AbstractEvadeSkill::StopSlide() {
    // STOP_MOVE and StopRoutine may both come here for one dodge. Without a slide to stop, the
    // velocity is left alone and no landing reaction starts.
    if (!_movementSequence.IsPlaying()) {
        return;
    }
    _movementSequence.Stop();
    _isInAir = !_unit.State().IsOnGround();
    if (_isInAir) {
        _unit.CombatManager().StartReactions({std::make_shared<GravityLandReactionData>()});
    } else {
        // Or the unit would skate on, the way it faces, when movement takes over.
        _body.SetVelocity({});
    }
}

Owned<IActiveSkill> EvadeSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    // Any other team gets the player's type; neither type adds behaviour to the shared class.
    if (unit.Team() == UnitType::Enemy) {
        return CreateActiveSkill<EnemyEvadeSkill>(*this, unit, container);
    }
    return CreateActiveSkill<PlayerEvadeSkill>(*this, unit, container);
}

KORVATH_ENUM(EvasionType, InputDirectionBased, Random);
KORVATH_ENUM(EvadeDirection, Forward, Back, Left, Right);

KORVATH_DESCRIBE(EvadeDirectionConfig) {
    type.Field("angle", &Self::angle)
        .Field("groundAnimation", &Self::groundAnimation)
        .Field("airAnimation", &Self::airAnimation)
        .Field("direction", &Self::direction)
        .Field("speed", &Self::speed);
}

KORVATH_DESCRIBE(AnimationsPack) {
    type.Field("backEvadeAnimation", &Self::backEvadeAnimation)
        .Field("forwardEvadeAnimation", &Self::forwardEvadeAnimation)
        .Field("leftEvadeAnimation", &Self::leftEvadeAnimation)
        .Field("rightEvadeAnimation", &Self::rightEvadeAnimation);
}

// A new model field needs a line here to be part of the description.
KORVATH_DESCRIBE(EvadeSkillModel) {
    type.Field("evadeType", &Self::evadeType)
        .Field("moveSpeed", &Self::moveSpeed)
        .Field("skillDuration", &Self::skillDuration)
        .Field("forwardEvadeTargetReaction", &Self::forwardEvadeTargetReaction)
        .Field("forwardEvadeTargetAnimation", &Self::forwardEvadeTargetAnimation)
        .Field("angleEvasions", &Self::angleEvasions)
        .Field("forwardEvadeChance", &Self::forwardEvadeChance)
        .Field("randomDirections", &Self::randomDirections)
        .Field("groundedAnimations", &Self::groundedAnimations)
        .Field("airAnimations", &Self::airAnimations);
}

} // namespace korvath
