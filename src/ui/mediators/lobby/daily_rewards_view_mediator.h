/*
 * Declares the mediator between the daily rewards controller and its popup. The view models live
 * from Initialize on, while the reset subscription and the timer listener last from Enable to
 * Disable.
 */
#pragma once

#include "ui/mediators/view_mediator.h"

#include <memory>

namespace korvath {

class CashFlight;
class ContentItemViewModelFactory;
class DailyRewardsController;
class IAssetDatabase;
class IConfigProviderService;
class IUINavigator;
class IViewAnchorProviderService;
class IVisualNotificationsService;
class RewardedAdProcessingUiWrapper;
struct ContentItemViewModel;
struct DailyRewardsItemViewModel;
struct DailyRewardsViewModel;
struct MoveResourcePopupViewModel;

/// The steps of today's daily rewards. An advertisement watched on any step claims the next reward
/// of the set, whose cash or hero shards fly from the step that was pressed.
class DailyRewardsViewMediator final : public ViewNavigationTrackingMediator,
                                       public INeedInitialize {
public:
    DailyRewardsViewMediator(DailyRewardsController& controller, IConfigProviderService& configs,
                             IVisualNotificationsService& badges,
                             IViewAnchorProviderService& anchors, IUINavigator& navigator,
                             IWindowModelsFactory& factory, CashFlight& cashFlight,
                             IAssetDatabase& assets, RewardedAdProcessingUiWrapper& adButton,
                             IViewNavigationTrackingService& tracking);
    ~DailyRewardsViewMediator() override;

    void Initialize() override;
    void Enable() override;
    void Disable() override;

private:
    // Replaces all the steps, so pointers to earlier ones must not be kept across it.
    void FillViewModel();
    void UpdateTimer() const;
    void UpdateStates() const;
    // Only starts the advertisement; the claim waits for its callback.
    void OnClaimClicked(DailyRewardsItemViewModel* item);
    // Takes the pressed step's card, which gives the flight its starting point, amount and icon.
    void ClaimReward(const ContentItemViewModel& itemView);

    DailyRewardsController& _controller;
    IVisualNotificationsService& _badges;
    IViewAnchorProviderService& _anchors;
    IUINavigator& _navigator;
    IWindowModelsFactory& _factory;
    CashFlight& _cashFlight;
    IAssetDatabase& _assets;
    RewardedAdProcessingUiWrapper& _adButton;
    // Owned here and made in the constructor, so it is there before the first filling.
    std::unique_ptr<ContentItemViewModelFactory> _contentItems;
    std::shared_ptr<DailyRewardsViewModel> _dailyRewardsViewModel;
    // Made once in Initialize and kept while the popup is closed, unlike the reset subscription.
    Subscription _escape;
    // Built but not attached, as it is used only to fly hero shards.
    std::shared_ptr<MoveResourcePopupViewModel> _moveResourceViewModel;
    Subscription _resetListening;
};

} // namespace korvath
