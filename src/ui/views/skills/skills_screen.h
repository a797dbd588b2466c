#pragma once

#include "engine/property_animation/scene_event.h"
#include "ui/views/skills/character_select.h"
#include "ui/views/skills/skill_tree.h"

namespace korvath {

class LocalizedTextMeshController;

struct PreviewCharacterViewModel final : ScreenViewModelBase {
    ReactiveProperty<bool> IsAvailable;
    ReactiveProperty<std::shared_ptr<Texture>> SkinRender;
    ReactiveProperty<std::string> Name;
    /// The name of the hero shown while he is to come in only at the next fight; empty while he is
    /// the one fighting, or not the player's.
    ReactiveProperty<std::string> PlaysFromNextFight;
};

/// Shows what the stand's camera sees, over the hero's name.
class PreviewCharacterView final : public ScreenViewBase<PreviewCharacterViewModel> {
private:
    KORVATH_REFLECTED;
    void OnEnable() override;
    void SetAvailable(bool isAvailable) const;

    SceneEvent _makeAvailableEvent;
    SceneEvent _makeDisabledEvent;
    Handle<RawImage> _skinImage;
    Handle<TextLabel> _nameLabel;
    Handle<LocalizedTextMeshController> _playsFromLabel; ///< Its phrase takes the name.
    Handle<RectTransform> _characterPreviewRect;
    Vec2 _hyperCasualCharacterPreviewRectPosition{0.0f};
};

struct SkillsScreenViewModel final : ScreenViewModelBase {
    ActionCommand Back;
    korvath::PreviewCharacterViewModel PreviewCharacterViewModel;
    korvath::CharacterSelectViewModel CharacterSelectViewModel;
    korvath::SkillTreeViewModel SkillTreeViewModel;
};

/// The list of heroes, the chosen one on the stand, and that hero's skill tree.
class SkillsScreenView final : public ScreenViewBase<SkillsScreenViewModel> {
public:
    /// Unlike other windows it calls back even when it was in that state already.
    void Show(CompleteAction completeAction) override { SetShown(true, completeAction); }
    void Hide(CompleteAction completeAction) override { SetShown(false, completeAction); }

private:
    KORVATH_REFLECTED;
    void OnBind() override;
    void SetShown(bool isShown, const CompleteAction& completeAction) const;

    Handle<Button> _backButton;
    Handle<PreviewCharacterView> _characterView;
    Handle<CharacterSelectView> _characterSetView;
    Handle<SkillTreeView> _skillTreeView;
};

} // namespace korvath
