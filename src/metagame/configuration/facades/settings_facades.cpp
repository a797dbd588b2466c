/*
 * Gives typed access to feature switches, global settings, quality, the roulette and the setup of
 * ads and other services, mostly by returning one field of a configuration section. Private
 * Config() helpers narrow Root() to that section at each call. The joystick mode, the joystick
 * position and the skills view variant can also be written; they go into the configuration object
 * itself, so other readers of that object see the change. QualitySettingsConfiguration goes
 * further and turns a performance score into a level, and a level into settings.
 */
#include "engine/injection/container.h"
#include "metagame/configuration/facades/configuration_facade.h"
#include "metagame/configuration/facades/facades.h"
#include "metagame/configuration/game_settings_configuration.h"
#include "metagame/configuration/platform_configuration.h"
#include "metagame/configuration/quality_settings_configuration.h"
#include "metagame/configuration/roulette_configuration.h"
#include "metagame/core/lookup.h"

namespace korvath {
namespace {

class GameConfiguration final : public ConfigurationFacade<IGameConfiguration> {
public:
    using ConfigurationFacade::ConfigurationFacade;

    ContentPackId GetInitialContentPack() const override { return Root().StartGameContentPackId; }
};

// The switches are independent here: each getter reports its own field and combines it with no
// other, so a caller that depends on two switches has to ask for both.
class GameFeaturesConfiguration final : public ConfigurationFacade<IGameFeaturesConfiguration> {
public:
    using ConfigurationFacade::ConfigurationFacade;

    bool IsCombatMessagesFeatureEnabled() const override {
        return Config().IsCombatMessagesFeatureEnabled;
    }
    bool IsComboMeterFeatureEnabled() const override { return Config().IsComboMeterFeatureEnabled; }
    bool IsVibrationEnabled() const override { return Config().IsVibrationEnabled; }
    bool IsSoundsEnabled() const override { return Config().IsSoundsEnabled; }
    bool IsAutoMoveToEnemyEnabled() const override { return Config().IsAutoMoveToEnemyEnabled; }
    bool IsRouletteEnabled() const override { return Config().IsRouletteEnabled; }
    CampaignCashRewardMultiplierStatus CampaignCashMultiplierStatus() const override {
        return Config().CampaignCashMultiplierStatus;
    }
    bool IsFastStartEnabled() const override { return Config().IsFastStartEnabled; }
    bool IsPremiumSubscriptionEnabled() const override {
        return Config().IsPremiumSubscriptionEnabled;
    }
    bool IsFamilyPolicyEnabled() const override { return Config().IsFamilyPolicyEnabled; }
    bool IsInterstitialFallbackAdEnabled() const override {
        return Config().IsInterstitialFallbackAdEnabled;
    }
    bool IsRewardedFallbackAdEnabled() const override {
        return Config().IsRewardedFallbackAdEnabled;
    }
    bool IsSkillTutorialEnabled() const override { return Config().IsSkillTutorialEnabled; }
    bool IsCharacterUnlockBoostEnabled() const override {
        return Config().IsCharacterUnlockBoostEnabled;
    }
    bool IsInterstitialThrottlingForLevelsEnabled() const override {
        return Config().IsInterstitialThrottlingForLevelsEnabled;
    }
    bool IsDetailedAdAnalyticsEnabled() const override {
        return Config().IsDetailedAdAnalyticsEnabled;
    }
    bool ReportGameLoadedProfilingEvent() const override {
        return Config().ReportGameLoadedProfilingEvent;
    }
    bool IsStaticJoystickEnabled() const override { return Config().IsStaticJoystickEnabled; }
    // Writes into the configuration in use and keeps no copy. If the provider later returns a
    // different GameConfig, the getter reports that object's value, not the one set here.
    void SetIsStaticJoystickEnabled(bool enabled) override {
        Config().IsStaticJoystickEnabled = enabled;
    }
    bool CollectUiInputAnalytic() const override { return Config().CollectUiInputAnalytic; }
    bool CollectPlayerSkillsAnalytic() const override {
        return Config().CollectPlayerSkillsAnalytic;
    }
    bool IsInAppPurchaseEnabled() const override { return Config().IsInAppPurchaseEnabled; }

private:
    // Not const, unlike most of these helpers, because the setter writes through it. A const
    // method can return it since the facade holds the provider by reference, and its own constness
    // does not extend to the configuration.
    GameFeaturesConfig& Config() const { return Root().GameFeatures; }
};

class GameSettingsConfiguration final : public ConfigurationFacade<IGameSettingsConfiguration> {
public:
    using ConfigurationFacade::ConfigurationFacade;

    float SlowMotionDuration() const override { return Config().SlowMotionDuration; }
    int ShowInterstitialsOnLevel() const override { return Config().ShowInterstitialsOnLevel; }
    bool ShowInterstitialsBeforeLevelCompletion() const override {
        return Config().ShowInterstitialsBeforeLevelCompletion;
    }
    float NextStageTriggerDistance() const override { return Config().NextStageTriggerDistance; }
    int LoyalPassConversionLevel() const override { return Config().LoyalPassConversionLevel; }
    // Returned by value, so changing the result moves nothing; SetJoystickPosition is what changes
    // the stored position.
    Vec2 JoystickPosition() const override { return Config().JoystickPosition; }
    void SetJoystickPosition(Vec2 position) override { Config().JoystickPosition = position; }
    int SkillsViewVariant() const override { return Config().SkillsViewVariant; }
    // Stored as given, without a range check, so it is for the readers of SkillsViewVariant to
    // know which numbers have a meaning.
    void SetSkillsViewVariant(int variant) override { Config().SkillsViewVariant = variant; }

private:
    // Not const, since both setters above assign through it.
    GameSettingsConfig& Config() const { return Root().GameSettings; }
};

// Meant for use in two steps: GetQualityLevel finds the level for a measured score, and
// GetPerformanceSettings looks up what that level stands for. Neither consults
// IsQualityLevelControlEnabled, which is left to the caller.
class QualitySettingsConfiguration final
    : public ConfigurationFacade<IQualitySettingsConfiguration> {
public:
    using ConfigurationFacade::ConfigurationFacade;

    bool IsQualityLevelControlEnabled() const override {
        return Config().IsQualityLevelControlEnabled;
    }

    // Starts at Low and climbs one level for each threshold below the score, stopping at the first
    // that is not. With thresholds 30 and 60, a score of 45 passes only the first and ends one
    // level above Low, while a score of exactly 30 stays at Low. The thresholds must ascend: given
    // as 60 and 30, the same 45 would stop at once. An empty list gives Low for any score.
    QualityLevel GetQualityLevel(float performanceScore) const override {
        QualityLevel level = QualityLevel::Low;
        for (const int threshold : Config().PerformanceScoreThresholds) {
            // The negated comparison makes a NaN score stop here as well. The test for High keeps
            // surplus thresholds from pushing the level past the last one.
            if (!(static_cast<float>(threshold) < performanceScore) ||
                level == QualityLevel::High) {
                break;
            }
            // Relies on the levels being consecutive numbers from Low up to High.
            level = static_cast<QualityLevel>(static_cast<int>(level) + 1);
        }
        return level;
    }

    PerformanceSettingsData GetPerformanceSettings(QualityLevel qualityLevel) const override {
        const PerformanceSettingsConfig& settings =
            Config().GetPerformanceSettingsConfig(qualityLevel);
        // The values are matched by position, so their order must follow that of
        // PerformanceSettingsData; two of the same type could be swapped and still compile. The
        // shaders are copied from the configuration's list into the result.
        return {settings.UIFramerate,
                settings.BattleFramerate,
                settings.UnitsOutline,
                settings.EngineQualityLevel,
                {settings.ActiveShaders.begin(), settings.ActiveShaders.end()}};
    }

private:
    const QualitySettingsConfig& Config() const { return Root().QualitySettings; }
};

class RouletteConfiguration final : public ConfigurationFacade<IRouletteConfiguration> {
public:
    using ConfigurationFacade::ConfigurationFacade;

    float Speed() const override { return Root().Roulette.Speed; }
};

class RateUsConfiguration final : public ConfigurationFacade<IRateUsConfiguration> {
public:
    using ConfigurationFacade::ConfigurationFacade;

    bool ShowOncePerSession() const override { return Root().RateUs.ShowOncePerSession; }
    bool DoNotBlockAds() const override { return Root().RateUs.DoNotBlockAds; }
    // True only for the levels listed: with 5 and 10 in the list, level 7 gives false. An empty
    // list gives false for every level.
    bool ShouldShowAfterLevel(int level) const override {
        return Contains(Root().RateUs.Levels, level);
    }
};

class AdConfiguration final : public ConfigurationFacade<IAdConfiguration> {
public:
    using ConfigurationFacade::ConfigurationFacade;

    int InterstitialDelaySeconds() const override { return Root().Ad.InterstitialDelaySeconds; }
    int NoInterstitialCampaignLevels() const override {
        return Root().Ad.NoInterstitialCampaignLevels;
    }
    // The list names what is switched off, so a placement that is absent from it stays enabled,
    // and an empty list disables none.
    bool IsInterstitialDisabled(const InterstitialPlacementName& placementName) const override {
        return Contains(Root().Ad.DisableInterstitialPlacements, placementName);
    }
};

// Reads a section nested inside the one that AdConfiguration uses. The strings are returned by
// value, so a copy already taken stays as it was if the configuration changes.
class MediationAdConfiguration final : public ConfigurationFacade<IMediationAdConfiguration> {
public:
    using ConfigurationFacade::ConfigurationFacade;

    std::string SdkKey() const override { return Config().SdkKey; }
    std::string InterstitialAdUnitId() const override { return Config().InterstitialAdUnitId; }
    // Returned whether or not IsInterstitialFallbackAdEnabled is on; that switch belongs to
    // GameFeaturesConfiguration and must be asked separately. The rewarded fallback below works
    // the same way.
    std::string InterstitialFallbackAdUnitId() const override {
        return Config().InterstitialFallbackAdUnitId;
    }
    std::string RewardedAdUnitId() const override { return Config().RewardedAdUnitId; }
    std::string RewardedFallbackAdUnitId() const override {
        return Config().RewardedFallbackAdUnitId;
    }
    bool IsVerboseLogging() const override { return Config().IsVerboseLogging; }

private:
    const MediationAdConfig& Config() const { return Root().Ad.MediationAd; }
};

class ANRWatchDogConfiguration final : public ConfigurationFacade<IANRWatchDogConfiguration> {
public:
    using ConfigurationFacade::ConfigurationFacade;

    bool IsEnabled() const override { return Root().ANRWatchDog.IsEnabled; }
    int ANRTimeoutMs() const override { return Root().ANRWatchDog.ANRTimeoutMs; }
    // A reference into the configuration, not a copy, so it should not be kept beyond the life of
    // that configuration.
    const std::vector<std::string>& CloseAppOnScreens() const override {
        return Root().ANRWatchDog.CloseAppOnScreens;
    }
};

// Hands out the tokens just as they are stored, by value and without checking them.
class AttributionEventsConfiguration final
    : public ConfigurationFacade<IAttributionEventsConfiguration> {
public:
    using ConfigurationFacade::ConfigurationFacade;

    std::string AppToken() const override { return Config().AppToken; }
    std::string InAppPurchaseEventToken() const override {
        return Config().InAppPurchaseEventToken;
    }
    std::string Watched10RewardedInFirstDayEventToken() const override {
        return Config().Watched10RewardedInFirstDayEventToken;
    }
    std::string ProductEventToken() const override { return Config().ProductEventToken; }
    std::string ControlGroupEventToken() const override { return Config().ControlGroupEventToken; }

private:
    const AttributionEventsConfig& Config() const { return Root().AttributionEvents; }
};

} // namespace

// Every class here inherits the base constructor and so takes nothing but the provider, which
// leaves these lines independent of one another.
void BindSettingsFacades(Container& container) {
    container.Bind<IGameConfiguration, GameConfiguration>();
    container.Bind<IGameFeaturesConfiguration, GameFeaturesConfiguration>();
    container.Bind<IGameSettingsConfiguration, GameSettingsConfiguration>();
    container.Bind<IQualitySettingsConfiguration, QualitySettingsConfiguration>();
    container.Bind<IRouletteConfiguration, RouletteConfiguration>();
    container.Bind<IRateUsConfiguration, RateUsConfiguration>();
    container.Bind<IAdConfiguration, AdConfiguration>();
    container.Bind<IMediationAdConfiguration, MediationAdConfiguration>();
    container.Bind<IANRWatchDogConfiguration, ANRWatchDogConfiguration>();
    container.Bind<IAttributionEventsConfiguration, AttributionEventsConfiguration>();
}

} // namespace korvath
