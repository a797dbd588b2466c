#pragma once

#include "engine/video/video_player.h"
#include "ui/bindings/child_views.h"
#include "ui/views/skills/skill_view.h"

namespace korvath {

class LocalizedTextMeshController;
class RawImage;

struct SkillDetailsViewModel final : ComponentViewModelBase {
    using ComboSteps = std::vector<std::shared_ptr<SkillComboViewModel>>;

    ReactiveProperty<std::string> SkillId;
    ReactiveProperty<std::string> SkillName;        ///< A phrase's key.
    ReactiveProperty<std::string> SkillDescription; ///< A phrase's key, or empty.
    ReactiveProperty<int> Price;
    ReactiveProperty<Sprite> SkillPreviewImage;
    ReactiveProperty<VideoClip> SkillPreviewVideoClip;
    ReactiveProperty<SkillUpgradeState> SkillState;
    ReactiveProperty<Handle<korvath::SkillView>> SkillView; ///< The selected slot.
    korvath::SkillIconViewModel SkillIconViewModel;
    ReactiveProperty<ComboSteps> ComboViewModels;

    // From the view, with the skill's id.
    NotifyCommand<std::string> TryUnlock;
    NotifyCommand<std::string> UnlockAnimationFinished;

    ActionCommand PlayUnlockAnimation;
    ActionCommand Hide;
    ActionCommand Show;
};

/// The panel that describes the selected skill and sells it. It animates on real time, and an
/// unlock animation that is cut short by deactivation never reports its end.
class SkillDetailsView final : public ComponentViewBase<SkillDetailsViewModel> {
private:
    KORVATH_REFLECTED;
    void OnBind() override;
    void Show() const;
    void Hide() const { _root->SetActive(false); }
    void SetDescription(const std::string& key) const;
    void SetPreviewImage(const Sprite& sprite) const;
    void SetVideoClip(const VideoClip& clip);
    void SetState(SkillUpgradeState state) const;
    void ShowCombo(const SkillDetailsViewModel::ComboSteps& steps);
    void UnlockButton_OnClick() const;
    Routine PlayUnlockAnimation();

    Handle<SceneObject> _root;
    Handle<Button> _backButton;
    Handle<SkillIconView> _skillIconView;
    Handle<SceneObject> _scrollHint;
    Handle<LocalizedTextMeshController> _name;
    Handle<LocalizedTextMeshController> _description;
    Handle<Button> _unlockButton;
    Handle<TextLabel> _priceLabel;
    Handle<SceneObject> _lockedSkillView;
    Handle<VideoPlayer> _videoPreview;
    Handle<RawImage> _videoSurface;
    Handle<Image> _imagePreview;
    Handle<PropertyAnimation> _levelUpScreenAnimation; ///< Must not loop: input waits for its end.
    float _levelUpFxDuration = 0.4f;                   ///< Seconds that the slot takes to fill.
    std::string _levelUpSound;
    Handle<SceneObject> _combosParent;

    ChildViews _comboViews;
    RoutineHandle _autoPlay;
    RoutineHandle _unlocking;
};

} // namespace korvath
