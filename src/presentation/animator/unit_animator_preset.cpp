/*
 * Describes the animator's presets and child settings to reflection, and implements what each kind
 * of setting does when switched. Enable and Disable in the base class both lead to Switch, with
 * the flag telling them apart.
 */
#include "presentation/animator/unit_animator_preset.h"

#include "engine/reflection/describe.h"
#include "units/contracts/unit_animator.h"

namespace korvath {

KORVATH_ENUM(AnimatorAction, ResetGameCamera);

KORVATH_DESCRIBE(UnitAnimatorPreset) {
    type.Field("CanStartIdleAnimation", &Self::CanStartIdleAnimation)
        .Field("defaultHits", &Self::defaultHits)
        .Field("defaultDefends", &Self::defaultDefends)
        .Field("defaultEvasions", &Self::defaultEvasions)
        .Field("defaultDeaths", &Self::defaultDeaths)
        .Field("defaultStandUp", &Self::defaultStandUp);
}

KORVATH_DESCRIBE(IdleAnimations) {
    type.Field("index", &Self::index).Field("clip", &Self::clip);
}

KORVATH_DESCRIBE(IdleAnimationsPreset) {
    type.Field("idles", &Self::idles);
}

KORVATH_DESCRIBE(IAnimatorChildsSettings) {
    type.Field("EnableEvent", &Self::EnableEvent).Field("DisableEvent", &Self::DisableEvent);
}

KORVATH_DESCRIBE(AnimatorActionsSettings) {
    type.Field("EnableActions", &Self::EnableActions)
        .Field("DisableActions", &Self::DisableActions);
}

KORVATH_DESCRIBE(AnimatorBoneSettings) {
    type.Field("BoneName", &Self::BoneName);
}

KORVATH_DESCRIBE(AnimatorObjectSettings) {
    type.Field("Objects", &Self::Objects);
}

void AnimatorActionsSettings::Switch(IUnitAnimator& animator, bool on) const {
    // Each direction has its own list, so disabling does not undo the enable actions; it runs
    // whatever the other list holds.
    for (const AnimatorAction action : on ? EnableActions : DisableActions) {
        if (action == AnimatorAction::ResetGameCamera) {
            animator.SetCameraToGameState();
        }
    }
}

void AnimatorBoneSettings::Switch(IUnitAnimator& animator, bool on) const {
    // The name may be a path or a bare name, as GetBone allows. A model without that bone is
    // passed over, so one setting can serve different models.
    if (const Handle<SceneObject> bone = animator.GetBone(BoneName)) {
        bone->SetActive(on);
    }
}

void AnimatorObjectSettings::Switch(IUnitAnimator&, bool on) const {
    // The objects are referenced directly, so the animator is not needed for a lookup, and an
    // empty list does nothing.
    for (const Handle<SceneObject>& object : Objects) {
        object->SetActive(on);
    }
}

} // namespace korvath
