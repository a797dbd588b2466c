#include "metagame/configuration/data/settings_configs.h"

#include "engine/reflection/describe.h"
#include "metagame/configuration/data/record_lookup.h"
#include "metagame/core/plausible_range.h"

namespace korvath {

const PerformanceSettingsConfig&
QualitySettingsConfig::GetPerformanceSettingsConfig(QualityLevel qualityLevel) const {
    return RequireRecord(
        FindSingle(PerformanceSettingsSet, &PerformanceSettingsConfig::QualityLevel, qualityLevel),
        "PerformanceSettingsConfig with quality level", EnumName(qualityLevel));
}

KORVATH_ENUM(CampaignCashRewardMultiplierStatus, Default, AlwaysDisabled, AlwaysEnabled);

KORVATH_DESCRIBE(GameFeaturesConfig) {
    type.Field("IsCombatMessagesFeatureEnabled", &Self::IsCombatMessagesFeatureEnabled)
        .Field("IsComboMeterFeatureEnabled", &Self::IsComboMeterFeatureEnabled)
        .Field("IsVibrationEnabled", &Self::IsVibrationEnabled)
        .Field("IsSoundsEnabled", &Self::IsSoundsEnabled)
        .Field("IsAutoMoveToEnemyEnabled", &Self::IsAutoMoveToEnemyEnabled)
        .Field("IsRouletteEnabled", &Self::IsRouletteEnabled)
        .Field("CampaignCashMultiplierStatus", &Self::CampaignCashMultiplierStatus)
        .Field("IsFastStartEnabled", &Self::IsFastStartEnabled)
        .Field("IsPremiumSubscriptionEnabled", &Self::IsPremiumSubscriptionEnabled)
        .Field("IsFamilyPolicyEnabled", &Self::IsFamilyPolicyEnabled)
        .Field("IsInterstitialFallbackAdEnabled", &Self::IsInterstitialFallbackAdEnabled)
        .Field("IsRewardedFallbackAdEnabled", &Self::IsRewardedFallbackAdEnabled)
        .Field("IsSkillTutorialEnabled", &Self::IsSkillTutorialEnabled)
        .Field("IsDynamicRegularRewardEnabled", &Self::IsDynamicRegularRewardEnabled)
        .Field("IsDynamicCasesRewardEnabled", &Self::IsDynamicCasesRewardEnabled)
        .Field("IsCharacterUnlockBoostEnabled", &Self::IsCharacterUnlockBoostEnabled)
        .Field("IsInterstitialThrottlingForLevelsEnabled",
               &Self::IsInterstitialThrottlingForLevelsEnabled)
        .Field("IsDetailedAdAnalyticsEnabled", &Self::IsDetailedAdAnalyticsEnabled)
        .Field("ReportGameLoadedProfilingEvent", &Self::ReportGameLoadedProfilingEvent)
        .Field("IsStaticJoystickEnabled", &Self::IsStaticJoystickEnabled)
        .Field("CollectUiInputAnalytic", &Self::CollectUiInputAnalytic)
        .Field("CollectPlayerSkillsAnalytic", &Self::CollectPlayerSkillsAnalytic)
        .Field("IsInAppPurchaseEnabled", &Self::IsInAppPurchaseEnabled);
}

KORVATH_DESCRIBE(GameSettingsConfig) {
    type.Field("SlowMotionDuration", &Self::SlowMotionDuration)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, 10))
        .Field("ShowInterstitialsOnLevel", &Self::ShowInterstitialsOnLevel)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, NoGameReaches))
        .Field("ShowBannerOnLevel", &Self::ShowBannerOnLevel)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, NoGameReaches))
        .Field("NextStageTriggerDistance", &Self::NextStageTriggerDistance)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, 1000))
        .Field("ShowInterstitialsBeforeLevelCompletion",
               &Self::ShowInterstitialsBeforeLevelCompletion)
        .Field("LoyalPassConversionLevel", &Self::LoyalPassConversionLevel)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, NoGameReaches))
        .Field("JoystickPosition", &Self::JoystickPosition)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, 16384))
        .Field("SkillsViewVariant", &Self::SkillsViewVariant)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, 2));
}

KORVATH_DESCRIBE(PerformanceSettingsConfig) {
    type.Field("QualityLevel", &Self::QualityLevel)
        .Field("UIFramerate", &Self::UIFramerate)
        .Field("BattleFramerate", &Self::BattleFramerate)
        .Field("UnitsOutline", &Self::UnitsOutline)
        .Field("EngineQualityLevel", &Self::EngineQualityLevel)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, 10))
        .Field("ActiveShaders", &Self::ActiveShaders);
}

KORVATH_DESCRIBE(QualitySettingsConfig) {
    type.Field("IsQualityLevelControlEnabled", &Self::IsQualityLevelControlEnabled)
        .Field("PerformanceScoreThresholds", &Self::PerformanceScoreThresholds)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, NoGameReaches))
        .Field("PerformanceSettingsSet", &Self::PerformanceSettingsSet);
}

KORVATH_DESCRIBE(RateUsConfig) {
    type.Field("ShowOncePerSession", &Self::ShowOncePerSession)
        .Field("Levels", &Self::Levels)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, NoGameReaches))
        .Field("DoNotBlockAds", &Self::DoNotBlockAds);
}

KORVATH_DESCRIBE(RouletteConfig) {
    type.Field("Speed", &Self::Speed).Tag(PlausibleRangeTag, PlausibleBetween(0, 1000));
}

KORVATH_DESCRIBE(ANRWatchDogConfig) {
    type.Field("IsEnabled", &Self::IsEnabled)
        .Field("ANRTimeoutMs", &Self::ANRTimeoutMs)
        .Tag(PlausibleRangeTag, PlausibleBetween(5000, 3.6e6))
        .Field("CloseAppOnScreens", &Self::CloseAppOnScreens);
}

KORVATH_DESCRIBE(MediationAdConfig) {
    type.Field("SdkKey", &Self::SdkKey)
        .Field("InterstitialAdUnitId", &Self::InterstitialAdUnitId)
        .Field("InterstitialFallbackAdUnitId", &Self::InterstitialFallbackAdUnitId)
        .Field("RewardedAdUnitId", &Self::RewardedAdUnitId)
        .Field("RewardedFallbackAdUnitId", &Self::RewardedFallbackAdUnitId)
        .Field("IsVerboseLogging", &Self::IsVerboseLogging);
}

KORVATH_DESCRIBE(AdConfig) {
    type.Field("InterstitialDelaySeconds", &Self::InterstitialDelaySeconds)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, 24 * 3600))
        .Field("NoInterstitialCampaignLevels", &Self::NoInterstitialCampaignLevels)
        .Tag(PlausibleRangeTag, PlausibleBetween(0, NoGameReaches))
        .Field("DisableInterstitialPlacements", &Self::DisableInterstitialPlacements)
        .Field("MediationAd", &Self::MediationAd);
}

KORVATH_DESCRIBE(AttributionEventsConfig) {
    type.Field("AppToken", &Self::AppToken)
        .Field("InAppPurchaseEventToken", &Self::InAppPurchaseEventToken)
        .Field("Watched10RewardedInFirstDayEventToken",
               &Self::Watched10RewardedInFirstDayEventToken)
        .Field("ProductEventToken", &Self::ProductEventToken)
        .Field("ControlGroupEventToken", &Self::ControlGroupEventToken);
}

} // namespace korvath
