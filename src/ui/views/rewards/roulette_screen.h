#pragma once

#include "engine/content/asset_ref.h"
#include "ui/views/widgets/processing_button.h"

#include <string>

namespace korvath {

class PropertyAnimation;
class TextLabel;
class PropertyClip;

struct LevelRewardsHyperCasualRouletteArrowViewModel final : ComponentViewModelBase {
    ReactiveProperty<int> RewardMultiplier; ///< Written by the view.
};

/// Reports the sector that the arrow is over. The multipliers are the events of the arrow's clip.
class LevelRewardsHyperCasualRouletteArrowView final
    : public ComponentViewBase<LevelRewardsHyperCasualRouletteArrowViewModel> {
private:
    KORVATH_REFLECTED;
    void OnMultiplierChange(int multiplier) const {
        ViewModel().RewardMultiplier.SetValue(multiplier);
    }
};

struct LevelRewardsHyperCasualRouletteViewModel final : ScreenViewModelBase {
    ReactiveProperty<int> BaseReward;
    ReactiveProperty<int> MultipliedReward;
    ReactiveProperty<int> RewardMultiplier;
    ReactiveProperty<float> RouletteSpeed;
    /// False when the hero unlock screen has just announced the victory.
    ReactiveProperty<bool> ShouldPlayFullShowAnimation;
    LevelRewardsHyperCasualRouletteArrowViewModel ArrowViewModel;
    ProcessingButtonViewModel WatchAdButton;

    ActionCommand PlayShowAnimation;
    ActionCommand PlayArrowAnimation; ///< Goes on from where the arrow stopped.
    ActionCommand StopArrowAnimation;
    // From the view.
    ActionCommand GetBaseReward;
    ActionCommand GetMultipliedReward;
};

/// An arrow that sweeps over multipliers of the level's cash. It starts at the `AnimationFinished`
/// event, with which both show clips must end.
class LevelRewardsHyperCasualRouletteView final
    : public ScreenViewBase<LevelRewardsHyperCasualRouletteViewModel> {
private:
    KORVATH_REFLECTED;
    void OnBind() override;
    void OnEnable() override;
    const AssetRef<PropertyClip>& ShowClip() const;
    void AnimationFinished() { Restart(_sweeping, Sweep()); }
    Routine Sweep();

    Handle<TextLabel> _baseReward;
    Handle<TextLabel> _multipliedReward;
    Handle<TextLabel> _rewardMultiplier;
    Handle<Button> _getBaseRewardButton;
    Handle<Button> _getMultipliedRewardButton;
    Handle<ProcessingButtonView> _watchAdProcessingButton; ///< Must have no button of its own.
    Handle<LevelRewardsHyperCasualRouletteArrowView> _arrowView;
    Handle<PropertyAnimation> _animation;
    AssetRef<PropertyClip> _fullShowAnimation;
    AssetRef<PropertyClip> _rouletteShowAnimation;
    Handle<PropertyAnimation> _arrowAnimation;

    float _speed = 1.0f;
    RoutineHandle _sweeping;
};

} // namespace korvath
