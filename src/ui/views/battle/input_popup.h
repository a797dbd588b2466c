#pragma once

#include <vector>

#include "engine/reactive/reactive_collection.h"
#include "ui/bindings/child_views.h"
#include "ui/views/battle/skill_input_view.h"

namespace korvath {

class FloatingJoystick;
class RotationJoystick;

/// The arrangements of the skill buttons. Only `Orbalt` has a button for zipping.
enum class SkillsViewVariantName { Old, New, Orbalt };

struct InputPopupViewModel final : PopupViewModelBase {
    ReactiveProperty<bool> IsJoystickStatic;
    ReactiveProperty<Vec2> JoystickPosition;
    ReactiveProperty<SkillsViewVariantName> CurrentSkillsViewVariantName;
    /// Removing a skill leaves its button; `Clear` is how buttons go away.
    ReactiveCollection<std::shared_ptr<SkillInputViewModel>> Skills;
    ActionCommand Clear;
    /// Where the hero is steered, by the stick or by the keys. The stick leans that way while no
    /// finger holds it.
    ReactiveProperty<Vec2> SteeredDirection;

    // The view writes these after the updates of every frame.
    ReactiveProperty<Vec2> Direction;
    ReactiveProperty<Vec2> Rotation; ///< That frame's drag of the camera pad.
    ReactiveProperty<bool> IsScreenTouched;
};

struct SkillButtonPrepared {
    std::vector<std::string> SkillFamily;
    Handle<SkillInputView> Button;
    Handle<SkillInputView> AdditionalButton; ///< A second button for the same skill, if any.
};

/// One arrangement of the skill buttons. A skill takes the free button prepared for its family, or
/// else a new one in the first free slot; with no slot left it gets none.
class InputPopupSkillsViewVariant final : public Component {
public:
    std::vector<SkillButtonPrepared> preparedButtons;
    std::vector<Handle<SceneObject>> slotsForSkills;

    void AddSkill(IComponentViewFactory& componentFactory, SkillInputViewModel& skillModel);
    void ClearSlots();
    void HidePreparedButtons() const;

private:
    ChildViews _skills;
    std::size_t _slotsTaken = 0;
};

struct SkillsViewVariant {
    SkillsViewVariantName Name{};
    Handle<InputPopupSkillsViewVariant> View;
};

/// The controls of a fight: the stick, the camera pad and the skill buttons.
class InputPopupView final : public PopupViewBase<InputPopupViewModel> {
public:
    void Hide(CompleteAction completeAction) override;

private:
    KORVATH_REFLECTED;

    void OnEnable() override;
    void OnLateUpdate() override;

    void SetVariant(SkillsViewVariantName name);
    void AddSkill(const std::shared_ptr<SkillInputViewModel>& skillModel);
    void Clear() const;
    void ShowSteering(Vec2 direction) const;

    Handle<FloatingJoystick> _joystick;
    Handle<RotationJoystick> _rotationJoystick;
    std::vector<SkillsViewVariant> _skillsViewVariants;
    Handle<SceneObject> _keyboardHint; ///< Active unless the player has only a touch screen.
    Handle<InputPopupSkillsViewVariant> _currentSkillsViewVariant;
};

} // namespace korvath
