/*
 * Plays ads through the real ads service against a placeholder back end and checks the callbacks,
 * results, reports, music and time scale that follow. Callbacks append to one list, so a test can
 * compare the exact order of what the player and the game were told. Most tests start the ads
 * first and then advance time, since loading, watching and throttling all take seconds.
 */
#include "metagame/services/stats_providers.h"
#include "services/ads/ads_service.h"
#include "services/contracts/ad_music.h"
#include "services/services_fixture.h"
#include "support/engine/fingers.h"
#include "support/game/window_inspection.h"
#include "utility/localization/language_controller.h"

namespace korvath {
namespace {

using testing::ElementsAre;

struct FakeMusic final : IAdMusic {
    bool IsMusicEnabled() const override { return true; }
    void SetPlayerEnabled(bool enabled) override { isPlaying = enabled; }
    bool isPlaying = true;
};

class AdsTest : public ServicesTest {
protected:
    void SetUp() override {
        StartGame();
        Container::Root().BindInstance<IAdMusic>(music);
    }

    static IAdsService& Ads() { return The<IAdsService>(); }
    static PlaceholderAdSettings& BackEnd() { return The<ServicesSettings>().ads; }

    void StartAds() {
        Ads().Initialize({});
        // Gives the first ads time to load; two frames after initializing, a rewarded ad is still
        // refused as NotReady.
        RunFor(0.6f);
    }

    AdCallback Note(std::string what) {
        // The text is copied into the callback, which may run long after this call has returned.
        return [=, this](const std::string& unit) { heard.push_back(what + " " + unit); };
    }
    AdFailCallback NoteFailure() {
        return [this](const std::string&, const std::string& reason) { heard.push_back(reason); };
    }
    ShowAdResult ShowRewarded() {
        return Ads().ShowRewarded(
            Note("shown"), Note("earned"), [this] { heard.push_back("closed"); }, NoteFailure(),
            "Revive");
    }
    ShowAdResult ShowInterstitial(
        const InterstitialPlacementName& placement = InterstitialPlacements::AfterLevel) {
        return Ads().ShowInterstitial(Note("shown"), Note("closed"), NoteFailure(), placement);
    }

    std::vector<std::string> heard;
    // Shared with the container, so tests read the flag on the very object that the service
    // switches.
    std::shared_ptr<FakeMusic> music = std::make_shared<FakeMusic>();
};

TEST_F(AdsTest, ARewardIsEarnedOnlyByWatchingToTheEnd) {
    StartAds();
    EXPECT_EQ(ShowRewarded(), ShowAdResult::Success);
    RunFor(1.0f);
    EXPECT_FALSE(music->isPlaying);
    // Game time stands still while an ad is up, yet the ad below still runs to its end.
    EXPECT_EQ(Time::Scale(), 0.0f);
    Fingers(*this).Tap("CloseAd");
    // Time for the next ad to load after this one was closed.
    RunFor(0.6f);
    ShowRewarded();
    RunFor(3.1f);
    EXPECT_THAT(heard,
                ElementsAre("shown reward", "closed", "shown reward", "earned reward", "closed"));
    EXPECT_TRUE(music->isPlaying);
    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_EQ(The<IInternalStatsProvider>().RewardedAdWatchedCount(), 1);
    // Both showings count as impressions, though only the one watched to its end counts as a
    // reward above.
    EXPECT_EQ(Reports("app_platform", "ad_impression").size(), 2u);
}

TEST_F(AdsTest, EachRefusalGivesItsReason) {
    // Asked before initializing, for the first of the four reasons. The order of the steps
    // matters: each one removes the cause of the refusal before it.
    ShowRewarded();
    Ads().Initialize({});
    Step(2);
    ShowRewarded();
    RunFor(0.6f);
    The<ServicesSettings>().isOnline = false;
    EXPECT_EQ(ShowRewarded(), ShowAdResult::NoInternet);
    The<ServicesSettings>().isOnline = true;
    BackEnd().failsToDisplay = true;
    ShowRewarded();
    RunFor(0.6f);
    EXPECT_THAT(heard, ElementsAre("NotInitialized", "NotReady", "NoInternet", "DisplayFailed"));
    // The failed ad has been replaced by a freshly loaded one within the 0.6 s.
    EXPECT_TRUE(Ads().IsRewardedReady());
    EXPECT_EQ(Reports("errors").at(0)["error"].AsString(), "AdsProvider");
}

TEST_F(AdsTest, AFailedLoadFallsBackAndIsTriedAgain) {
    Config().GameFeatures.IsRewardedFallbackAdEnabled = true;
    // Only the main unit finds no ad, so the spare one can still load and stand in for it.
    BackEnd().unitsWithNoFill = {"reward"};
    StartAds();
    EXPECT_EQ(Reports("app_analytics", "AdLoadFailed").at(0)["WaterfallIndex"].AsInt(), -1);
    BackEnd().unitsWithNoFill.clear();
    ShowRewarded();
    // Long enough for the spare ad to play out and for the main unit, which can be filled again,
    // to be retried.
    RunFor(7.0f);
    ShowRewarded();
    Step(2);
    EXPECT_THAT(heard,
                ElementsAre("shown reward-spare", "earned reward-spare", "closed", "shown reward"));
}

TEST_F(AdsTest, InterstitialsAreGatedAndThrottled) {
    using enum ShowAdResult;
    StartAds();
    EXPECT_EQ(ShowInterstitial(InterstitialPlacements::Again), Disabled);
    EXPECT_EQ(ShowInterstitial(), Success);
    RunFor(31.0f); // The 30 seconds count from its end.
    // 31 s after the ad was shown is still under 30 s after it closed; two seconds more are
    // enough.
    EXPECT_EQ(ShowInterstitial(), Throttled);
    RunFor(2.0f);
    EXPECT_FALSE(Ads().IsInterstitialThrottled());

    Config().GameFeatures.IsInterstitialThrottlingForLevelsEnabled = true;
    State().InternalStats.RewardedAdLastWatchedAtCampaignLevel = 7;
    State().CampaignProgress.CurrentLevel = 9;
    // Level 9 is only two past the rewarded ad watched at level 7; at level 10, three past it, the
    // gate opens.
    EXPECT_EQ(ShowInterstitial(), Throttled);
    State().CampaignProgress.CurrentLevel = 10;
    EXPECT_FALSE(Ads().IsInterstitialThrottled());
    Give(NoAdsContent());
    // The throttle is open at this point, so the refusal comes from the content just given.
    EXPECT_EQ(ShowInterstitial(), Disabled);
}

TEST_F(AdsTest, TheTenthRewardOfTheFirstDayIsReportedOnce) {
    Container::Root().BindInstance<IAdsProvider>(
        std::make_shared<MockAdsProvider>(ShowAdResult::Success));
    for (int watched = 1; watched <= 11; ++watched) {
        ShowRewarded();
        // Nine rewards report nothing, the tenth reports once, and the eleventh must not add a
        // second report.
        EXPECT_EQ(Reports("attribution", "ten").size(), watched < 10 ? 0u : 1u);
    }
}

TEST_F(AdsTest, ThePlaceholderFitsEveryScreen) {
    StartAds();
    // Lengthened so that the ad is still on screen when its window is inspected after two seconds.
    BackEnd().rewardedSeconds = 6.0f;
    ShowRewarded();
    RunFor(2.0f);
    InspectWindows(*this, The<LanguageController>(), "placeholder_ad");
}

} // namespace
} // namespace korvath
