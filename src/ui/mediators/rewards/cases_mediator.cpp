/*
 * Fills the cases screen when it opens and turns taps on cases into rewards. Enable resets what
 * the last visit left and builds one case per configured reward. A tap then goes through
 * Case_OnClick, either straight to OpenCase or by way of an advertisement that calls OpenCase once
 * watched. _openedCases picks the reward to collect, so it has to match the number of cases opened
 * since Enable.
 */
#include "ui/mediators/rewards/cases_mediator.h"

#include "engine/core/time.h"
#include "metagame/services/campaign_service.h"
#include "services/analytics/analytics.h"
#include "ui/assets/asset_database.h"
#include "ui/mediators/cash/cash_flight.h"
#include "ui/mediators/rewards/reward_ads.h"
#include "ui/views/rewards/cases_screen.h"

#include <algorithm>

namespace korvath {
namespace {

using Mediator = LevelRewardsHyperCasualCasesVewMediator;

// Yields 0 for an item that holds no Cash, so callers need no test of their own.
int CashIn(const ContentItem& item) {
    const Cash* cash = item.ResourceAs<Cash>();
    return cash ? cash->Amount() : 0;
}

} // namespace

void Mediator::Initialize() {
    _viewModel = Attach<LevelRewardsHyperCasualCasesViewModel>(_factory);
    _viewModel->CollectMissionReward.AddListener(this, &Mediator::CollectRegularReward);
}

void Mediator::Enable() {
    ViewNavigationTrackingMediator::Enable();
    _viewModel->Show.Execute();
    const CampaignProgress progress = _progress.Get();
    // CollectLastCaseReward is called with this count, so a new set of cases has to start from 0.
    _openedCases = 0;
    // Comes before SetupCases, which copies the flag into each case.
    _viewModel->IsBoss.SetValue(progress.IsLastCompletedLevelBoss());
    _viewModel->Cases.Clear();
    _viewModel->ClearCases.Execute();
    _viewModel->LevelReward.SetValue(progress.GetLastRegularResourceReward<Cash>().Amount());
    SetupCases(progress.LastCaseReward());
}

void Mediator::Disable() {
    ViewNavigationTrackingMediator::Disable();
    _ads.Dispose(true);
}

std::string Mediator::AdPlacementName() const {
    return _viewModel->IsBoss.Value() ? "BossCases" : "Cases";
}

void Mediator::SetupCases(const std::vector<ContentItem>& caseReward) {
    int best = 0;
    for (const ContentItem& item : caseReward) {
        best = std::max(best, CashIn(item));
        const auto shut = std::make_shared<Case>();
        shut->IsBoss.SetValue(_viewModel->IsBoss.Value());
        shut->IsFree.SetValue(true);
        shut->Click.AddListener(this, &Mediator::Case_OnClick);
        _viewModel->Cases.Add(shut);
    }
    _viewModel->BestCaseReward.SetValue(best);
    if (caseReward.empty()) {
        _viewModel->ShowCloseButton.Execute();
    }
}

void Mediator::CollectRegularReward() const {
    StartResourceCollectionAnimation(_viewModel->RewardTransform.Value(),
                                     _viewModel->LevelReward.Value());
}

void Mediator::Case_OnClick(Handle<Case> chosen) {
    _viewModel->ShowCloseButton.Execute();
    if (chosen->IsFree.Value()) {
        OpenCase(*chosen);
    } else if (Time::RealNow() >= _throttleEndTime) {
        // One limit serves all the cases: after a tap at 10.0 the end is 11.0, so a tap on a
        // different case at 10.4 starts nothing and one at 11.0 counts.
        _throttleEndTime = Time::RealNow() + OpenCaseThrottleTimeout;
        WatchAdFor(chosen);
    }
}

void Mediator::WatchAdFor(Handle<Case> chosen) {
    if (!chosen->WatchAdButton.IsProcessing.Value()) {
        // Choosing another case while one waits for its advertisement is not a failure.
        _ads.Dispose(false);
    }
    PressAdButton(_ads, chosen->WatchAdButton, AdPlacementName(),
                  [this, chosen] { OpenCase(*chosen); });
}

void Mediator::OpenCase(Case& chosen) {
    // The free case keeps IsFree until another one opens, so a second tap on it arrives here and
    // must not use up the next reward.
    if (chosen.IsCollected.Value()) {
        return;
    }
    // A reward that is not cash is granted too, and shows as 0.
    const Cash cash(CashIn(_campaign.CollectLastCaseReward(_openedCases)));
    // With rewards of 50, 100 and 200, tapping the third case first pays 50, and the next case
    // opened pays 100.
    ++_openedCases;
    chosen.Amount.SetValue(cash.Amount());
    chosen.IsCollected.SetValue(true);
    for (const std::shared_ptr<Case>& other : _viewModel->Cases) {
        if (other.get() != &chosen) {
            other->IsFree.SetValue(false);
        }
    }
    Analytics::CollectResource(cash, AdPlacementName());
    StartResourceCollectionAnimation(chosen.Transform.Value(), cash.Amount());
}

void Mediator::StartResourceCollectionAnimation(Handle<SceneObject> start, int cash) const {
    _cashFlight.Start(start, cash, _assets.GetSpriteAsset(SpriteAssetId("Cash")).Sprite);
}

} // namespace korvath
