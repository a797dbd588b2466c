#include "skills/traversal/hoppler_skill.h"

#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "presentation/cameras/camera_manager.h"
#include "presentation/input/input_manager.h"
#include "units/body/unit_body.h"
#include "units/contracts/unit_movement.h"
#include "units/unit_events.h"
#include "units/unit_state/unit_state.h"
#include "utility/math/camera_utility.h"

namespace korvath {

bool HopplerSkill::TryContinue(ButtonState btnState) {
    _btnState = btnState;
    return true;
}

void HopplerSkill::OnUse() {
    _btnState = ButtonState::PRESS;
    _body.SetGravity(false);
    _subscriptions += _unit.Attributes().OnAttributesChanged().Subscribe([this] { EndIfLanded(); });
    _subscriptions += _unit.Events().Subscribe<DirectionInputSignal>(
        [this](const DirectionInputSignal& signal) { Steer(signal); });
    StartSkillSequence();
}

void HopplerSkill::FinalizeSkill() {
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
    if (!_unit.IsActive() || _unit.State().DisableInput || Time::Scale() == 0.0f) {
        return;
    }
    const Vec2 direction = CameraUtility::ConvertToCameraDirection(
        signal.Direction, _cameraManager.PlayerCamera()->Forward());
    _moveDirection =
        Lerp(_moveDirection, direction * _data.forwardSpeed, _data.forwardAcceleration);
}

void HopplerSkill::FlyOneFrame() {
    const bool isRising = _btnState == ButtonState::PRESS || _btnState == ButtonState::HOLD;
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
