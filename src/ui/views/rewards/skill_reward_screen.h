#pragma once

#include "engine/reactive/reactive_collection.h"
#include "engine/video/video_player.h"
#include "ui/bindings/child_views.h"
#include "ui/views/widgets/processing_button.h"
#include "ui/views/widgets/skill_icon.h"

namespace korvath {

class LayoutGroup;
class LocalizedTextMeshController;
class RawImage;
class TextLabel;

struct LevelRewardsHyperCasualSkillViewModel final : ComponentViewModelBase {
    ReactiveProperty<std::string> SkillId;
    ReactiveProperty<std::string> SkillName; ///< A phrase's key.
    ReactiveProperty<int> Price;
    ReactiveProperty<Sprite> SkillPreviewImage;
    ReactiveProperty<VideoClip> SkillPreviewVideoClip;
    ReactiveProperty<bool> IsUnlocked; ///< It was bought on this screen.
    /// What the video is played into. With none, the player makes its own.
    ReactiveProperty<std::shared_ptr<Texture>> RenderTexture;
    korvath::SkillIconViewModel SkillIconViewModel;
    NotifyCommand<std::string> Click; ///< With the skill's id.
};

/// A card that offers one skill.
class LevelRewardsHyperCasualSkillView final
    : public ComponentViewBase<LevelRewardsHyperCasualSkillViewModel> {
private:
    KORVATH_REFLECTED;
    void OnBind() override;
    void OnEnable() override { AutoPlay(); }
    void SetPreviewImage(const Sprite& sprite) const;
    void SetVideoClip(const VideoClip& clip);
    void SetUnlocked(bool isUnlocked) const;
    void SetRenderTexture(const std::shared_ptr<Texture>& texture) const;
    void AutoPlay();

    Handle<SkillIconView> _skillIconView;
    Handle<LocalizedTextMeshController> _name;
    Handle<Button> _unlockButton;
    Handle<TextLabel> _priceLabel;
    Handle<VideoPlayer> _videoPreview;
    Handle<RawImage> _rawImage;
    Handle<Image> _imagePreview;
    Handle<SceneObject> _purchaseRoot;
    Handle<SceneObject> _purchasedRoot;
    std::string _purchaseSound;

    RoutineHandle _autoPlay;
};

struct LevelRewardsHyperCasualSkillsViewModel final : ScreenViewModelBase {
    ReactiveProperty<int> LevelReward;
    ReactiveProperty<bool> ShowRewardMultiplier;
    ReactiveProperty<bool> ShowSkills;
    ReactiveCollection<std::shared_ptr<LevelRewardsHyperCasualSkillViewModel>> Skills;
    // Written by the view.
    ReactiveProperty<Handle<SceneObject>> RewardTransform;
    ReactiveProperty<Handle<SceneObject>> BonusRewardTransform;
    ProcessingButtonViewModel WatchAdButton;
    /// From the view, at the end of the frame in which it appears.
    ActionCommand CollectMissionReward;
    ActionCommand ClearSkills;
    ActionCommand WatchAd;
};

/// The level's cash, an offer to multiply it, and cards of skills to spend it on: one card for each
/// skill. Without cards it shows the cash large, over a button to go on.
class LevelRewardsHyperCasualSkillsView final
    : public ScreenViewBase<LevelRewardsHyperCasualSkillsViewModel> {
private:
    KORVATH_REFLECTED;
    using Card = std::shared_ptr<LevelRewardsHyperCasualSkillViewModel>;

    void OnBind() override;
    void OnEnable() override;
    void SetShowSkills(bool showSkills) const;
    void SetBonusRewardButtonActive(bool active) const;
    void SetLevelReward(int cash) const;
    void AddSkills(const Card& card);
    void RemoveSkills(const Card& card);
    void ClearSkills();
    std::vector<Card>::iterator FindShown(const Card& card);
    /// The one that cards in that place share; null beyond `skillRenderTextureSizes`.
    std::shared_ptr<Texture> RenderTextureAt(std::size_t place);

    Handle<Button> _closeButton;
    Handle<Button> _watchAdButton;
    Handle<Button> _continueButton;
    Handle<ProcessingButtonView> _watchAdProcessingButton; ///< Must have no button of its own.
    Handle<SceneObject> _contentParent;
    Handle<TextLabel> _missionReward;
    Handle<TextLabel> _secondMissionReward;
    Handle<SceneObject> _missionRewardRoot;
    Handle<SceneObject> _secondMissionRewardRoot;
    Handle<SceneObject> _arrow;
    Handle<SceneObject> _bonusCashRoot;
    std::vector<Vec2> _skillRenderTextureSizes;
    Handle<LayoutGroup> _layoutGroup;

    std::vector<std::shared_ptr<Texture>> _skillRenderTextures;
    std::vector<Card> _shown;
    ChildViews _skills;
};

} // namespace korvath
