/*
 * Runs the roulette screen from the moving arrow to the hand-over of the cash amount. The arrow's
 * sector feeds the multiplier until an online press on the watch button freezes it. The
 * advertisement's callbacks then grant the multiplied reward or let the arrow move again, and two
 * flags carry the state between them. Both rewards, and a disabled roulette, end in
 * ShowSkillsViewScreen.
 */
#include "ui/mediators/rewards/roulette_mediator.h"

#include "metagame/configuration/game_features_configuration.h"
#include "metagame/configuration/roulette_configuration.h"
#include "metagame/services/campaign_service.h"
#include "services/analytics/analytics.h"
#include "services/sdk/services_settings.h"
#include "ui/mediators/rewards/reward_ads.h"
#include "ui/navigation/ui_navigator.h"
#include "ui/views/rewards/roulette_screen.h"
#include "ui/views/rewards/skill_reward_screen.h"

namespace korvath {
namespace {

using Mediator = LevelRewardsHyperCasualRouletteVewMediator;

/// An advertisement may report its reward a little after it has closed.
constexpr float SecondsToAwaitLateReward = 0.5f;

} // namespace

void Mediator::Initialize() {
    _viewModel = Attach<LevelRewardsHyperCasualRouletteViewModel>(_factory);
    _viewModel->GetBaseReward.AddListener(this, &Mediator::GetBaseReward);
    _viewModel->GetMultipliedReward.AddListener(this, &Mediator::WatchAd);
}

void Mediator::Enable() {
    _isWatchButtonClicked = false;
    _isAdWatched = false;
    const int cash = _progress.Get().GetLastRegularResourceReward<Cash>().Amount();
    if (!_features.IsRouletteEnabled()) {
        ShowSkillsViewScreen(cash, IsSkillsViewRewardMultiplierEnabled(false));
        return;
    }

    ViewNavigationTrackingMediator::Enable();
    _viewModel->Show.Execute();
    _viewModel->RouletteSpeed.SetValue(_configuration.Speed());
    // Has to be set before the subscription below, whose handler multiplies it.
    _viewModel->BaseReward.SetValue(cash);
    ReactiveProperty<int>& sector = _viewModel->ArrowViewModel.RewardMultiplier;
    // Or the first sector would go unreported if the arrow stopped over its like last time.
    sector.SetValue(DefaultMultiplier);
    _followingArrow = sector.Subscribe([this](int value) { OnRewardMultiplierChange(value); });
    _viewModel->PlayShowAnimation.Execute();
    Analytics::RouletteScreenShown();
}

void Mediator::Disable() {
    ViewNavigationTrackingMediator::Disable();
    // A wait still running would otherwise start the arrow again after the screen was disabled.
    _afterAd.Stop();
    _ads.Dispose(true);
    _followingArrow.Reset();
}

void Mediator::OnRewardMultiplierChange(int value) const {
    // A late reward may come after the arrow was released, when the click flag is clear again; the
    // second flag then keeps the granted multiplier on display.
    if (!_isWatchButtonClicked && !_isAdWatched) {
        _viewModel->RewardMultiplier.SetValue(value);
        // The product is formed in 64 bits, as 1000000000 times 3 does not fit a 32-bit int.
        _viewModel->MultipliedReward.SetValue(
            SaturatedAmount(std::int64_t{_viewModel->BaseReward.Value()} * value));
    }
}

void Mediator::ReleaseArrow() {
    _isWatchButtonClicked = false;
    _viewModel->PlayArrowAnimation.Execute();
}

void Mediator::GetBaseReward() {
    Analytics::RouletteSkipped();
    ShowSkillsViewScreen(_viewModel->BaseReward.Value(),
                         IsSkillsViewRewardMultiplierEnabled(false));
}

void Mediator::WatchAd() {
    if (!_viewModel->WatchAdButton.IsProcessing.Value()) {
        if (_services.isOnline) {
            // The wait after an earlier advertisement must not free the arrow under this one.
            _afterAd.Stop();
            // Set before the arrow is stopped, so a sector reported while it stops no longer
            // changes the multiplier. Offline, both steps are left out and the arrow is not
            // touched.
            _isWatchButtonClicked = true;
            _viewModel->StopArrowAnimation.Execute();
        }
        TieAdButton();
        Analytics::RouletteButtonPressed(_viewModel->RewardMultiplier.Value());
    }
    _viewModel->WatchAdButton.Click.Execute();
}

void Mediator::TieAdButton() {
    auto callbacks = ReportedAdCallbacks(AdPlacement_Roulette, [this] { GetMultipliedReward(); });
    callbacks.onClose = [this] { _afterAd.Start(WaitAdsClosed()); };
    // The capture copies the analytics callback before onFail is replaced, so the new callback can
    // still call the old one. NotReady and NoInternet leave the arrow as it is; any other reason
    // sets it moving again.
    callbacks.onFail = [this, report = callbacks.onFail](const std::string& adUnitId,
                                                         const std::string& reason) {
        if (reason != "NotReady" && reason != "NoInternet") {
            ReleaseArrow();
        }
        report(adUnitId, reason);
    };
    _ads.Dispose(true);
    _ads.Initialize(_viewModel->WatchAdButton, std::move(callbacks), AdPlacement_Roulette);
}

void Mediator::GetMultipliedReward() {
    _isAdWatched = true;
    const int multiplier = _viewModel->RewardMultiplier.Value();
    const Cash added = _campaign.MultiplyLastRegularCashReward(multiplier);
    Analytics::RouletteUsed(multiplier);
    // What the campaign returns is only the extra: a base of 100 with 200 added sends 300 on.
    ShowSkillsViewScreen(
        SaturatedAmount(std::int64_t{_viewModel->BaseReward.Value()} + added.Amount()),
        IsSkillsViewRewardMultiplierEnabled(true));
}

Routine Mediator::WaitAdsClosed() {
    co_await Seconds(SecondsToAwaitLateReward);
    // A reward that came 0.3 seconds after the close has set the flag by now; without one, the
    // player gets the arrow back for another try.
    if (!_isAdWatched) {
        ReleaseArrow();
    }
}

// Default offers the next screen's multiplier only if the reward was not multiplied here.
// AlwaysEnabled offers it regardless, and any other status does not.
bool Mediator::IsSkillsViewRewardMultiplierEnabled(bool isCurrentRewardMultiplied) const {
    const CampaignCashRewardMultiplierStatus status = _features.CampaignCashMultiplierStatus();
    return status == CampaignCashRewardMultiplierStatus::Default
               ? !isCurrentRewardMultiplied
               : status == CampaignCashRewardMultiplierStatus::AlwaysEnabled;
}

void Mediator::ShowSkillsViewScreen(int cashReward, bool showRewardMultiplier) const {
    _viewModel->Hide.Execute();
    const auto next = _windows.GetScreen<LevelRewardsHyperCasualSkillsViewModel>();
    // Both values go in before Show, since the next screen computes its bonus from LevelReward.
    next->LevelReward.SetValue(cashReward);
    next->ShowRewardMultiplier.SetValue(showRewardMultiplier);
    _navigator.Show(next);
}

} // namespace korvath
