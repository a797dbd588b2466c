/*
 * Implements a slot of the tree and a step of a skill's combo. On binding, a slot publishes its
 * object and itself through its view model, where the tree and the details panel reach it. Level,
 * selection and upgrade state arrive through named setters, while links are handed over by the
 * tree and coloured here. A combo step instead reads plain fields when it is bound and builds its
 * icons from them.
 */
#include "ui/views/skills/skill_view.h"

#include "engine/canvas/graphics/image.h"
#include "engine/canvas/text/text_label.h"
#include "engine/canvas/widgets/button.h"
#include "engine/content/object_template.h"
#include "engine/property_animation/property_animation.h"
#include "ui/bindings/describe_bindings.h"
#include "ui/views/style/view_behaviours.h"
#include "utility/localization/localized_frases_database.h"

namespace korvath {

void SkillView::OnBind() {
    _skillIconView->Bind(ViewModel().SkillIconViewModel);
    // The tree reads both values straight after adding the slot, to place it and to measure its
    // links, so they must be set during binding.
    ViewModel().ViewObject.SetValue(Object());
    ViewModel().View.SetValue(this);
    Wire(_button, [this] { ViewModel().Select.Execute(this); });
}

// The link must carry an Image. Recolouring the whole list gives the new link its colour at once,
// without waiting for the next change of IsMaxLevel.
void SkillView::AddSkillLink(const SceneObject& link) {
    _skillLinks.push_back(link.Get<Image>());
    SetLinksColor();
}

Image& SkillView::SkillLevelUpBackground() const {
    return *_skillBackgroundFx;
}

// Started as a routine of this slot, so the caller does not wait for it.
void SkillView::PlayLevelUpAnimation() {
    StartRoutine(AnimationExtensions::PlayUnscaled(_skillLevelUpAnimation));
}

float SkillView::LevelUpAnimationDuration() const {
    return _skillLevelUpAnimation->clip->Length();
}

void SkillView::SetLevel(int level) const {
    _levelTransform->SetActive(false);
    _levelText->SetText(std::to_string(level));
}

// The colour depends on the slot the links start from, not on the children: they turn to the
// available colour once this slot is at its maximum level.
void SkillView::SetLinksColor() const {
    for (const Handle<Image>& link : _skillLinks) {
        link->color =
            ViewModel().IsMaxLevel.Value() ? _availableSkillLinkColor : _unavailableSkillLinkColor;
    }
}

void SkillComboView::OnBind() {
    CreateIcons();
    // Written by code, so written again in a newly chosen language.
    if (const AssetRef<LocalizedFrasesDatabase> phrases = LocalizedFrasesDatabase::Main()) {
        Disposables += phrases->OnSetLanguage().Subscribe([this] { SetLabel(); });
    }
}

void SkillComboView::SetLabel() const {
    _label->SetText(Localize(ViewModel().IsTap ? _tapFrase.key : _holdFrase.key));
}

void SkillComboView::CreateIcons() {
    // Old icons are removed first, so that binding again replaces the row and does not lengthen
    // it.
    for (const Handle<SceneObject>& icon : std::exchange(_icons, {})) {
        icon->Destroy();
    }
    const SkillComboViewModel& step = ViewModel();
    SetLabel();
    // With a count of 3, the counter gives "x3" and one icon; without it the text is empty and
    // three icons are made. A count of 0 without the counter makes none.
    _counter->SetText(step.UseCounter ? CompositeFormat(_counterFormat, {step.Count}) : "");
    for (int left = step.UseCounter ? 1 : step.Count; left > 0; --left) {
        CreateImage();
    }
}

void SkillComboView::CreateImage() {
    const Handle<SceneObject> icon = _icon->Instantiate({.parent = _parent});
    // Index 1 keeps the parent's first child in front and pushes earlier icons back. Their
    // reversed order does not show, as all use the same sprite.
    icon->SetSiblingIndex(1);
    icon->Get<Image>()->sprite = ViewModel().Icon;
    _icons.push_back(icon);
}

KORVATH_DESCRIBE(SkillView) {
    type.Field("activeSkillFrame", &Self::_activeSkillFrame)
        .Field("button", &Self::_button)
        .Field("skillBackgroundFx", &Self::_skillBackgroundFx)
        .Field("skillLevelUpAnimation", &Self::_skillLevelUpAnimation)
        .Field("skillUpgradeIndicator", &Self::_skillUpgradeIndicator)
        .Field("skillIconView", &Self::_skillIconView)
        .Field("levelTransform", &Self::_levelTransform)
        .Field("levelText", &Self::_levelText)
        .Field("unavailableSkillLinkColor", &Self::_unavailableSkillLinkColor)
        .Field("availableSkillLinkColor", &Self::_availableSkillLinkColor)
        .Setter("SkillId", [](Self& self, const std::string& id) { self._skillId = id; })
        .Setter("Level", &Self::SetLevel)
        .Setter("IsSelected", [](Self& self, bool on) { self._activeSkillFrame->SetActive(on); })
        .Setter("IsMaxLevel", [](Self& self, bool) { self.SetLinksColor(); })
        .Setter("CanUpgradeSkill",
                [](Self& self, bool on) { self._skillUpgradeIndicator->SetActive(on); });
}

// Nothing is bound by name: the fields must be filled before the view is bound, because later
// changes to the icon or count are not followed.
KORVATH_DESCRIBE(SkillComboViewModel) {}

KORVATH_DESCRIBE(SkillComboView) {
    type.Field("label", &Self::_label)
        .Field("tapFrase", &Self::_tapFrase)
        .Field("holdFrase", &Self::_holdFrase)
        .Field("icon", &Self::_icon)
        .Field("parent", &Self::_parent)
        .Field("counter", &Self::_counter)
        .Field("counterFormat", &Self::_counterFormat);
}

} // namespace korvath
