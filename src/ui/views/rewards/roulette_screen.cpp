/*
 * Shows the level's cash, an arrow that sweeps over multipliers, and buttons for the base and the
 * multiplied reward. The model's PlayShowAnimation plays one of two show clips, whose
 * AnimationFinished event starts Sweep. Sweep moves the arrow's clip on frame by frame, and that
 * clip's events hand each multiplier to OnMultiplierChange, which writes it to the arrow's model.
 * The event and the model's play and stop commands all work through the one handle, _sweeping.
 */
#include "ui/views/rewards/roulette_screen.h"

#include "engine/canvas/text/text_label.h"
#include "engine/canvas/widgets/button.h"
#include "engine/core/time.h"
#include "engine/property_animation/property_animation.h"
#include "ui/bindings/describe_bindings.h"

#include <fmt/format.h>

namespace korvath {

void LevelRewardsHyperCasualRouletteView::OnBind() {
    auto& model = ViewModel();
    Wire(_getBaseRewardButton, model.GetBaseReward);
    Wire(_getMultipliedRewardButton, model.GetMultipliedReward);
    _watchAdProcessingButton->Bind(model.WatchAdButton);
    _arrowView->Bind(model.ArrowViewModel);
    Disposables += model.PlayShowAnimation.Subscribe([this] { _animation->Play(ShowClip()); });
    Disposables += model.PlayArrowAnimation.Subscribe([this] { Restart(_sweeping, Sweep()); });
    Disposables += model.StopArrowAnimation.Subscribe([this] { _sweeping.Stop(); });
}

void LevelRewardsHyperCasualRouletteView::OnEnable() {
    // Puts the screen in the clip's first pose before the model asks for the clip to play.
    // ShowClip reads the model, so ShouldPlayFullShowAnimation must be set before the screen is
    // enabled.
    ShowClip()->Sample(Object(), 0.0f);
    // Sweep never rewinds, so a new showing gets its arrow back at the start here.
    _arrowAnimation->Rewind();
}

const AssetRef<PropertyClip>& LevelRewardsHyperCasualRouletteView::ShowClip() const {
    return ViewModel().ShouldPlayFullShowAnimation.Value() ? _fullShowAnimation
                                                           : _rouletteShowAnimation;
}

// The clip is moved on by hand, so that it has a speed and keeps its place while it is stopped.
Routine LevelRewardsHyperCasualRouletteView::Sweep() {
    if (!_arrowAnimation->IsPlaying()) {
        _arrowAnimation->Play();
    }
    while (true) {
        // The speed is read anew in each frame, so a change of RouletteSpeed acts on a sweep under
        // way: a frame of 0.02 s at speed 1.5 moves the clip on by 0.03 s.
        _arrowAnimation->Advance(Time::Delta() * _speed);
        co_await NextFrame();
    }
}

KORVATH_DESCRIBE(LevelRewardsHyperCasualRouletteArrowViewModel) {}

KORVATH_DESCRIBE(LevelRewardsHyperCasualRouletteArrowView) {
    type.Method("OnMultiplierChange", &Self::OnMultiplierChange);
}

KORVATH_DESCRIBE(LevelRewardsHyperCasualRouletteViewModel) {
    Bindings(type)
        .Data("BaseReward", &Self::BaseReward)
        .Data("MultipliedReward", &Self::MultipliedReward)
        .Data("RewardMultiplier", &Self::RewardMultiplier)
        .Data("RouletteSpeed", &Self::RouletteSpeed);
}

KORVATH_DESCRIBE(LevelRewardsHyperCasualRouletteView) {
    type.Field("baseReward", &Self::_baseReward)
        .Field("multipliedReward", &Self::_multipliedReward)
        .Field("rewardMultiplier", &Self::_rewardMultiplier)
        .Field("getBaseRewardButton", &Self::_getBaseRewardButton)
        .Field("getMultipliedRewardButton", &Self::_getMultipliedRewardButton)
        .Field("watchAdProcessingButton", &Self::_watchAdProcessingButton)
        .Field("arrowView", &Self::_arrowView)
        .Field("animation", &Self::_animation)
        .Field("fullShowAnimation", &Self::_fullShowAnimation)
        .Field("rouletteShowAnimation", &Self::_rouletteShowAnimation)
        .Field("arrowAnimation", &Self::_arrowAnimation)
        .Setter("BaseReward",
                [](Self& self, int cash) { self._baseReward->SetText(fmt::format("+{}", cash)); })
        .Setter(
            "MultipliedReward",
            [](Self& self, int cash) { self._multipliedReward->SetText(fmt::format("+{}", cash)); })
        .Setter("RewardMultiplier",
                [](Self& self, int times) {
                    // The number is the screen model's own RewardMultiplier, not the one that the
                    // arrow view writes to ArrowViewModel. A 3 reads "3x".
                    self._rewardMultiplier->SetText(fmt::format("{}x", times));
                })
        .Setter("RouletteSpeed", [](Self& self, float speed) { self._speed = speed; })
        .Method("AnimationFinished", &Self::AnimationFinished);
}

} // namespace korvath
