/*
 * Implements tutorial actions that each work on one tagged scene object. The base finds the object
 * and hands it to ExecuteOn, where the derived actions switch it on or off or drive its
 * PropertyAnimation.
 */
#include "engine/injection/container.h"
#include "engine/property_animation/property_animation.h"
#include "engine/reflection/describe.h"
#include "features/tutorials/tutorial_targets.h"

namespace korvath {

/// Does nothing when no object has the tag.
struct TutorialAction : ITutorialAction {
    void Execute(Container& container) const final {
        // Looked up at every run, so the action itself holds no object that could be gone by then.
        if (const Handle<SceneObject> target =
                container.Resolve<ITutorialTargetObjectRegistry>().FindTargetObject(
                    targetObjectTag)) {
            ExecuteOn(*target);
        }
    }

    virtual void ExecuteOn(SceneObject& target) const = 0;

    std::string targetObjectTag;
};

KORVATH_DESCRIBE(TutorialAction) {
    type.Field("targetObjectTag", &Self::targetObjectTag);
}

struct EnableTargetObjectAction final : TutorialAction {
    void ExecuteOn(SceneObject& target) const override { target.SetActive(true); }
};

// Empty, as this action adds no field; its tag belongs to the base.
KORVATH_DESCRIBE(EnableTargetObjectAction) {}

struct DisableTargetObjectAction final : TutorialAction {
    void ExecuteOn(SceneObject& target) const override { target.SetActive(false); }
};

KORVATH_DESCRIBE(DisableTargetObjectAction) {}

struct PlayAnimationAction final : TutorialAction {
    void ExecuteOn(SceneObject& target) const override {
        // A target without a PropertyAnimation is left alone.
        if (const Handle<PropertyAnimation> animation = target.Get<PropertyAnimation>()) {
            animation->PlayNamed(animationClipName);
        }
    }

    std::string animationClipName;
};

KORVATH_DESCRIBE(PlayAnimationAction) {
    type.Field("animationClipName", &Self::animationClipName);
}

struct StopAnimationAction final : TutorialAction {
    void ExecuteOn(SceneObject& target) const override {
        if (const Handle<PropertyAnimation> animation = target.Get<PropertyAnimation>()) {
            // Rewind takes no clip name, so this action has no field for one, unlike
            // PlayAnimationAction.
            animation->Rewind();
        }
    }
};

KORVATH_DESCRIBE(StopAnimationAction) {}

} // namespace korvath
