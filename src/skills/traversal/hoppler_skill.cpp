#include "skills/traversal/hoppler_skill.h"

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/reflection/describe.h"
#include "movement/web_points/web_position_provider.h"
#include "presentation/cameras/camera_manager.h"
#include "presentation/input/input_manager.h"
#include "skills/traversal/fight_ground.h"
#include "units/body/unit_body.h"
#include "units/contracts/unit_movement.h"
#include "units/unit_events.h"
#include "units/unit_state/unit_state.h"
#include "units/unit_utils.h"
#include "utility/math/camera_utility.h"

namespace korvath {
namespace {

/// A descent longer than this many frames is no descent into the fight.
constexpr int LongestDescent = 900;

Vec2 OnGroundPlane(Vec3 vector) {
    return {vector.x, vector.z};
}

} // namespace

bool HopplerSkill::TryContinue(ButtonState btnState) {
    _btnState = btnState;
    return true;
}

void HopplerSkill::OnUse() {
    _btnState = ButtonState::PRESS;
    // A flight begun off the fight's ground is let down into the fight once it could come down
    // there; one begun on it goes where the player steers it.
    const std::optional<Vec3> fight = _webPositionProvider.SwingGoal();
    _isComingToTheFight =
        fight && Length(Horizontal(*fight - _body.Position())) > fight_ground::Radius;
    _isLetDownIntoTheFight = false;
    _body.SetGravity(false);
    _subscriptions += _unit.Attributes().OnAttributesChanged().Subscribe([this] { EndIfLanded(); });
    _subscriptions += _unit.Events().Subscribe<DirectionInputSignal>(
        [this](const DirectionInputSignal& signal) { Steer(signal); });
    StartSkillSequence();
}

void HopplerSkill::FinalizeSkill() {
    _isComingToTheFight = false;
    _isLetDownIntoTheFight = false;
    _verticalSpeed = 0.0f;
    _moveDirection = {};
    _body.SetGravity(true);
    _subscriptions.Clear();
}

Routine HopplerSkill::SkillSequence() {
    while (true) {
        if (Time::Scale() > 0.0f) {
            FlyOneFrame();
        }
        co_await NextFrame();
    }
}

void HopplerSkill::Steer(const DirectionInputSignal& signal) {
    // Let down into the fight, he goes where it is, whatever the stick says.
    if (!_unit.IsActive() || _unit.State().DisableInput || Time::Scale() == 0.0f ||
        _isLetDownIntoTheFight) {
        return;
    }
    const Vec2 direction = CameraUtility::ConvertToCameraDirection(
        signal.Direction, _cameraManager.PlayerCamera()->Forward());
    _moveDirection =
        Lerp(_moveDirection, direction * _data.forwardSpeed, _data.forwardAcceleration);
}

void HopplerSkill::FlyOneFrame() {
    // Held on, the button would carry him up and over the fight and on beyond it: once he could
    // come down in it, he sinks into it instead, aimed at its middle all the way down.
    // A roof or a wall on the way down would stop him short of it: until he is clear of them he
    // flies on as he is steered.
    if (_isComingToTheFight) {
        const std::optional<Vec2> intoTheFight = DriftIntoTheFight();
        if (intoTheFight && (_isLetDownIntoTheFight || IsTheWayDownClear())) {
            _moveDirection = *intoTheFight;
            _isLetDownIntoTheFight = true;
        }
    }
    const bool isRising = !_isLetDownIntoTheFight &&
                          (_btnState == ButtonState::PRESS || _btnState == ButtonState::HOLD);
    _verticalSpeed =
        MoveTowards(_verticalSpeed, isRising ? _data.verticalSpeed : -_data.verticalSpeed,
                    _data.verticalAcceleration);
    const Vec3 step(_moveDirection.x, _verticalSpeed, _moveDirection.y);
    _body.ForceMoveTo(_body.Position() + step);
    if (step.x != 0.0f && step.z != 0.0f) {
        _unit.Movement().LookAtTarget(_body.Position() + step, true);
    }
    // After a mere tap the unit never leaves the ground, and no attribute changes to say so.
    if (_verticalSpeed < 0.0f) {
        EndIfLanded();
    }
}

void HopplerSkill::EndIfLanded() {
    if (_verticalSpeed <= 0.0f && !_unit.Has(attr::InAir)) {
        Interrupt();
    }
}

// The drift that brings him down at the fight's middle, never faster than he drifts now, when a
// descent from here could end in the fight.
std::optional<Vec2> HopplerSkill::DriftIntoTheFight() const {
    const std::optional<Vec3> fight = _webPositionProvider.SwingGoal();
    const std::optional<int> frames = fight ? FramesToComeDownTo(fight->y) : std::nullopt;
    if (!frames) {
        return std::nullopt;
    }
    const Vec2 way = OnGroundPlane(*fight - _body.Position());
    const float distance = Length(way);
    const float drift = Length(_moveDirection);
    // With no drift the way he is carried is no way, and only the ground under him can count.
    const float degrees = drift > 0.0f ? Angle(_moveDirection, way) : 180.0f;
    if (!fight_ground::DescentEndsInIt(distance, drift * static_cast<float>(*frames), degrees)) {
        return std::nullopt;
    }
    return ClampLength(way / static_cast<float>(*frames), drift);
}

bool HopplerSkill::IsTheWayDownClear() const {
    const std::optional<Vec3> fight = _webPositionProvider.SwingGoal();
    if (!fight) {
        return false;
    }
    // From his chest to a little above the fight's middle, about as wide as he is.
    const Vec3 from = _body.Position() + axis::Up;
    const Vec3 to = *fight + axis::Up;
    const QueryFilter solids(LayerMask(UnitUtils::StageLayer()) | UnitUtils::EnvironmentLayer(),
                             Triggers::Ignore);
    return !Physics::SphereCast({from, Normalized(to - from)}, 0.4f, Distance(from, to), solids);
}

// Sinking as the flight does with the button up; none when it never would come down so far.
std::optional<int> HopplerSkill::FramesToComeDownTo(float height) const {
    float y = _body.Position().y;
    float step = _verticalSpeed;
    int frames = 0;
    for (; y > height; ++frames) {
        if (frames >= LongestDescent) {
            return std::nullopt;
        }
        step = MoveTowards(step, -_data.verticalSpeed, _data.verticalAcceleration);
        y += step;
    }
    return std::max(frames, 1);
}

Owned<IActiveSkill> HopplerSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<HopplerSkill>(*this, unit, container);
}

KORVATH_DESCRIBE(HopplerSkillModel) {
    type.Field("forwardSpeed", &Self::forwardSpeed)
        .Field("forwardAcceleration", &Self::forwardAcceleration)
        .Field("verticalSpeed", &Self::verticalSpeed)
        .Field("verticalAcceleration", &Self::verticalAcceleration);
}

} // namespace korvath
