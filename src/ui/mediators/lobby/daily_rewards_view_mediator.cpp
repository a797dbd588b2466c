/*
 * Shows the set of daily rewards as a row of steps and claims the next one after an advertisement.
 * FillViewModel builds the steps from the controller, on opening and again whenever the set is
 * reset. A press goes from OnClaimClicked through the ad button to ClaimReward, which claims from
 * the controller, reports the reward and starts its flight. UpdateStates then brings the steps in
 * line with the controller, which holds the claimed count and decides whether a claim is possible.
 */
#include "ui/mediators/lobby/daily_rewards_view_mediator.h"

#include "metagame/core/content.h"
#include "metagame/core/resources.h"
#include "services/analytics/analytics.h"
#include "ui/assets/asset_database.h"
#include "ui/badges/daily_rewards_controller.h"
#include "ui/badges/visual_notifications_service.h"
#include "ui/mediators/cash/cash_flight.h"
#include "ui/mediators/cash/content_item_view_model_factory.h"
#include "ui/mediators/rewarded_ad_processing_ui_wrapper.h"
#include "ui/mediators/rewards/reward_ads.h"
#include "ui/navigation/ui_navigator.h"
#include "ui/views/cash/move_resource_popup.h"
#include "ui/views/rewards/daily_reward_popups.h"
#include "ui/views/style/view_anchors.h"
#include "ui/views/style/view_settings.h"
#include "utility/configuration/config_provider_service.h"

namespace korvath {
namespace {

constexpr const char* DailyRewardsPlacement = "DailyRewards";

/// The next step stays locked while its reward cannot be given, so that nobody watches an
/// advertisement for nothing.
DailyRewardsItemViewModel::State GetItemState(int index, int claimedCount, bool canClaim) {
    using enum DailyRewardsItemViewModel::State;
    // With 2 rewards claimed, steps 0 and 1 are Completed, step 2 is Current or Locked, and step 3
    // is Locked. Once the count equals the number of steps, no index matches it and all are
    // Completed.
    if (index == claimedCount) {
        return canClaim ? Current : Locked;
    }
    return index < claimedCount ? Completed : Locked;
}

} // namespace

// The item factory keeps a reference to the view settings and not a copy, so they must outlive
// this mediator.
DailyRewardsViewMediator::DailyRewardsViewMediator(
    DailyRewardsController& controller, IConfigProviderService& configs,
    IVisualNotificationsService& badges, IViewAnchorProviderService& anchors,
    IUINavigator& navigator, IWindowModelsFactory& factory, CashFlight& cashFlight,
    IAssetDatabase& assets, RewardedAdProcessingUiWrapper& adButton,
    IViewNavigationTrackingService& tracking)
    : ViewNavigationTrackingMediator(tracking), _controller(controller), _badges(badges),
      _anchors(anchors), _navigator(navigator), _factory(factory), _cashFlight(cashFlight),
      _assets(assets), _adButton(adButton),
      _contentItems(
          std::make_unique<ContentItemViewModelFactory>(configs.Require<ResourcesViewSettings>())) {
}

// Defined here because the header only declares ContentItemViewModelFactory, and the unique_ptr
// needs the whole type to delete it.
DailyRewardsViewMediator::~DailyRewardsViewMediator() = default;

void DailyRewardsViewMediator::Initialize() {
    _moveResourceViewModel = _factory.Build<MoveResourcePopupViewModel>();
    _dailyRewardsViewModel = Attach<DailyRewardsViewModel>(_factory);
    _dailyRewardsViewModel->Back.AddListener(this, [this] { _navigator.Back(); });
    _escape = BackOnEscape(_navigator, _dailyRewardsViewModel, _dailyRewardsViewModel->Back);
}

void DailyRewardsViewMediator::Enable() {
    ViewNavigationTrackingMediator::Enable();
    _dailyRewardsViewModel->Show.Execute();
    // The set can be replaced while the popup is open.
    _resetListening = _controller.RewardReset.Subscribe([this] {
        FillViewModel();
        _dailyRewardsViewModel->Refresh.Execute();
    });
    // Added at each opening and removed in Disable with the same object and method. Without that
    // pairing, listeners would pile up from one opening to the next.
    _dailyRewardsViewModel->UpdateTimer.AddListener(this, &DailyRewardsViewMediator::UpdateTimer);
    // Filling comes before Refresh, so that the view is told to redraw when the new steps are in
    // place.
    FillViewModel();
    _dailyRewardsViewModel->Refresh.Execute();
}

void DailyRewardsViewMediator::Disable() {
    ViewNavigationTrackingMediator::Disable();
    _dailyRewardsViewModel->UpdateTimer.RemoveListener(this,
                                                       &DailyRewardsViewMediator::UpdateTimer);
    _resetListening.Reset();
    // Closing the popup counts as having seen the new set, so its badge goes out.
    _badges.SetAmount(VisualNotificationsList::DailyRewardReset, 0);
    _adButton.Dispose(true);
}

void DailyRewardsViewMediator::FillViewModel() {
    DailyRewardsViewModel& popup = *_dailyRewardsViewModel;
    // The old steps are shared and can outlive the list, so they are unhooked first. A press on
    // one of them then no longer reaches this mediator.
    for (const auto& step : popup.DailyRewardsItemViewModels) {
        step->Claim.RemoveListener(this, &DailyRewardsViewMediator::OnClaimClicked);
    }
    popup.DailyRewardsItemViewModels.clear();
    const std::vector<ContentItem> rewards = _controller.Rewards();
    for (int index = 0; index < std::ssize(rewards); ++index) {
        const auto step = std::make_shared<DailyRewardsItemViewModel>();
        _contentItems->FillItemViewModel(step->ContentItemViewModel, rewards[index]);
        step->ItemState.SetValue(
            GetItemState(index, _controller.ClaimedCount(), _controller.CanClaim()));
        step->Claim.AddListener(this, &DailyRewardsViewMediator::OnClaimClicked);
        popup.DailyRewardsItemViewModels.push_back(step);
    }
    UpdateTimer();
    popup.ClaimedCount.SetValue(_controller.ClaimedCount());
}

void DailyRewardsViewMediator::UpdateTimer() const {
    const ITimer* timer = _controller.RefreshTimer();
    // There may be no timer, in which case the view gets a default TimeSpan.
    _dailyRewardsViewModel->RefreshTimer.SetValue(timer ? timer->RemainingTime() : TimeSpan());
}

// Changes the states on the existing steps, so the view models that the popup is bound to stay the
// same.
void DailyRewardsViewMediator::UpdateStates() const {
    const auto& steps = _dailyRewardsViewModel->DailyRewardsItemViewModels;
    const bool canClaim = _controller.CanClaim();
    for (int index = 0; index < std::ssize(steps); ++index) {
        steps[index]->ItemState.SetValue(GetItemState(index, _controller.ClaimedCount(), canClaim));
    }
}

void DailyRewardsViewMediator::OnClaimClicked(DailyRewardsItemViewModel* item) {
    // The state on screen can be out of date. A refused press corrects it and starts no
    // advertisement.
    if (!_controller.CanClaim()) {
        UpdateStates();
        return;
    }
    // A reset during the advertisement drops the steps, so the callback holds a handle and tests
    // it before use.
    const Handle<DailyRewardsItemViewModel> step = item;
    PressAdButton(_adButton, item->WatchAdButton, DailyRewardsPlacement, [this, step] {
        if (step) {
            ClaimReward(step->ContentItemViewModel);
        }
    });
}

void DailyRewardsViewMediator::ClaimReward(const ContentItemViewModel& itemView) {
    // The set may have run out, or its reward become one that cannot be given, during the
    // advertisement.
    if (!_controller.CanClaim()) {
        UpdateStates();
        return;
    }
    // The next reward of the set, whichever step was pressed.
    const ContentItem reward = _controller.Claim();
    // Other kinds of content are claimed too, but are neither reported here nor flown.
    if (const auto* content = reward.ContentAs<ResourceContent>()) {
        const IResource& resource = content->Resource();
        Analytics::CollectResource(resource, "daily-reward");
        // Claim has already raised the count, so the index is one less: after the third claim the
        // count is 3 and step 2 is reported.
        Analytics::DailyRewardGot(_controller.RewardSetId(), _controller.ClaimedCount() - 1);
        // Cash goes through CashFlight because its displayed amount has to rise as it lands.
        // Shards have no such amount to raise, hence the empty callbacks, and they fly only if
        // their counter is on screen.
        if (dynamic_cast<const Cash*>(&resource)) {
            _cashFlight.Start(itemView.ViewTransform.Value(), itemView.Amount.Value(),
                              itemView.IconSprite.Value());
        } else if (const Handle<SceneObject> counter = _anchors.Get(resource);
                   dynamic_cast<const CharacterShards*>(&resource) && counter) {
            _moveResourceViewModel->MoveResources.Execute(
                {.resourceIcon = _assets.GetSpriteAsset(SpriteAssetId("DNA")).Sprite,
                 .sourcePoint = itemView.ViewTransform.Value(),
                 .targetPoint = counter,
                 .amount = itemView.Amount.Value()},
                {}, {});
        }
    }
    // Moves the row on: when the count goes from 2 to 3, step 2 turns Completed and step 3
    // Current, or Locked if it cannot be claimed yet.
    UpdateStates();
}

} // namespace korvath
