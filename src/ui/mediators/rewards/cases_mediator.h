#pragma once

#include "ui/mediators/view_mediator.h"

#include <vector>

namespace korvath {

class CashFlight;
class IAssetDatabase;
class ICampaignProgressProvider;
class ICampaignService;
class RewardedAdProcessingUiWrapper;
class SceneObject;
struct ContentItem;
struct LevelRewardsHyperCasualCaseViewModel;
struct LevelRewardsHyperCasualCasesViewModel;

/// Opens the first case for free and each further one for an advertisement. The rewards come in
/// their configured order, whichever case is chosen, and no case pays twice.
class LevelRewardsHyperCasualCasesVewMediator final : public ViewNavigationTrackingMediator,
                                                      public INeedInitialize {
public:
    /// Real seconds after a tap that asks for an advertisement in which another is ignored.
    static constexpr double OpenCaseThrottleTimeout = 1.0;

    LevelRewardsHyperCasualCasesVewMediator(IWindowModelsFactory& factory,
                                            ICampaignProgressProvider& progress,
                                            IAssetDatabase& assets, CashFlight& cashFlight,
                                            ICampaignService& campaign,
                                            RewardedAdProcessingUiWrapper& ads,
                                            IViewNavigationTrackingService& tracking)
        : ViewNavigationTrackingMediator(tracking), _factory(factory), _progress(progress),
          _assets(assets), _cashFlight(cashFlight), _campaign(campaign), _ads(ads) {}

    void Initialize() override;
    void Enable() override;
    void Disable() override;

private:
    using Case = LevelRewardsHyperCasualCaseViewModel;

    std::string AdPlacementName() const;
    void SetupCases(const std::vector<ContentItem>& caseReward);
    void CollectRegularReward() const;
    void Case_OnClick(Handle<Case> chosen);
    void WatchAdFor(Handle<Case> chosen);
    void OpenCase(Case& chosen);
    void StartResourceCollectionAnimation(Handle<SceneObject> start, int cash) const;

    IWindowModelsFactory& _factory;
    ICampaignProgressProvider& _progress;
    IAssetDatabase& _assets;
    CashFlight& _cashFlight;
    ICampaignService& _campaign;
    RewardedAdProcessingUiWrapper& _ads;
    std::shared_ptr<LevelRewardsHyperCasualCasesViewModel> _viewModel;
    int _openedCases = 0;
    double _throttleEndTime = 0.0;
};

} // namespace korvath
