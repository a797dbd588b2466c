/*
 * Holds IK weights and targets for a unit and copies them into the animator on its IK pass.
 * Callers change the constraints at any time, directly or through timed blends, and ApplyTo reads
 * whatever values they have when the pass runs.
 */
#include "presentation/animator/unit_ik.h"

#include "engine/animation/animator.h"
#include "engine/reflection/describe.h"
#include "utility/routines/coroutine_extention.h"

namespace korvath {

KORVATH_DESCRIBE(UnitIK) {}

void IKConstraint::SetWeight(float weight) {
    // Without this, a running blend would overwrite the new weight on its next step.
    _setWeightRoutine.Stop();
    _weight = weight;
}

void IKConstraint::SetWeight(float weight, float duration) {
    // The start weight is captured once, here: from 0.2 to 1.0, progress 0.5 gives 0.6.
    _setWeightRoutine.Start(
        CoroutineExtention::StartLerp(duration, [this, from = _weight, weight](float progress) {
            _weight = Lerp(from, weight, progress);
        }));
}

void UnitIK::FreeAllPositions() {
    for (Limb& limb : _limbs) {
        limb.position.SetWeight(0.0f);
    }
}

IkGoal UnitIK::GetGoal(int number) {
    return number >= 1 && number <= 3 ? static_cast<IkGoal>(number - 1) : IkGoal::RightHand;
}

void UnitIK::OnCreate() {
    if (const Handle<Animator> animator = Object().Get<Animator>()) {
        animator->OnIkPass().Add(this, [this, animator] { ApplyTo(animator->Ik()); });
    }
}

void UnitIK::ApplyTo(IkTargets& targets) const {
    // Cleared before the check, so disabling releases the limbs instead of leaving the last
    // targets in place.
    targets = {};
    if (!_enable) {
        return;
    }
    targets.look = {.position = _lookDirection.Position(), .headWeight = _lookDirection.Weight()};
    for (const auto& [position, rotation] : _limbs) {
        targets.Limb(position.Goal()) = {position.Position(), position.Weight(),
                                         rotation.Rotation(), rotation.Weight()};
    }
}

} // namespace korvath
