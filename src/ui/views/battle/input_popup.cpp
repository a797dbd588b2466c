/*
 * Puts skills on the buttons of one chosen layout and passes the two joysticks' input to the view
 * model. SetVariant picks the layout, and AddSkill and Clear then act on that one alone. Input
 * goes the other way: OnLateUpdate copies it into the model, and Hide zeroes the direction and
 * rotation.
 */
#include "ui/views/battle/input_popup.h"

#include "engine/canvas/widgets/floating_joystick.h"
#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "presentation/input/rotation_joystick.h"
#include "ui/bindings/describe_bindings.h"

namespace korvath {

void InputPopupSkillsViewVariant::AddSkill(IComponentViewFactory& componentFactory,
                                           SkillInputViewModel& skillModel) {
    // The first unbound button whose family lists the action wins. A second skill with the same
    // action therefore moves on to another matching button, or to a slot.
    for (const SkillButtonPrepared& prepared : preparedButtons) {
        if (!prepared.Button->IsBound() &&
            std::ranges::count(prepared.SkillFamily, skillModel.Action.Value()) > 0) {
            prepared.Button->Bind(skillModel);
            if (prepared.AdditionalButton) {
                prepared.AdditionalButton->Bind(skillModel);
            }
            return;
        }
    }
    // Slots fill in order. When all are taken the skill gets no button and nothing is reported:
    // with two slots, a third unmatched skill is left out.
    if (_slotsTaken < slotsForSkills.size()) {
        _skills.Add(componentFactory, skillModel, slotsForSkills[_slotsTaken++]);
    }
}

void InputPopupSkillsViewVariant::ClearSlots() {
    _skills.Clear();
    // Goes with the clearing above: without it the next skills would start after the slots just
    // emptied.
    _slotsTaken = 0;
}

void InputPopupSkillsViewVariant::HidePreparedButtons() const {
    for (const SkillButtonPrepared& prepared : preparedButtons) {
        prepared.Button->Object().SetActive(false);
        // AddSkill gave both buttons the same model, so one write reaches the two. It has to come
        // before Dispose, while the model is still attached.
        if (prepared.Button->HasViewModel()) {
            // This also hides the additional button.
            prepared.Button->ViewModel().IsVisible.SetValue(false);
        }
        prepared.Button->Dispose();
    }
}

void InputPopupView::Hide(CompleteAction completeAction) {
    WindowView::Hide(std::move(completeAction));
    _joystick->Release();
    _rotationJoystick->SetInputRotation(Vec2(0.0f));
    // Written here as well, so that the last values don't linger in the model if no late update
    // follows.
    ViewModel().Direction.SetValue(Vec2(0.0f));
    ViewModel().Rotation.SetValue(Vec2(0.0f));
}

void InputPopupView::OnEnable() {
    _keyboardHint->SetActive(!Engine::Get<Screen>().isTouch);
}

void InputPopupView::OnLateUpdate() {
    InputPopupViewModel& model = ViewModel();
    model.Direction.SetValue(_joystick->Direction());
    model.Rotation.SetValue(_rotationJoystick->InputRotation());
    model.IsScreenTouched.SetValue(_rotationJoystick->IsDrag());
    // Reset only after it has been copied, so a turn counts for one frame and isn't repeated when
    // no new input comes.
    _rotationJoystick->SetInputRotation(Vec2(0.0f));
}

void InputPopupView::ShowSteering(Vec2 direction) const {
    // A stick in the player's hand takes precedence over the direction passed in.
    if (!_joystick->IsHeld()) {
        _joystick->ShowLean(direction);
    }
}

void InputPopupView::SetVariant(SkillsViewVariantName name) {
    const auto chosen = std::ranges::find(_skillsViewVariants, name, &SkillsViewVariant::Name);
    if (chosen == _skillsViewVariants.end()) {
        // Thrown before anything is switched, so an unknown name leaves the current layout in
        // place.
        throw std::invalid_argument("The controls have no layout " + EnumName(name));
    }
    for (const SkillsViewVariant& variant : _skillsViewVariants) {
        // Compares views, not names, because two entries may share a view: by name, a later entry
        // could switch off the view just chosen.
        variant.View->Object().SetActive(variant.View == chosen->View);
    }
    _currentSkillsViewVariant = chosen->View;
}

void InputPopupView::AddSkill(const std::shared_ptr<SkillInputViewModel>& skillModel) {
    _currentSkillsViewVariant->AddSkill(ComponentFactory(), *skillModel);
}

void InputPopupView::Clear() const {
    _currentSkillsViewVariant->ClearSlots();
    _currentSkillsViewVariant->HidePreparedButtons();
}

KORVATH_ENUM(SkillsViewVariantName, Old, New, Orbalt);

// Direction, Rotation and IsScreenTouched aren't listed, as the view writes them to the model
// directly.
KORVATH_DESCRIBE(InputPopupViewModel) {
    Bindings(type)
        .Data("IsJoystickStatic", &Self::IsJoystickStatic)
        .Data("JoystickPosition", &Self::JoystickPosition)
        .Data("CurrentSkillsViewVariantName", &Self::CurrentSkillsViewVariantName)
        .Data("Skill", &Self::Skills)
        .Data("SteeredDirection", &Self::SteeredDirection)
        .Command("Clear", &Self::Clear);
}

KORVATH_DESCRIBE(SkillButtonPrepared) {
    type.Field("SkillFamily", &Self::SkillFamily)
        .Field("Button", &Self::Button)
        .Field("AdditionalButton", &Self::AdditionalButton);
}

KORVATH_DESCRIBE(InputPopupSkillsViewVariant) {
    type.Field("preparedButtons", &Self::preparedButtons)
        .Field("slotsForSkills", &Self::slotsForSkills);
}

KORVATH_DESCRIBE(SkillsViewVariant) {
    type.Field("Name", &Self::Name).Field("View", &Self::View);
}

KORVATH_DESCRIBE(InputPopupView) {
    type.Field("joystick", &Self::_joystick)
        .Field("rotationJoystick", &Self::_rotationJoystick)
        .Field("skillsViewVariants", &Self::_skillsViewVariants)
        .Field("keyboardHint", &Self::_keyboardHint)
        .Setter("IsJoystickStatic",
                [](Self& self, bool isStatic) { self._joystick->isStatic = isStatic; })
        .Setter("JoystickPosition",
                [](Self& self, Vec2 position) { self._joystick->SetInitialPosition(position); })
        .Setter("CurrentSkillsViewVariantName", &Self::SetVariant)
        .Setter("SteeredDirection", &Self::ShowSteering)
        .Method("AddSkill", &Self::AddSkill)
        .Method("Clear", &Self::Clear);
}

} // namespace korvath
