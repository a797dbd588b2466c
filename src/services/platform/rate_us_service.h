#pragma once

#include "engine/core/handle.h"

#include <functional>

namespace korvath {

class ICampaignProgressProvider;
class ICampaignStatsProvider;
class IRateUsConfiguration;
class IReviewSdk;
struct ServicesSettings;

class IReviewService : public virtual Tracked {
public:
    /// Told whether the store's dialog could be started. May be empty.
    using Callback = std::function<void(bool started)>;

    virtual void Request(Callback callback = {}) = 0;
};

/// Offline it does nothing, and does not call back.
class GPSReviewService final : public IReviewService {
public:
    GPSReviewService(IReviewSdk& sdk, const ServicesSettings& settings)
        : _sdk(sdk), _settings(settings) {}

    void Request(Callback callback) override;

private:
    IReviewSdk& _sdk;
    const ServicesSettings& _settings;
};

/// That store is never asked.
class AppleReviewService final : public IReviewService {
public:
    void Request(Callback) override {}
};

class MockReviewService final : public IReviewService {
public:
    void Request(Callback callback) override;
};

/// Asks for a review at the configured levels, once a level has been won in this run, and at most
/// once a run or once a day.
class IRateUsService : public virtual Tracked {
public:
    virtual bool NeedShowRateUs() const = 0;
    /// When false, a prompt that is due takes the place of the interstitial.
    virtual bool DoNotBlockAds() const = 0;
    virtual void TryShowRateUs() = 0;
};

class RateUsService final : public IRateUsService {
public:
    RateUsService(IReviewService& reviewService, IRateUsConfiguration& configuration,
                  ICampaignProgressProvider& progressProvider,
                  ICampaignStatsProvider& statsProvider)
        : _reviewService(reviewService), _configuration(configuration),
          _progressProvider(progressProvider), _statsProvider(statsProvider) {}

    bool NeedShowRateUs() const override;
    bool DoNotBlockAds() const override;
    void TryShowRateUs() override;

private:
    IReviewService& _reviewService;
    IRateUsConfiguration& _configuration;
    ICampaignProgressProvider& _progressProvider;
    ICampaignStatsProvider& _statsProvider;
    bool _isShownThisRun = false;
};

} // namespace korvath
