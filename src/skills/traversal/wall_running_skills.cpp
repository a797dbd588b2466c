/*
 * Puts the hero on a wall and launches him off it again. The begin skill turns the velocity he
 * arrived with into a run along the surface, stands the body there with the wall's normal as its
 * up, and leaves the WallRunning attribute on when it completes. The jump skill takes that
 * attribute off, reads the body's pose on the wall to choose a clip, and sets the launch velocity.
 */
#include "skills/traversal/wall_running_skills.h"

#include "engine/core/random.h"
#include "engine/reflection/describe.h"
#include "skills/states/basic_states.h"
#include "units/body/unit_body.h"
#include "units/contracts/unit_movement.h"
#include "utility/math/math_utilities.h"

namespace korvath {
namespace {

// The first band that holds the angle wins, so where bands overlap, their order in the model
// decides. The result points into the vector and lasts only while its elements stay put.
const WallRunningJumpSettings* FindBand(const std::vector<WallRunningJumpSettings>& bands,
                                        float angle) {
    for (const WallRunningJumpSettings& band : bands) {
        if (Vector2Utility::IsBetween(band.angleRange, angle)) {
            return &band;
        }
    }
    return nullptr;
}

} // namespace

Vec3 BeginWallRunningSkillModel::GetForwardDirection(Vec3 wallNormal, Vec3 speed) const {
    const Vec3 heading = Normalized(speed);
    // The cosine between the heading and the line into the wall. With a factor of 0.8, meeting the
    // wall 30 degrees off square gives 0.87 and a run straight up; 45 degrees gives 0.71 and a run
    // along it.
    if (-Dot(wallNormal, heading) >= upMovementFactor) {
        return axis::Up;
    }
    const Vec3 along = ProjectOnPlane(heading, wallNormal);
    // A downward run is made level whatever the factor. With a factor of 0.3, an upward part of
    // 0.2 is flattened and one of 0.5 is kept.
    return Normalized(along.y < 0.0f || along.y <= horizontalDirectionFactor ? Horizontal(along)
                                                                             : along);
}

const WallRunningJumpSettings* WallRunningJumpSkillModel::GetJumpConfig(float angle) const {
    return FindBand(jumpConfigurations, angle);
}

const WallRunningJumpSettings* WallRunningJumpSkillModel::GetBackflipConfig(float angle) const {
    return FindBand(backflipConfigurations, angle);
}

void BeginWallRunningSkill::OnBeforeUse() {
    _cachedSpeed = _body.Velocity();
}

void BeginWallRunningSkill::FinalizeSkill() {
    // WebSwingingSkill::TryStartWallRunning applies this one. WallRunning is left on, for the jump
    // to remove.
    _unit.Attributes().TryRemove(attr::BeginWallRunning);
}

Routine BeginWallRunningSkill::SkillSequence() {
    if (const std::optional<RaycastHit> wall = _unit.Detector().IsAvailableWallRunning()) {
        const Vec3 along = _data.GetForwardDirection(wall->normal, _cachedSpeed);
        // A fall straight down an upright wall leaves no direction along it, and LookRotation
        // needs one.
        const Vec3 direction = IsZero(along) ? axis::Up : along;
        _body.Transform().SetPositionAndRotation(wall->point,
                                                 LookRotation(direction, wall->normal));
        _body.SetVelocity(direction * Length(_cachedSpeed));
        _unit.Attributes().TryApply(attr::WallRunning);
    }
    co_await NextFrame();
    SkillComplete();
}

void WallRunningJumpSkill::InitializeParameters(const SkillArguments& args) {
    // With no arguments, or a first one that is not a Vec3, both values of the last jump stay. A
    // Vec3 must be followed by a bool, or the cast throws.
    if (const Vec3* direction = args.empty() ? nullptr : std::any_cast<Vec3>(&args[0])) {
        _jumpDirection = *direction;
        _isBackflip = std::any_cast<bool>(args.at(1));
    }
}

void WallRunningJumpSkill::OnUse() {
    IUnitAttributesState& attributes = _unit.Attributes();
    attributes.TryRemove(attr::WallRunning);
    attributes.TryApply(attr::PlayingJumpAnimation);
    attributes.TryApply(attr::BlockAirControls);
    if (_isBackflip) {
        attributes.TryApply(attr::BackflipStarted);
    }
    StartSkillSequence();
}

void WallRunningJumpSkill::FinalizeSkill() {
    IUnitAttributesState& attributes = _unit.Attributes();
    attributes.TryRemove(attr::WallRunning);
    attributes.TryRemove(attr::PlayingJumpAnimation);
    attributes.TryRemove(attr::BlockAirControls);
}

Routine WallRunningJumpSkill::SkillSequence() {
    SceneObject& body = _body.Transform();
    // Measured before the body turns: its forward, still the direction of the run, is the axis
    // that gives the angle its sign.
    const float angle = SignedAngle(axis::Up, _jumpDirection, body.Forward());
    // The body's up still points away from the wall, so in a backflip he faces the wall as he
    // leaves it.
    body.SetRotation(LookRotation(Horizontal(_isBackflip ? -body.Up() : _jumpDirection)));
    _body.SetVelocity(Normalized(_jumpDirection) * _data.jumpForce);

    const WallRunningJumpSettings* band =
        _isBackflip ? _data.GetBackflipConfig(angle) : _data.GetJumpConfig(angle);
    // A band without clips counts as no band, so that no index is drawn from an empty list.
    if (band != nullptr && !band->animations.empty()) {
        const size_t choice = Random::Shared().Index(band->animations.size());
        co_await _stateMachine.Enter<PlayAnimation>(band->animations[choice]).Play();
    } else {
        // Without a clip, just long enough to be clear of the wall.
        co_await Seconds(0.3f);
    }
    SkillComplete();
}

Owned<IActiveSkill> BeginWallRunningSkillModel::CreateSkill(IUnit& unit,
                                                            Container& container) const {
    return CreateActiveSkill<BeginWallRunningSkill>(*this, unit, container);
}

Owned<IActiveSkill> WallRunningJumpSkillModel::CreateSkill(IUnit& unit,
                                                           Container& container) const {
    return CreateActiveSkill<WallRunningJumpSkill>(*this, unit, container);
}

KORVATH_DESCRIBE(BeginWallRunningSkillModel) {
    type.Field("horizontalDirectionFactor", &Self::horizontalDirectionFactor)
        .Field("upMovementFactor", &Self::upMovementFactor);
}

KORVATH_DESCRIBE(WallRunningJumpSettings) {
    type.Field("angleRange", &Self::angleRange).Field("animations", &Self::animations);
}

KORVATH_DESCRIBE(WallRunningJumpSkillModel) {
    type.Field("jumpForce", &Self::jumpForce)
        .Field("jumpConfigurations", &Self::jumpConfigurations)
        .Field("backflipConfigurations", &Self::backflipConfigurations);
}

} // namespace korvath
