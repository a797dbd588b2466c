#pragma once

#include "engine/canvas/graphics/image_material.h"
#include "engine/canvas/sprite.h"
#include "engine/content/asset_ref.h"
#include "ui/views/widgets/processing_button.h"

#include <string>

namespace korvath {

class Image;
class PropertyAnimation;
class TextLabel;
struct LevelRewardsHyperCasualHeroUnlockViewModel;
class PropertyClip;

/// The next hero's silhouette, filling up with the parts that a level has paid.
///
/// Each mode's clip stages the screen through its events. In a mode with no button, the clip must
/// end with `AnimationFinished`, or the screen never closes.
class LevelRewardsHyperCasualHeroUnlockView final
    : public ScreenViewBase<LevelRewardsHyperCasualHeroUnlockViewModel> {
public:
    enum class ViewMode {
        Open,
        OpenPremium,
        OpenWithBoost,
        OpenPremiumWithBoost,
        OpenAfterBoost,
        Hire,
        HirePremium,
        HireAfterBoost
    };

private:
    KORVATH_REFLECTED;
    void OnBind() override;
    void OnEnable() override;
    void SetViewMode(ViewMode mode) const;
    const AssetRef<PropertyClip>& ClipOf(ViewMode mode) const;
    void ResetView() const;
    void ShowProgress(float progress) const;
    void PlayShowAnimation();
    Routine Fill();
    Routine Shine();

    // For the clips' events.
    void UpdateUnlockProgress() { Restart(_filling, Fill()); }
    void GetBonus();
    void ChangeMaterial();
    void PlayHireButtonAnimation() const;
    void PlayBoostButtonAnimation() const;
    void AnimationFinished() const;

    Handle<Image> _heroImage;
    Handle<Image> _heroGlowImage;
    Handle<Button> _hireButton;
    Handle<Button> _boostButton;
    Handle<Button> _closeButton;
    Handle<TextLabel> _boostValue;
    Handle<TextLabel> _unlockProgress;
    Handle<ProcessingButtonView> _boostProcessingButton; ///< Must have no button of its own.
    Handle<PropertyAnimation> _hireButtonAnimation;
    Handle<PropertyAnimation> _boostButtonAnimation;
    Handle<PropertyAnimation> _animation;
    AssetRef<PropertyClip> _openAnimation;
    AssetRef<PropertyClip> _openPremiumAnimation;
    AssetRef<PropertyClip> _openBoostAnimation;
    AssetRef<PropertyClip> _openPremiumBoostAnimation;
    AssetRef<PropertyClip> _openAfterBoostAnimation;
    AssetRef<PropertyClip> _hireAnimation;
    AssetRef<PropertyClip> _hirePremiumAnimation;
    AssetRef<PropertyClip> _hireAfterBoostAnimation;
    ImageMaterial _shinyMaterial;
    ImageMaterial _progressMaterial;
    float _unlockProgressDuration = 1.0f; ///< Seconds of game time.
    Handle<SceneObject> _premiumSubscriptionLabel;
    std::string _shineSound;

    RoutineHandle _filling;
    RoutineHandle _shining;
};

struct LevelRewardsHyperCasualHeroUnlockViewModel final : ScreenViewModelBase {
    ReactiveProperty<Sprite> HeroSprite;
    ReactiveProperty<Sprite> HeroGlowSprite;
    ReactiveProperty<LevelRewardsHyperCasualHeroUnlockView::ViewMode> Mode;
    ReactiveProperty<std::string> BoostText;
    /// The fill runs from the first of these to the second, both from 0 to 1.
    ReactiveProperty<float> CurrentProgress;
    ReactiveProperty<float> NewProgress;
    ActionCommand GetPremiumBonus;
    ActionCommand PlayShowAnimation;
    ActionCommand Hire;
    ActionCommand Boost;
    ActionCommand Close;
    ReactiveProperty<bool> IsBoostActivated;
    ProcessingButtonViewModel BoostButton;
};

} // namespace korvath
