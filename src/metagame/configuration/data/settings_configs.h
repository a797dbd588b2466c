#pragma once

#include "engine/core/math.h"
#include "metagame/configuration/game_features_configuration.h"
#include "metagame/core/ids.h"
#include "metagame/core/performance_settings_data.h"

#include <vector>

namespace korvath {

struct GameFeaturesConfig {
    bool IsCombatMessagesFeatureEnabled = false;
    bool IsComboMeterFeatureEnabled = false;
    bool IsVibrationEnabled = false;
    bool IsSoundsEnabled = false;
    bool IsAutoMoveToEnemyEnabled = false; ///< Skills run the hero to their target.
    bool IsRouletteEnabled = false;
    CampaignCashRewardMultiplierStatus CampaignCashMultiplierStatus =
        CampaignCashRewardMultiplierStatus::Default;
    bool IsFastStartEnabled = false; ///< Changes nothing at present.
    bool IsPremiumSubscriptionEnabled = false;
    bool IsFamilyPolicyEnabled = false; ///< A popup at start, until the player agrees.
    bool IsInterstitialFallbackAdEnabled = false;
    bool IsRewardedFallbackAdEnabled = false;
    bool IsSkillTutorialEnabled = false;
    bool IsDynamicRegularRewardEnabled = false; ///< By formula, in place of the campaign's table.
    bool IsDynamicCasesRewardEnabled = false;   ///< Likewise.
    bool IsCharacterUnlockBoostEnabled = false;
    bool IsInterstitialThrottlingForLevelsEnabled = false; ///< In place of throttling by time.
    bool IsDetailedAdAnalyticsEnabled = false;
    bool ReportGameLoadedProfilingEvent = false;
    bool IsStaticJoystickEnabled = false; ///< At GameSettingsConfig::JoystickPosition.
    bool CollectUiInputAnalytic = false;
    bool CollectPlayerSkillsAnalytic = false;
    bool IsInAppPurchaseEnabled = false; ///< Whether offers priced in real money are shown.
};

struct GameSettingsConfig {
    float SlowMotionDuration = 0.0f;  ///< Seconds, for a hit that gives none of its own.
    int ShowInterstitialsOnLevel = 0; ///< The first level that may show one.
    int ShowBannerOnLevel = 0;
    float NextStageTriggerDistance = 0.0f;
    bool ShowInterstitialsBeforeLevelCompletion = false; ///< Otherwise after the rewards.
    int LoyalPassConversionLevel = 0; ///< Winning this level is reported to analytics.
    Vec2 JoystickPosition{0.0f};
    int SkillsViewVariant = 0; ///< Which of the three layouts of the skill buttons.
};

struct PerformanceSettingsConfig {
    korvath::QualityLevel QualityLevel = korvath::QualityLevel::Low;
    Framerate UIFramerate{};
    Framerate BattleFramerate{};
    bool UnitsOutline = false;
    int EngineQualityLevel = 0;
    std::vector<std::string> ActiveShaders;
};

struct QualitySettingsConfig {
    bool IsQualityLevelControlEnabled = false; ///< When off, every device starts at Medium.
    std::vector<int> PerformanceScoreThresholds{30, 100}; ///< Between consecutive levels.
    std::vector<PerformanceSettingsConfig> PerformanceSettingsSet;

    const PerformanceSettingsConfig& GetPerformanceSettingsConfig(QualityLevel qualityLevel) const;
};

struct RateUsConfig {
    bool ShowOncePerSession = false; ///< Otherwise once a day.
    std::vector<int> Levels;
    bool DoNotBlockAds = false; ///< When off, the prompt takes the place of the interstitial.
};

struct RouletteConfig {
    float Speed = 0.0f;
};

struct ANRWatchDogConfig {
    bool IsEnabled = false;
    int ANRTimeoutMs = 0;
    std::vector<std::string> CloseAppOnScreens; ///< A stall on one of these ends the game.
};

struct MediationAdConfig {
    std::string SdkKey;
    std::string InterstitialAdUnitId;
    std::string InterstitialFallbackAdUnitId;
    std::string RewardedAdUnitId;
    std::string RewardedFallbackAdUnitId;
    bool IsVerboseLogging = false;
};

struct AdConfig {
    int InterstitialDelaySeconds = 30;
    int NoInterstitialCampaignLevels = 2; ///< After a rewarded advertisement.
    std::vector<InterstitialPlacementName> DisableInterstitialPlacements;
    MediationAdConfig MediationAd;
};

struct AttributionEventsConfig {
    std::string AppToken;
    std::string InAppPurchaseEventToken;
    std::string Watched10RewardedInFirstDayEventToken;
    std::string ProductEventToken;
    std::string ControlGroupEventToken; ///< Will be removed.
};

} // namespace korvath
