#pragma once

#include <string>

#include "engine/canvas/sprite.h"
#include "engine/canvas/widgets/button.h"
#include "engine/content/asset_ref.h"
#include "engine/property_animation/scene_event.h"
#include "ui/bindings/view_base.h"
#include "utility/interface/updatable_text.h"

namespace korvath {

class Image;
class PropertyAnimation;
class PropertyClip;

struct SkillInputViewModel final : ComponentViewModelBase {
    ReactiveProperty<bool> IsVisible;
    ReactiveProperty<std::string> Action; ///< The skill's family, which is also its input action.
    ReactiveProperty<Sprite> Icon;
    ReactiveProperty<std::string> KeyHint; ///< The key that does the same; empty shows none.
    ReactiveProperty<bool> IsActive;       ///< The skill can be used now.
    ReactiveProperty<bool> IsActiveCooldown;
    NotifyCommand<float, float> SetCooldown; ///< Progress from 0 to 1, and the whole duration.
    NotifyCommand<float> SetFillProgress;
    /// A press that started nothing, with the phrase that says why, or none.
    NotifyCommand<std::string> Refuse;
    /// A press that started its skill: a refusal still showing is out of date.
    ActionCommand ClearRefusal;
    NotifyCommand<std::string> Press; ///< In every frame while the button is held.
    NotifyCommand<std::string> Release;
};

/// A control that reports a press in every frame while it is held, and one release: when the finger
/// lifts or slides off, or the control is disabled.
class SkillInputButton final : public Control {
public:
    Event<> OnPress;
    Event<> OnRelease;

    void OnPointerDown(const UiPointer& pointer) override;
    void OnPointerUp(const UiPointer& pointer) override;
    void OnPointerExit(const UiPointer& pointer) override { OnPointerUp(pointer); }

private:
    void OnUpdate() override;
    void OnDisable() override;
    void Release();

    bool _pressed = false;
    bool _pressReported = false;
};

/// The icon of a skill button, bright or dim.
struct AvaliableButtonContoller {
    Handle<SceneObject> panel; ///< Active while the skill can be used.
    Handle<Image> backrgound;
    Color activeBackrgoundColor;
    Color disabledBackrgoundColor;
    Handle<PropertyAnimation> isActiveAnimation;

    void SetAvailable(bool available) const;
};

struct CooldownPanel {
    Handle<SceneObject> cooldownPanel;
    Handle<Image> cooldownImage;
    UpdatableText cooldownText;

    /// Shows what is left of the cooldown, as a fill and as whole seconds.
    void SetCooldown(float progress, float duration) const;
};

class SkillInputView final : public ComponentViewBase<SkillInputViewModel> {
private:
    KORVATH_REFLECTED;

    void OnBind() override;
    void OnEnable() override;

    void SetAvailable(bool available);
    void SetKeyHint(const std::string& key) const;
    void SetFillProgress(float progress) const;
    void ShowRefusal(const std::string& reason);
    void ClearRefusal();
    Routine PlayActivation();
    Routine HideRefusal();

    Handle<SkillInputButton> _inputButton;
    AvaliableButtonContoller _iconPanel;
    CooldownPanel _cooldown;
    Handle<PropertyAnimation> _isActiveAnimation;
    Handle<Image> _fillProgress;
    Color _fillColorStart;
    Color _fillColorEnd;
    AssetRef<PropertyClip> _activateAnimationClip;
    AssetRef<PropertyClip> _activeAnimationClip;
    SceneEvent _isAvailableEvent;
    SceneEvent _notAvailableEvent;
    Handle<SceneObject> _keyHint;
    Handle<SceneObject> _refusal;       ///< Shown for a moment when a press starts nothing.
    Handle<SceneObject> _refusalReason; ///< Its label says what to do; hidden when nothing helps.
    float _refusalDuration = 1.2f;      ///< Seconds of the player's time.

    std::string _action;
    RoutineHandle _activation;
    RoutineHandle _refusalShowing;
};

} // namespace korvath
