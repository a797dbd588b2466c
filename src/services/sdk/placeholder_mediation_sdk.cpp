/*
 * Simulates an advertisement network with timed routines and a panel. Each unit, a format with its
 * id, goes from Empty to Loading and, if filled, to Ready; Show empties it again, so another Load
 * is needed before the next Show. The public methods change state and start routines, which wait
 * for a frame or for the load time before they raise the callbacks. The settings are kept by
 * reference and read at each step, so a change to them takes effect while the game runs, and they
 * have to outlive this object.
 */
#include "services/sdk/placeholder_mediation_sdk.h"

#include "engine/canvas/widgets/button.h"
#include "engine/canvas/widgets/slider.h"
#include "engine/content/object_template.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "metagame/core/lookup.h"
#include "services/sdk/services_settings.h"

namespace korvath {

/// The root of the template "placeholder_ad".
class PlaceholderAdPanel final : public Component {
public:
    Handle<SceneObject> rewardedText;
    Handle<SceneObject> interstitialText;
    Handle<Gauge> progress;
    Handle<Button> picture;
    Handle<Button> close;
};

KORVATH_DESCRIBE(PlaceholderAdPanel) {
    type.Field("rewardedText", &Self::rewardedText)
        .Field("interstitialText", &Self::interstitialText)
        .Field("progress", &Self::progress)
        .Field("picture", &Self::picture)
        .Field("close", &Self::close);
}

namespace {

constexpr const char* networkName = "Placeholder";

AdInfo PlaceholderAd(AdFormat format, const std::string& adUnitId) {
    return {.adUnitId = adUnitId, .adFormat = EnumName(format), .networkName = networkName};
}

Handle<PlaceholderAdPanel> OpenPanel(AdFormat format) {
    const auto panel = Instantiate("placeholder_ad")->Get<PlaceholderAdPanel>();
    // Otherwise a scene loaded behind the advertisement would take the panel with it.
    panel->Object().SetSurvivesSceneLoad(true);
    panel->rewardedText->SetActive(format == AdFormat::Rewarded);
    panel->interstitialText->SetActive(format == AdFormat::Interstitial);
    return panel;
}

} // namespace

void PlaceholderMediationSdk::Start(const std::string&, bool isVerboseLogging) {
    _isVerbose = isVerboseLogging;
    _routines.Start(Starting());
}

void PlaceholderMediationSdk::SetDataProcessingOptions(const std::vector<std::string>& options,
                                                       int country, int state) {
    Trace(fmt::format("data processing {}, country {}, state {}", fmt::join(options, " "), country,
                      state));
}

void PlaceholderMediationSdk::Load(AdFormat format, const std::string& adUnitId) {
    // A unit not seen before is created here as Empty, the first enumerator. One that is Loading
    // or Ready is left alone, so repeated calls start no second routine.
    UnitState& state = _units[{format, adUnitId}];
    if (state == UnitState::Empty) {
        state = UnitState::Loading;
        _routines.Start(Loading(format, adUnitId));
    }
}

bool PlaceholderMediationSdk::IsReady(AdFormat format, const std::string& adUnitId) const {
    const auto unit = _units.find({format, adUnitId});
    // Going offline only hides a loaded advertisement; it stays Ready and can be shown once
    // isOnline is true again.
    return unit != _units.end() && unit->second == UnitState::Ready && _settings.isOnline;
}

void PlaceholderMediationSdk::Show(AdFormat format, const std::string& adUnitId,
                                   const std::string& placement) {
    AdInfo ad = PlaceholderAd(format, adUnitId);
    ad.placement = placement;
    if (!IsReady(format, adUnitId)) {
        _routines.Start(FailingToShow(format, ad, AdErrorCode::FullscreenAdNotReady));
        return;
    }
    // Used up before the outcome is known: a failure in either branch below costs the
    // advertisement too, while the not-ready case above leaves the unit as it is.
    _units[{format, adUnitId}] = UnitState::Empty;
    if (_isShowing) {
        _routines.Start(FailingToShow(format, ad, AdErrorCode::FullscreenAdAlreadyShowing));
    } else if (_settings.ads.failsToDisplay) {
        _routines.Start(FailingToShow(format, ad, AdErrorCode::AdDisplayFailed));
    } else {
        _routines.Start(Showing(format, ad));
    }
}

Routine PlaceholderMediationSdk::Starting() {
    co_await NextFrame();
    // A second Start finds the flag set, so OnInitialized is raised once.
    if (!std::exchange(_isInitialized, true)) {
        Trace("started");
        _onInitialized.Invoke();
    }
}

// The id is taken by value, since the routine goes on when the caller's string may be gone.
Routine PlaceholderMediationSdk::Loading(AdFormat format, std::string adUnitId) {
    co_await RealSeconds(_settings.ads.loadSeconds);
    const std::int64_t latency = RoundHalfEvenToInt(_settings.ads.loadSeconds * 1000.0f);
    const bool isFilled = _settings.isOnline && !Contains(_settings.ads.unitsWithNoFill, adUnitId);
    // The state is set before the event, so a handler may already Show a filled unit or Load an
    // empty one again.
    _units[{format, adUnitId}] = isFilled ? UnitState::Ready : UnitState::Empty;
    Trace(fmt::format("{} {}", adUnitId, isFilled ? "loaded" : "failed to load"));
    if (isFilled) {
        AdInfo ad = PlaceholderAd(format, adUnitId);
        ad.waterfall = {latency, {{AdLoadState::AdLoaded, networkName, latency, {}}}};
        Raise(format).Loaded.Invoke(ad);
    } else {
        const AdErrorCode code = _settings.isOnline ? AdErrorCode::NoFill : AdErrorCode::NoNetwork;
        Raise(format).LoadFailed.Invoke(
            {adUnitId, code, {latency, {{AdLoadState::FailedToLoad, networkName, latency, code}}}});
    }
}

Routine PlaceholderMediationSdk::Showing(AdFormat format, AdInfo ad) {
    const Handle<PlaceholderAdPanel> panel = OpenPanel(format);
    _isShowing = true;
    bool isClosedEarly = false;
    const Subscription closing = panel->close->Clicked.Subscribe([&] { isClosedEarly = true; });
    const Subscription clicking =
        panel->picture->Clicked.Subscribe([&] { Raise(format).Clicked.Invoke(ad); });

    co_await NextFrame();
    Raise(format).Displayed.Invoke(ad);
    Raise(format).RevenuePaid.Invoke(ad);
    // Read after the two events, so a scale set by their handlers is the one restored at the end.
    const float timeScale = Time::Scale();
    Time::SetScale(0.0f);

    const float duration = format == AdFormat::Rewarded ? _settings.ads.rewardedSeconds
                                                        : _settings.ads.interstitialSeconds;
    // Counts real time, as game time is stopped. With a duration of 0 the body never runs, so
    // nothing is divided by zero.
    for (float elapsed = 0.0f; elapsed < duration && panel && !isClosedEarly;
         elapsed += Time::RealDelta()) {
        panel->progress->SetValue(elapsed / duration);
        co_await NextFrame();
    }

    // If the game has set a time scale of its own meanwhile, that one stands.
    if (Time::Scale() == 0.0f) {
        Time::SetScale(timeScale);
    }
    if (panel) {
        panel->Object().Destroy();
    }
    // Cleared before the last events, so that their handlers can show the next advertisement if it
    // is ready.
    _isShowing = false;
    if (format == AdFormat::Rewarded && !isClosedEarly) {
        Raise(format).RewardReceived.Invoke(ad);
    }
    Raise(format).Hidden.Invoke(ad);
}

Routine PlaceholderMediationSdk::FailingToShow(AdFormat format, AdInfo ad, AdErrorCode code) {
    co_await NextFrame();
    Raise(format).DisplayFailed.Invoke({ad.adUnitId, code, {}}, ad);
}

void PlaceholderMediationSdk::Trace(std::string_view message) const {
    if (_isVerbose) {
        Log::Info("Placeholder advertisements: {}", message);
    }
}

} // namespace korvath
