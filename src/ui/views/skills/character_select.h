#pragma once

#include "engine/canvas/sprite.h"
#include "engine/core/color.h"
#include "engine/reactive/reactive_collection.h"
#include "ui/bindings/child_views.h"

#include <string>

namespace korvath {

class Image;
class TextLabel;

struct ProgressViewModel final : ComponentViewModelBase {
    ReactiveProperty<int> CurrentValue;
    ReactiveProperty<int> TargetValue;
};

/// A bar that reads "3 / 10", and is blank while there is no target.
class ProgressView final : public ComponentViewBase<ProgressViewModel> {
private:
    KORVATH_REFLECTED;
    void ValueUpdated() const;

    Handle<Image> _progressImage;
    Handle<TextLabel> _label;
};

struct CharacterSelectButtonViewModel final : ComponentViewModelBase {
    ReactiveProperty<std::string> CharacterId;
    ReactiveProperty<int> Level;
    ReactiveProperty<Sprite> Icon;
    ReactiveProperty<bool> IsSelected;
    ReactiveProperty<bool> IsObtained;
    ReactiveProperty<bool> HasUpgrades;
    ReactiveProperty<Handle<SceneObject>> ViewObject; ///< Written by the view.
    ProgressViewModel ShardsProgress;
    NotifyCommand<std::string> TrySelect;
};

/// A hero's portrait in the list: grey, with the shards collected, until the hero is owned.
class CharacterSelectButtonView final : public ComponentViewBase<CharacterSelectButtonViewModel> {
private:
    KORVATH_REFLECTED;
    void OnBind() override;
    void SetCharacterId(const std::string& id);
    void SetLevel(int level) const;
    void SetSelected(bool isSelected) const;
    void SetObtained(bool isObtained) const;

    Handle<Button> _selectButton;
    Handle<TextLabel> _levelLabel;
    Handle<Image> _icon;
    Handle<Image> _back;
    Color _selectedColor;
    Color _defaultColor;
    Handle<ProgressView> _dnaProgressView;
    Handle<SceneObject> _levelRoot;
    Handle<SceneObject> _upgradeIndicator;

    std::string _characterId;
};

struct CharacterSelectViewModel final : ScreenViewModelBase {
    ReactiveCollection<std::shared_ptr<CharacterSelectButtonViewModel>> Characters;
};

/// The list of heroes on the skills screen. An empty place always ends it.
class CharacterSelectView final : public ScreenViewBase<CharacterSelectViewModel> {
private:
    KORVATH_REFLECTED;
    using Entry = std::shared_ptr<CharacterSelectButtonViewModel>;

    void OnBind() override;
    void OnEnable() override { _lockedCharacterSlotButton->SetActive(true); }
    void AddCharacter(const Entry& character);
    void RemoveCharacter(const Entry& character) { _views.Remove(*character); }

    Handle<SceneObject> _parent;
    Handle<SceneObject> _lockedCharacterSlotButton;

    ChildViews _views;
};

} // namespace korvath
