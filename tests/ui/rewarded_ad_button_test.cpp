#include "engine/canvas/text/text_label.h"
#include "engine/scene/world.h"
#include "services/sdk/services_settings.h"
#include "support/game/fight_interface_test.h"
#include "ui/mediators/rewarded_ad_processing_ui_wrapper.h"
#include "ui/views/system/level_popups.h"

namespace korvath {
namespace {

/// Holds on to a request until the test ends it.
struct SlowAds final : IAdsService {
    bool IsInitialized() const override { return true; }
    void Initialize(std::function<void(bool)>) override {}
    const Event<const std::string&>& RewardedAdLoaded() const override { return loaded; }
    const Event<const std::string&>& InterstitialAdLoaded() const override { return loaded; }
    bool IsRewardedReady() const override { return isReady; }
    bool IsInterstitialReady() const override { return false; }
    bool IsInterstitialDisabled() const override { return true; }
    bool IsInterstitialThrottled() const override { return false; }
    void SetAdsEnable(bool) override {}
    void LoadInterstitial() override {}
    void ClearInterstitialCallbacks() override {}
    ShowAdResult ShowInterstitial(AdCallback, AdCallback, AdFailCallback,
                                  const InterstitialPlacementName&) override {
        return ShowAdResult::Disabled;
    }
    // Readiness comes at once, without raising the loaded event. Until this is called, a request
    // is turned down as NotReady.
    void LoadRewarded() override { isReady = true; }
    ShowAdResult ShowRewarded(AdCallback, AdCallback onComplete, std::function<void()>,
                              AdFailCallback onFail, const std::string&) override {
        // Kept even when the request is refused; a later request overwrites it, so the test can
        // end the latest one alone.
        complete = onComplete;
        return isReady ? ShowAdResult::Success : Refuse(ShowAdResult::NotReady, onFail);
    }

    Event<const std::string&> loaded;
    bool isReady = false;
    AdCallback complete;
};

class RewardedAdButtonTest : public FightInterfaceTest {
protected:
    static bool IsHinted(std::string_view text) {
        // Searches every text label in the world for exactly this text, wherever the hint is
        // drawn.
        return std::ranges::any_of(World::Current().FindAll<TextLabel>(),
                                   [text](auto label) { return label->Text() == text; });
    }
};

TEST_F(RewardedAdButtonTest, RefusalsAreExplainedAndOnlyTheHolderHearsTheOutcome) {
    SlowAds ads;
    // Bound before the wrapper is created, so that the wrapper is given this service.
    scope.BindInstance<IAdsService>(ads);
    // The shared one was made for the mediators, with the real service.
    const auto ownWrapper = scope.Create<RewardedAdProcessingUiWrapper>();
    RewardedAdProcessingUiWrapper& wrapper = *ownWrapper;
    ShowBattle();
    ProcessingButtonViewModel& button =
        scope.Resolve<IPopupProvider>().Show<RespawnViewModel>()->WatchAdButton;
    std::string log;
    wrapper.Initialize(
        button,
        {.onClick = [&](bool) { log += "click "; },
         .onSuccess = [&](const std::string&) { log += "reward "; },
         .onFail = [&](const std::string&, const std::string& reason) { log += reason + " "; }},
        "Revive");

    // Offline is tried first, and the log must say NoInternet although the service is not ready
    // either.
    scope.Resolve<ServicesSettings>().isOnline = false;
    fingers.Tap("Revive");
    EXPECT_TRUE(IsHinted("Network error. Please try again later"));
    scope.Resolve<ServicesSettings>().isOnline = true;
    // The test never calls LoadRewarded itself, yet the next request is accepted, so this refusal
    // must have led to a load.
    fingers.Tap("Revive");
    EXPECT_TRUE(IsHinted("No Ads"));
    EXPECT_EQ(std::exchange(log, {}), "click NoInternet click NotReady ");

    // The second tap falls while the first request is open. It brings up the hint but no second
    // "click" in the log.
    fingers.Tap("Revive");
    fingers.Tap("Revive");
    EXPECT_TRUE(IsHinted("AD is loading"));
    ads.complete("unit");
    EXPECT_FALSE(button.IsProcessing.Value());
    fingers.Tap("Revive");
    // Disposing with a request open reports AdLoadingInterrupted. The completion and the tap that
    // follow must add nothing to the log.
    wrapper.Dispose(true);
    ads.complete("unit");
    fingers.Tap("Revive");
    EXPECT_EQ(log, "click reward click AdLoadingInterrupted ");
}

} // namespace
} // namespace korvath
