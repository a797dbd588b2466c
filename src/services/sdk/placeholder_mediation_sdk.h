#pragma once

#include "engine/routines/routine.h"
#include "services/sdk/mediation_sdk.h"

#include <map>

namespace korvath {

struct ServicesSettings;

/// Goes through the whole life of an advertisement without any network. What it shows is a panel
/// that says it is a placeholder; game time stands still behind it. The panel ends by itself, with
/// the reward, or can be closed early, without. PlaceholderAdSettings makes it fail.
class PlaceholderMediationSdk final : public IMediationSdk {
public:
    explicit PlaceholderMediationSdk(const ServicesSettings& settings) : _settings(settings) {}

    const Event<>& OnInitialized() const override { return _onInitialized; }
    const AdCallbacks& Callbacks(AdFormat format) const override {
        return _callbacks[static_cast<int>(format)];
    }

    bool IsInitialized() const override { return _isInitialized; }
    void Start(const std::string& sdkKey, bool isVerboseLogging) override;
    void SetDataProcessingOptions(const std::vector<std::string>& options, int country,
                                  int state) override;

    void Load(AdFormat format, const std::string& adUnitId) override;
    bool IsReady(AdFormat format, const std::string& adUnitId) const override;
    void Show(AdFormat format, const std::string& adUnitId, const std::string& placement) override;

private:
    enum class UnitState { Empty, Loading, Ready };
    using Unit = std::pair<AdFormat, std::string>;

    Routine Starting();
    Routine Loading(AdFormat format, std::string adUnitId);
    Routine Showing(AdFormat format, AdInfo ad);
    Routine FailingToShow(AdFormat format, AdInfo ad, AdErrorCode code);
    AdCallbacks& Raise(AdFormat format) { return _callbacks[static_cast<int>(format)]; }
    void Trace(std::string_view message) const;

    const ServicesSettings& _settings;
    Event<> _onInitialized;
    AdCallbacks _callbacks[2];
    std::map<Unit, UnitState> _units;
    bool _isInitialized = false;
    bool _isVerbose = false;
    bool _isShowing = false;
    RoutineHost _routines;
};

} // namespace korvath
