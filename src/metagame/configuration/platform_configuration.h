/*
 * Declares a separate read-only interface for each concern: advertising rules, ad mediation, the
 * ANR watchdog, attribution events and the rate-us prompt. None refers to another, so a service
 * can depend on just the one it needs. Strings come back by value, so a caller may keep them.
 */
#pragma once

#include "metagame/core/ids.h"

#include <vector>

namespace korvath {

// The settings of the services that face the platform. data/settings_configs.h explains them.

class IAdConfiguration {
public:
    virtual ~IAdConfiguration() = default;

    virtual int InterstitialDelaySeconds() const = 0;
    virtual int NoInterstitialCampaignLevels() const = 0;
    virtual bool IsInterstitialDisabled(const InterstitialPlacementName& placementName) const = 0;
};

class IMediationAdConfiguration {
public:
    virtual ~IMediationAdConfiguration() = default;

    virtual std::string SdkKey() const = 0;
    virtual std::string InterstitialAdUnitId() const = 0;
    virtual std::string InterstitialFallbackAdUnitId() const = 0;
    virtual std::string RewardedAdUnitId() const = 0;
    virtual std::string RewardedFallbackAdUnitId() const = 0;
    virtual bool IsVerboseLogging() const = 0;
};

class IANRWatchDogConfiguration {
public:
    virtual ~IANRWatchDogConfiguration() = default;

    virtual bool IsEnabled() const = 0;
    // In milliseconds, while InterstitialDelaySeconds above is in seconds; convert before
    // comparing the two or passing them to shared timer code.
    virtual int ANRTimeoutMs() const = 0;
    // Returned by reference, so an implementation must keep the list as a member; one built inside
    // the call would be gone when the caller reads it.
    virtual const std::vector<std::string>& CloseAppOnScreens() const = 0;
};

class IAttributionEventsConfiguration {
public:
    virtual ~IAttributionEventsConfiguration() = default;

    virtual std::string AppToken() const = 0;
    virtual std::string InAppPurchaseEventToken() const = 0;
    virtual std::string Watched10RewardedInFirstDayEventToken() const = 0;
    virtual std::string ProductEventToken() const = 0;
    /// Will be removed.
    virtual std::string ControlGroupEventToken() const = 0;
};

class IRateUsConfiguration {
public:
    virtual ~IRateUsConfiguration() = default;

    virtual bool ShowOncePerSession() const = 0;
    virtual bool DoNotBlockAds() const = 0;
    virtual bool ShouldShowAfterLevel(int level) const = 0;
};

} // namespace korvath
