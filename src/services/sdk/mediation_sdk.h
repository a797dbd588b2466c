#pragma once

#include "engine/core/event.h"

#include <optional>
#include <string>
#include <vector>

namespace korvath {

enum class AdFormat { Interstitial, Rewarded };
enum class AdLoadState { AdLoadNotAttempted, AdLoaded, FailedToLoad };
enum class AdErrorCode {
    NoFill,
    NoNetwork,
    FullscreenAdAlreadyShowing,
    FullscreenAdNotReady,
    AdDisplayFailed
};

struct NetworkResponse {
    AdLoadState loadState = AdLoadState::AdLoadNotAttempted;
    std::string networkName;
    std::int64_t latencyMs = 0;
    std::optional<AdErrorCode> error;
};

/// The networks that were asked for an advertisement, in turn.
struct Waterfall {
    std::int64_t latencyMs = 0;
    std::vector<NetworkResponse> responses;

    /// Of the one that had an advertisement; -1 when none did.
    int FilledIndex() const;
};

struct AdInfo {
    std::string adUnitId;
    std::string adFormat;
    std::string networkName;
    std::string placement;
    double revenue = 0.0; ///< US dollars.
    Waterfall waterfall;

    std::string ToString() const;
};

struct AdError {
    std::string adUnitId;
    AdErrorCode code = AdErrorCode::NoFill;
    Waterfall waterfall;

    std::string ToString() const;
};

/// What happens to the advertisements of one format. All are raised on the main thread.
struct AdCallbacks {
    Event<const AdInfo&> Loaded;
    Event<const AdError&> LoadFailed;
    Event<const AdInfo&> Displayed;
    Event<const AdError&, const AdInfo&> DisplayFailed;
    Event<const AdInfo&> Clicked;
    Event<const AdInfo&> RevenuePaid;
    Event<const AdInfo&> RewardReceived; ///< Before Hidden.
    Event<const AdInfo&> Hidden;
};

/// A service that finds advertisements among several networks, and shows them.
class IMediationSdk : public virtual Tracked {
public:
    virtual const Event<>& OnInitialized() const = 0;
    virtual const AdCallbacks& Callbacks(AdFormat format) const = 0;

    virtual bool IsInitialized() const = 0;
    virtual void Start(const std::string& sdkKey, bool isVerboseLogging) = 0;
    virtual void SetDataProcessingOptions(const std::vector<std::string>& options, int country,
                                          int state) = 0;

    virtual void Load(AdFormat format, const std::string& adUnitId) = 0;
    virtual bool IsReady(AdFormat format, const std::string& adUnitId) const = 0;
    /// Uses the loaded advertisement up.
    virtual void Show(AdFormat format, const std::string& adUnitId,
                      const std::string& placement) = 0;
};

} // namespace korvath
