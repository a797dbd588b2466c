#pragma once

#include "services/sdk/event_data.h"

#include <optional>
#include <string_view>

namespace korvath {

class IAppAnalyticsSdk;
class IAppPlatformAnalyticService;
class IPrice;
class IResource;
struct PerformanceTrackingData;

/// The steps of a new player's first minutes.
enum class InternalStats { SplashScreen, Play, Shop, SkillsShop, NextButton, LobbyLoaded };

/// Sends general events with the statistic as it was when the snapshot was taken. It reads nothing
/// of the game, so any thread may use it.
struct AnalyticsSnapshot {
    EventData defaultStatistic;
    int performanceScore = 0;
    bool isEchoed = false;
    IAppAnalyticsSdk* appAnalytics = nullptr; ///< Null when there is nobody to report to.
    IAppPlatformAnalyticService* appPlatform = nullptr;

    /// To both back ends.
    void SendEvent(const std::string& eventId, const EventData& args) const;
    void AppAnalyticsEvent(const std::string& eventId, const EventData& args) const;
    void ReportError(const std::string& identifier, const std::string& message,
                     const std::string& stackTrace) const;
    void ANRReport(const std::string& screen, const std::string& previousScreen) const;

    EventData CreateBaseEventData(const EventData& eventSpecificData) const;
};

/// Where the whole game reports what the player does. Until an AnalyticsHub has been started,
/// events go nowhere. Sending one reads the configuration, so wait for the remote data first.
class Analytics {
public:
    /// A general event: to both analytics back ends, after the default statistic, whose keys win.
    static void SendEvent(const std::string& eventId, const EventData& args = {});
    /// To the app analytics as a general event, and to attribution as a product event.
    static void SendAppAnalyticsAttributionEvent(const std::string& eventName,
                                                 const EventData& args = {});
    static void AttributionProductEvent(const std::string& eventName,
                                        const EventData& eventData = {});
    static void AttributionEvent(const std::string& eventToken, const EventData& args = {});
    static AnalyticsSnapshot TakeSnapshot();
    /// To the nearest ten; halves go to the even one.
    static int RoundFPS(int fps);

    // Start-up and the device. Durations are in milliseconds.
    static void GameLoaded();
    /// Sends the marks of RunningTimeLogger.
    static void GameLoadedProfiling();
    static void RemoteConfigFetchCompleted(bool isSuccess, int duration,
                                           const std::optional<std::string>& failureReason);
    static void DeviceScoreCalculated();
    static void ANRReport(const std::string& screen, const std::string& previousScreen);
    static void DebugPanelVisibilityChanged(bool isVisible);
    static void ControlGroupEvent();
    /// Counts and reports the step, up to level 3.
    static void Funnel(InternalStats step);
    static void FpsTrack(const std::string& screen);

    // Levels.
    static void LevelPlayTriggered();
    static void LevelStarted(const std::string& levelScheme, int attempt);
    static void LevelCompleted(const std::string& levelScheme, int attempt, int duration,
                               const PerformanceTrackingData& performance);
    /// `progress` runs from 0 to 1.
    static void LevelFailed(const std::string& levelScheme, int attempt, int duration,
                            const PerformanceTrackingData& performance, float progress);
    /// Only a few round levels are reported.
    static void LevelPassed(int level);
    static void LoyalPass();
    static void LevelRestarted(const std::string& debugInfo);

    // Advertisements.
    static void AdInitializationStarted();
    static void AdInitialized();
    static void AdLoaded(const std::string& adUnitId, bool isRewarded, const std::string& adNetwork,
                         int waterfallIndex, std::int64_t duration, const std::string& raw,
                         int adsStartedCount);
    static void AdLoadFailed(const std::string& adUnitId, bool isRewarded, int waterfallIndex,
                             std::int64_t duration, const std::string& errorCode,
                             const std::string& raw);
    static void AdNetworkResponded(const std::string& adUnitId, int waterfallIndex,
                                   const std::string& adNetwork, const std::string& status,
                                   std::int64_t duration,
                                   const std::optional<std::string>& errorCode);
    static void AdWatchTriggered(const std::string& placement, bool isRewarded, bool isAdReady);
    static void AdWatchStarted(const std::string& adUnitId, const std::string& placement,
                               bool isRewarded);
    static void AdWatched(const std::string& adUnitId, const std::string& placement,
                          bool isRewarded);
    static void AdWatchFailed(const std::string& adUnitId, const std::string& placement,
                              bool isRewarded, const std::string& reason);
    static void AdWatchPaid(const std::string& adUnitId, const std::string& placement,
                            bool isRewarded);
    /// The vocabulary has no event for this.
    static void AdWatchClosed(const std::string& /*placement*/, bool /*isRewarded*/) {}
    static void Watched10RewardedAdsInFirstDay();

    // Heroes and the economy. Report a movement after it has been applied.
    static void SkillPurchase(const std::string& characterId, const std::string& skillName,
                              int totalCount);
    static void CharacterUnlock(const std::string& characterId, const std::string& sequenceId);
    static void CharacterLevelUp(const std::string& characterName, int level);
    static void CollectResource(const IResource& resource, const std::string& reason);
    static void SpendResource(const IResource& resource, const std::string& reason);
    static void SpendResource(const IPrice& price, const std::string& reason);
    static void ResourceMovement(const IResource& resource, int amount, const std::string& reason);
    static void DailyRewardGot(const std::string& sequenceId, int rewardIndex);
    static void ChestOpened(const std::string& type, const std::string& cost);

    // Windows.
    static void TrySkill(const std::string& action, const std::string& skillName);
    static void Offer(const std::string& type, const std::string& action);
    static void CasesScreen(const std::string& action);
    static void BossCasesScreen(const std::string& action);
    static void OpenSkillDetails(const std::string& skillName);
    static void ActivateTutorialStep(const std::string& tutorialId, int stepIndex);
    static void RouletteScreenShown();
    static void RouletteButtonPressed(int multiplier);
    static void RouletteUsed(int multiplier);
    static void RouletteSkipped();
    static void AgreementScreenShown();
    static void AgreementSigned();
    static void AgreementCommitted();
};

} // namespace korvath
