/*
 * Connects scene objects to the tutorials. On injection the views register their object under a
 * tag, where the controller or the registry can look it up later. Menu targets also play a
 * highlight animation and can make the controller recompute its step when they appear or vanish.
 */
#include "features/tutorials/tutorial_targets.h"

#include "engine/canvas/text/text_label.h"
#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "engine/property_animation/property_animation.h"
#include "engine/reflection/describe.h"
#include "features/tutorials/tutorial_controller.h"
#include "presentation/input/input_settings.h"

namespace korvath {

// An unknown tag gives an empty handle and adds no entry.
Handle<SceneObject> TutorialTargetObjectRegistry::FindTargetObject(const std::string& tag) const {
    const auto found = _objects.find(tag);
    return found == _objects.end() ? Handle<SceneObject>() : found->second;
}

void SkillTutorialTargetObjectView::Construct(ITutorialTargetObjectRegistry* registry) {
    if (registry) {
        registry->RegisterTargetObject(tutorialTargetObjectTag, Object());
    }
}

KORVATH_DESCRIBE(SkillTutorialTargetObjectView) {
    type.Field("tutorialTargetObjectTag", &Self::tutorialTargetObjectTag).Inject(&Self::Construct);
}

void TutorialTargetObjectView::Construct(TutorialController* controller) {
    _controller = controller;
    if (controller) {
        controller->RegisterTutorialObject(tutorialTargetObjectTag, Object());
    }
}

void TutorialTargetObjectView::PlayAnimation() const {
    // Rewinds first, so a repeated call starts the animation from its beginning.
    StopAnimation();
    if (_animation) {
        _animation->Play();
    }
}

void TutorialTargetObjectView::StopAnimation() const {
    if (_animation) {
        _animation->Rewind();
        // Sets zero rotation outright, so the animated object is expected to rest unrotated.
        _animation->Object().SetRotation(Euler({}));
    }
}

// Runs on disabling as well as enabling, whatever the flag's name suggests, since conditions may
// ask whether a target is active and both changes can alter the answer. During shutdown the
// controller is left alone.
void TutorialTargetObjectView::ActivityChanged() const {
    StopAnimation();
    if (_notifyOnEnable && _controller && !Engine::Current().IsShuttingDown()) {
        _controller->Update();
    }
}

KORVATH_DESCRIBE(TutorialTargetObjectView) {
    type.Field("tutorialTargetObjectTag", &Self::tutorialTargetObjectTag)
        .Field("targetObject", &Self::_targetObject)
        .Field("animation", &Self::_animation)
        .Field("notifyOnEnable", &Self::_notifyOnEnable)
        .Inject(&Self::Construct);
}

/// Shows a prompt's key cap with the key that its action has, and hides it on a touch screen.
class TutorialKeyHint final : public Component {
public:
    std::string action;
    AssetRef<KeyboardInputConfig> controls;
    Handle<SceneObject> cap;
    Handle<TextLabel> label;

private:
    void OnEnable() override {
        // Looked up at each enabling, so a hint that stays enabled keeps the key it had then.
        const Key key = controls->KeyOf(action);
        cap->SetActive(key != Key::None && !Engine::Get<Screen>().isTouch);
        label->SetText(std::string(KeyName(key)));
    }
};

KORVATH_DESCRIBE(TutorialKeyHint) {
    type.Field("action", &Self::action)
        .Field("controls", &Self::controls)
        .Field("cap", &Self::cap)
        .Field("label", &Self::label);
}

} // namespace korvath
