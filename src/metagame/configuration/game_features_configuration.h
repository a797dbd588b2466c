#pragma once

namespace korvath {

/// Whether the cash reward of a level may be multiplied by watching an advertisement.
enum class CampaignCashRewardMultiplierStatus {
    Default, ///< Unless it already was.
    AlwaysDisabled,
    AlwaysEnabled
};

/// The feature switches. GameFeaturesConfig says what each one does.
class IGameFeaturesConfiguration {
public:
    virtual ~IGameFeaturesConfiguration() = default;

    virtual bool IsCombatMessagesFeatureEnabled() const = 0;
    virtual bool IsComboMeterFeatureEnabled() const = 0;
    virtual bool IsVibrationEnabled() const = 0;
    virtual bool IsSoundsEnabled() const = 0;
    virtual bool IsAutoMoveToEnemyEnabled() const = 0;
    virtual bool IsRouletteEnabled() const = 0;
    virtual CampaignCashRewardMultiplierStatus CampaignCashMultiplierStatus() const = 0;
    virtual bool IsFastStartEnabled() const = 0;
    virtual bool IsPremiumSubscriptionEnabled() const = 0;
    virtual bool IsFamilyPolicyEnabled() const = 0;
    virtual bool IsInterstitialFallbackAdEnabled() const = 0;
    virtual bool IsRewardedFallbackAdEnabled() const = 0;
    virtual bool IsSkillTutorialEnabled() const = 0;
    virtual bool IsCharacterUnlockBoostEnabled() const = 0;
    virtual bool IsInterstitialThrottlingForLevelsEnabled() const = 0;
    virtual bool IsDetailedAdAnalyticsEnabled() const = 0;
    virtual bool ReportGameLoadedProfilingEvent() const = 0;
    virtual bool IsStaticJoystickEnabled() const = 0;
    /// Lasts until the game quits.
    virtual void SetIsStaticJoystickEnabled(bool enabled) = 0;
    virtual bool CollectUiInputAnalytic() const = 0;
    virtual bool CollectPlayerSkillsAnalytic() const = 0;
    virtual bool IsInAppPurchaseEnabled() const = 0;
};

} // namespace korvath
