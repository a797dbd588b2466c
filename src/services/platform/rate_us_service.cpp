/*
 * Decides when to ask the player for a review and passes the request to a review service.
 * NeedShowRateUs checks the level and the time since the last prompt; TryShowRateUs records the
 * prompt, then makes the request. The record is a flag for this run and a date in the preferences.
 */
#include "services/platform/rate_us_service.h"

#include "engine/core/time.h"
#include "engine/preferences/preferences.h"
#include "metagame/configuration/platform_configuration.h"
#include "metagame/services/campaign_service.h"
#include "metagame/services/stats_providers.h"
#include "services/sdk/review_sdk.h"
#include "services/sdk/services_settings.h"

#include <charconv>

namespace korvath {
namespace {

constexpr std::string_view showDateKey = "RateUsShowDate";
/// The date is stored as its ticks, with this bit set to say that it is UTC.
constexpr std::int64_t utcBit = std::int64_t{1} << 62;

/// Long ago, when none is stored or it is unreadable.
DateTime LastShowDate() {
    const std::string text = Preferences::Current().GetString(showDateKey);
    std::int64_t packed = 0;
    const char* end = text.data() + text.size();
    // The whole text must be a number. Empty text passes this test too, as does a number too large
    // to fit, but both leave packed at 0.
    const bool isNumber = std::from_chars(text.data(), end, packed).ptr == end;
    // Clears the UTC mark, leaving the ticks: utcBit + 5 gives 5.
    return {isNumber ? packed & (utcBit - 1) : 0};
}

} // namespace

void GPSReviewService::Request(Callback callback) {
    if (!_settings.isOnline) {
        return;
    }
    // Captures the SDK and a copy of the callback but not this, so the answer does not depend on
    // the service still existing.
    _sdk.RequestReviewFlow([sdk = &_sdk, callback](const std::optional<std::string>& reviewInfo) {
        if (callback) {
            callback(reviewInfo.has_value());
        }
        if (reviewInfo) {
            sdk->LaunchReviewFlow(*reviewInfo);
        }
    });
}

void MockReviewService::Request(Callback callback) {
    Log::Info("MockReviewService was called");
    if (callback) {
        callback(true);
    }
}

bool RateUsService::NeedShowRateUs() const {
    if (_statsProvider.GetLevelInSession() <= 0 ||
        !_configuration.ShouldShowAfterLevel(_progressProvider.Get().CurrentLevel())) {
        return false;
    }
    if (_configuration.ShowOncePerSession()) {
        return !_isShownThisRun;
    }
    // The absolute value matters when the clock has been set back: a stored date three days ahead
    // counts as three days and allows the prompt.
    return std::abs(static_cast<float>((Time::UtcNow() - LastShowDate()).TotalDays())) >= 1.0f;
}

bool RateUsService::DoNotBlockAds() const {
    return _configuration.DoNotBlockAds();
}

void RateUsService::TryShowRateUs() {
    if (NeedShowRateUs()) {
        // Recorded before the request and whatever its outcome, so a dialog that fails to start
        // still uses up the turn.
        _isShownThisRun = true;
        Preferences::Current().SetString(showDateKey,
                                         std::to_string(Time::UtcNow().ticks | utcBit));
        _reviewService.Request();
    }
}

} // namespace korvath
