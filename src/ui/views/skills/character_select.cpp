/*
 * Lists the heroes as portrait buttons, with an empty slot kept behind them. CharacterSelectView
 * makes a button for each model in its collection, and each button binds a progress bar for the
 * hero's shards. Model values reach the widgets through the setters described at the end, and a
 * click goes back through TrySelect with the hero's id.
 */
#include "ui/views/skills/character_select.h"

#include "engine/canvas/graphics/image.h"
#include "engine/canvas/text/text_label.h"
#include "engine/canvas/widgets/button.h"
#include "ui/bindings/describe_bindings.h"

#include <algorithm>
#include <fmt/format.h>

namespace korvath {

void ProgressView::ValueUpdated() const {
    const int current = ViewModel().CurrentValue.Value();
    const int target = ViewModel().TargetValue.Value();
    // Without a target there is nothing to divide by, so the method leaves before the division and
    // clears the text.
    if (target <= 0) {
        _label->SetText({});
        return;
    }
    // The casts keep the fraction: 3 of 10 fills 0.3 of the bar, where integer division would give
    // 0.
    _progressImage->fillAmount = float(current) / float(target);
    _label->SetText(fmt::format("{} / {}", current, target));
}

void CharacterSelectButtonView::OnBind() {
    _dnaProgressView->Bind(ViewModel().ShardsProgress);
    ViewModel().ViewObject.SetValue(Object());
    // The click sends _characterId, which SetCharacterId fills from the model, so the id must have
    // been bound before a click means anything.
    Wire(_selectButton, [this] { ViewModel().TrySelect.Execute(_characterId); });
}

void CharacterSelectButtonView::SetCharacterId(const std::string& id) {
    _characterId = id;
    Object().SetName(id);
}

void CharacterSelectButtonView::SetLevel(int level) const {
    // The lowest level shown is 1: a hero at level 0 reads "1", and one at level 3 reads "3".
    _levelLabel->SetText(std::to_string(std::max(level, 1)));
}

void CharacterSelectButtonView::SetSelected(bool isSelected) const {
    _back->color = isSelected ? _selectedColor : _defaultColor;
}

void CharacterSelectButtonView::SetObtained(bool isObtained) const {
    _levelRoot->SetActive(false);
    _dnaProgressView->Object().SetActive(!isObtained);
    // Grayscale 1 turns the portrait grey and 0 gives it its full colour, so it changes together
    // with the shards bar, which is shown only until the hero is obtained.
    _icon->material.SetFloat(ImageMaterial::Grayscale, isObtained ? 0.0f : 1.0f);
}

void CharacterSelectView::OnBind() {
    // Heroes that are in the collection before binding get their buttons here.
    for (const Entry& character : ViewModel().Characters) {
        AddCharacter(character);
    }
}

void CharacterSelectView::AddCharacter(const Entry& character) {
    _views.Add(ComponentFactory(), *character, _parent);
    // A new button is added behind the slot, so the slot is moved to the end again after every
    // addition. Removing a button keeps the order and needs no such step.
    _lockedCharacterSlotButton->SetSiblingIndex(_parent->ChildCount());
}

KORVATH_DESCRIBE(ProgressViewModel) {
    Bindings(type)
        .Data("CurrentValue", &Self::CurrentValue)
        .Data("TargetValue", &Self::TargetValue);
}

// Both setters ignore the value passed and have ValueUpdated read the pair from the model, so it
// doesn't matter which of the two changes first.
KORVATH_DESCRIBE(ProgressView) {
    type.Field("progressImage", &Self::_progressImage)
        .Field("label", &Self::_label)
        .Setter("CurrentValue", [](Self& self, int) { self.ValueUpdated(); })
        .Setter("TargetValue", [](Self& self, int) { self.ValueUpdated(); });
}

KORVATH_DESCRIBE(CharacterSelectButtonViewModel) {
    Bindings(type)
        .Data("CharacterId", &Self::CharacterId)
        .Data("Level", &Self::Level)
        .Data("Icon", &Self::Icon)
        .Data("IsSelected", &Self::IsSelected)
        .Data("IsObtained", &Self::IsObtained)
        .Data("HasUpgrades", &Self::HasUpgrades);
}

KORVATH_DESCRIBE(CharacterSelectButtonView) {
    type.Field("selectButton", &Self::_selectButton)
        .Field("levelLabel", &Self::_levelLabel)
        .Field("icon", &Self::_icon)
        .Field("back", &Self::_back)
        .Field("selectedColor", &Self::_selectedColor)
        .Field("defaultColor", &Self::_defaultColor)
        .Field("dnaProgressView", &Self::_dnaProgressView)
        .Field("levelRoot", &Self::_levelRoot)
        .Field("upgradeIndicator", &Self::_upgradeIndicator)
        .Setter("CharacterId", &Self::SetCharacterId)
        .Setter("Level", &Self::SetLevel)
        .Setter("Icon", [](Self& self, const Sprite& icon) { self._icon->sprite = icon; })
        .Setter("IsSelected", &Self::SetSelected)
        .Setter("IsObtained", &Self::SetObtained)
        .Setter("HasUpgrades", [](Self& self, bool on) { self._upgradeIndicator->SetActive(on); });
}

KORVATH_DESCRIBE(CharacterSelectViewModel) {
    // The collection is bound as "Character", without the s, in line with the names AddCharacter
    // and RemoveCharacter that the view registers. Rename them together.
    Bindings(type).Data("Character", &Self::Characters);
}

KORVATH_DESCRIBE(CharacterSelectView) {
    type.Field("parent", &Self::_parent)
        .Field("lockedCharacterSlotButton", &Self::_lockedCharacterSlotButton)
        .Method("AddCharacter", &Self::AddCharacter)
        .Method("RemoveCharacter", &Self::RemoveCharacter);
}

} // namespace korvath
