/*
 * Declares the roulette screen's mediator and the state it keeps between callbacks. Enable starts
 * a round, the private handlers answer the arrow, the buttons and the advertisement, and Disable
 * ends the pending wait and the subscription. The services are held by reference, so they have to
 * outlive the mediator.
 */
#pragma once

#include "ui/mediators/view_mediator.h"
#include "utility/routines/coroutine_container.h"

namespace korvath {

class ICampaignProgressProvider;
class ICampaignService;
class IGameFeaturesConfiguration;
class IRouletteConfiguration;
class IUINavigator;
class RewardedAdProcessingUiWrapper;
struct LevelRewardsHyperCasualRouletteViewModel;
struct ServicesSettings;

/// Lets the player take the level's cash, or multiply it for an advertisement by the sector that
/// the arrow was over at the press. Either way the skill reward screen follows.
class LevelRewardsHyperCasualRouletteVewMediator final : public ViewNavigationTrackingMediator,
                                                         public INeedInitialize {
public:
    /// Until the arrow reports a sector.
    static constexpr int DefaultMultiplier = 2;
    static constexpr auto AdPlacement_Roulette = "Roulette";

    LevelRewardsHyperCasualRouletteVewMediator(
        IWindowModelsFactory& factory, IWindowProvider& windows, IUINavigator& navigator,
        IRouletteConfiguration& configuration, IGameFeaturesConfiguration& features,
        ICampaignProgressProvider& progress, ICampaignService& campaign,
        RewardedAdProcessingUiWrapper& ads, const ServicesSettings& services,
        IViewNavigationTrackingService& tracking)
        : ViewNavigationTrackingMediator(tracking), _factory(factory), _windows(windows),
          _navigator(navigator), _configuration(configuration), _features(features),
          _progress(progress), _campaign(campaign), _ads(ads), _services(services) {}

    void Initialize() override;
    void Enable() override;
    void Disable() override;

private:
    void OnRewardMultiplierChange(int value) const;
    // Clears the click flag, so that sectors count again, and restarts the arrow.
    void ReleaseArrow();
    void GetBaseReward();
    void WatchAd();
    // Stands in for PressAdButton, because this advertisement also has to act on closing and on
    // failure.
    void TieAdButton();
    void GetMultipliedReward();
    // Waits half a second after the advertisement closes, then frees the arrow unless the reward
    // came.
    Routine WaitAdsClosed();
    bool IsSkillsViewRewardMultiplierEnabled(bool isCurrentRewardMultiplied) const;
    void ShowSkillsViewScreen(int cashReward, bool showRewardMultiplier) const;

    IWindowModelsFactory& _factory;
    IWindowProvider& _windows;
    IUINavigator& _navigator;
    IRouletteConfiguration& _configuration;
    IGameFeaturesConfiguration& _features;
    ICampaignProgressProvider& _progress;
    ICampaignService& _campaign;
    RewardedAdProcessingUiWrapper& _ads;
    const ServicesSettings& _services;

    std::shared_ptr<LevelRewardsHyperCasualRouletteViewModel> _viewModel;
    // Holds the wait after an advertisement, so that a new press or Disable can stop it.
    CoroutineContainer _afterAd;
    Subscription _followingArrow;
    bool _isWatchButtonClicked = false; ///< The arrow stands, and the multiplier with it.
    // Once true it stays so until the next Enable, which keeps the multiplier fixed even if the
    // arrow moves.
    bool _isAdWatched = false;
};

} // namespace korvath
