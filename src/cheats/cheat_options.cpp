/*
 * Fills the debug panel with options whose callbacks run after AddTo has returned. They hold
 * references to services or to this object, so both must live as long as the panel can call them.
 * Quality edits work on a copy of the performance settings and hand it back whole, while the ad
 * buttons go through WatchAd, which reports the stages to analytics. The view names are stored in
 * two fields that the visibility callback and a repeating routine refresh, and the panel displays
 * what was stored.
 */
#include "cheats/cheat_options.h"

#include "engine/core/engine.h"
#include "metagame/configuration/game_features_configuration.h"
#include "metagame/configuration/game_settings_configuration.h"
#include "movement/web_points/web_interaction_config.h"
#include "presentation/web_strands/web_spawner.h"
#include "services/ads/ads_service.h"
#include "services/analytics/analytics.h"
#include "services/haptics/haptic_playback.h"
#include "services/performance/performance_service.h"
#include "services/remote/remote_data_service.h"
#include "services/sdk/haptics_sdk.h"
#include "services/view_tracking/view_navigation_tracking.h"
#include "skills/traversal/web_swinging_model.h"

#include <fmt/format.h>

namespace korvath {

using namespace debug_option;

namespace {

constexpr auto AdPlacement = "CheatMenu";
constexpr auto DistortionShader = "distortion";

// The getter is kept and asked anew each time the text is wanted, so the text follows the present
// value.
Display YesOrNo(std::function<bool()> get) {
    return {[get = std::move(get)] { return get() ? "True" : "False"; }};
}

/// A button that changes the present performance settings until the next change of quality.
Button Editing(IPerformanceService& performance,
               std::function<void(PerformanceSettingsData&)> edit) {
    // Works on a copy and sets it as a whole, so the settings that `edit` leaves alone keep the
    // values they have when the button is pressed, not those from when it was made.
    return {[&performance, edit = std::move(edit)] {
        PerformanceSettingsData settings = performance.CurrentPerformanceSettings();
        edit(settings);
        performance.SetPerformanceSettings(std::move(settings));
    }};
}

// `axis` is 0 for X and 1 for Y. The panel shows whole numbers: 12.7 reads as 12, and the fraction
// is lost once that axis is set.
Number<int> JoystickCoordinate(IGameSettingsConfiguration& settings, int axis) {
    return {[&settings, axis] { return static_cast<int>(settings.JoystickPosition()[axis]); },
            [&settings, axis](int value) {
                // Read afresh to keep the other axis: setting X to 40 at (12.5, 80) gives (40,
                // 80).
                Vec2 position = settings.JoystickPosition();
                position[axis] = static_cast<float>(value);
                settings.SetJoystickPosition(position);
            }};
}

void AddHapticOptions(DebugPanel& panel) {
    // A reference, since a copy would leave the options tied to a local that ends with this
    // function.
    HapticPlayback::DebugSwitches& switches = HapticPlayback::Switches();
    panel.Add(
        {"Haptic", 0, "Amplitude Level", Of(Engine::Get<HapticsSdk>().outputLevel, 0.0f, 2.0f)});
    panel.Add({"Haptic", 1, "Frequency Shift", Of(switches.FrequencyShift, -1.0f, 1.0f)});
    panel.Add({"Haptic", 2, "Play Emphasis", Of(switches.PlayEmphasis)});
    panel.Add({"Haptic", 3, "Play Constant", Of(switches.PlayConstant)});
    panel.Add({"Haptic", 4, "Constant Duration", Of(switches.ConstantDuration, 0.0f, 10.0f)});
}

} // namespace

void CheatOptions::AddTo(DebugPanel& panel) {
    AddWealthOptions(panel);
    AddCampaignOptions(panel);
    AddSkillOptions(panel);
    AddAdOptions(panel);
    AddQualityOptions(panel);
    AddDiagnosticOptions(panel);
    AddTuningOptions(panel);
    AddHapticOptions(panel);
    // Runs on closing too: ShowSkillSelector then takes its selector away. The subscription is
    // kept in a member because the callback uses this object.
    _visibility = panel.OnVisibilityChanged().Subscribe([this, &panel](bool isVisible) {
        ShowSkillSelector(panel, isVisible);
        RefreshViewNames();
    });
}

void CheatOptions::AddAdOptions(DebugPanel& panel) {
    panel.Add({"Interstitial Ad", 3, "Watch", Button{[this] { WatchAd(false); }}});
    panel.Add({"Rewarded Ad", 0, "Watch", Button{[this] { WatchAd(true); }}});
}

void CheatOptions::AddQualityOptions(DebugPanel& panel) {
    IPerformanceService& performance = Get<IPerformanceService>();
    const auto quality = [&](QualityLevel level) {
        // `performance` is itself a reference, so capturing it by reference reaches the service
        // and stays valid after this function returns. `level` is a parameter and must be copied.
        return Button{[&performance, level] { performance.SetQualityLevel(level); }};
    };
    panel.Add({"Quality", 0, "Low", quality(QualityLevel::Low)});
    panel.Add({"Quality", 1, "Medium", quality(QualityLevel::Medium)});
    panel.Add({"Quality", 2, "High", quality(QualityLevel::High)});
    panel.Add({"Quality", 3, "Performance Score",
               Display{[] { return fmt::to_string(PerformanceService::PerformanceScore()); }}});

    using Settings = PerformanceSettingsData;
    // Sets both rates, so these buttons never leave the two different.
    const auto frameRate = [&](Framerate rate) {
        return Editing(performance,
                       [rate](Settings& each) { each.UIFramerate = each.BattleFramerate = rate; });
    };
    const Number<int> engineLevel{
        [&performance] { return performance.CurrentPerformanceSettings().EngineQualityLevel; },
        [&performance](int level) {
            // Presses an Editing button made on the spot, to get the same copy, edit and set as
            // the other quality settings.
            Editing(performance, [level](Settings& each) {
                each.EngineQualityLevel = level;
            }).press();
        },
        0, 2};
    const std::string category = "Quality Settings";
    panel.Add({category, 1, "Enable Outline",
               Editing(performance, [](Settings& each) { each.UnitsOutline = true; })});
    panel.Add({category, 2, "Disable Outline",
               Editing(performance, [](Settings& each) { each.UnitsOutline = false; })});
    panel.Add({category, 3, "Enable Distortion", Editing(performance, [](Settings& each) {
                   each.ActiveShaders.insert(DistortionShader);
               })});
    panel.Add({category, 4, "Disable Distortion", Editing(performance, [](Settings& each) {
                   each.ActiveShaders.erase(DistortionShader);
               })});
    panel.Add({category, 5, "Engine Quality Level", engineLevel});
    panel.Add({category, 6, "Set Low FPS", frameRate(Framerate::Low)});
    panel.Add({category, 7, "Set Medium FPS", frameRate(Framerate::Medium)});
    panel.Add({category, 8, "Set High FPS", frameRate(Framerate::High)});
}

void CheatOptions::AddDiagnosticOptions(DebugPanel& panel) {
    panel.Add({"Reset Game", 1, "Fetch Remote Config",
               Button{[this] { Get<IRemoteDataService>().LoadData({}); }}});
    panel.Add({"Analytics", 0, "Log Events", Of(_logAnalyticsEvents)});

    // "Is Enabled" needs both flags, so this turns both on. "Disable" drops only the badge and
    // leaves the entry button as it was.
    panel.Add({"Error Notification", 0, "Enable", Button{[&panel] {
                   panel.isEntryButtonEnabled = panel.isErrorBadgeEnabled = true;
               }}});
    panel.Add({"Error Notification", 1, "Disable",
               Button{[&panel] { panel.isErrorBadgeEnabled = false; }}});
    panel.Add({"Error Notification", 2, "Is Enabled", YesOrNo([&panel] {
                   return panel.isEntryButtonEnabled && panel.isErrorBadgeEnabled;
               })});

    // The routine has no end of its own, so _debugInfoRefresh holds it for the next button to
    // stop.
    panel.Add({"Debug Info", 0, "Enable Auto Refresh",
               Button{[this] { _debugInfoRefresh.Start(KeepRefreshingViewNames()); }}});
    panel.Add(
        {"Debug Info", 1, "Disable Auto Refresh", Button{[this] { _debugInfoRefresh.Stop(); }}});
    panel.Add({"Debug Info", 2, "Is Auto Refresh Enabled",
               YesOrNo([this] { return _debugInfoRefresh.IsPlaying(); })});
    // Shows the stored name, which is as old as the last refresh, and not the provider's present
    // one.
    panel.Add({"Debug Info", 3, "Current View", Display{[this] { return _currentViewName; }}});
    panel.Add({"Debug Info", 4, "Previous View", Display{[this] { return _previousViewName; }}});
}

void CheatOptions::AddTuningOptions(DebugPanel& panel) {
    // Resolved now, as the panel is filled, and then reused by the options below. WatchAd instead
    // resolves its service at each press.
    auto& web = Get<WebInteractionConfig>();
    auto& strands = Get<IWebSpawner>();
    panel.Add(
        {"Web Config", 0, "Always Use Wall Closest Point", Of(web.alwaysFindWallClosestPoint)});
    // Visibility is reached through the spawner's methods, so the Flag gets a reader and a writer
    // in place of a bound field.
    panel.Add({"Web Config", 1, "Is Web Visible",
               Flag{[&strands] { return strands.IsWebVisible(); },
                    [&strands](bool visible) { strands.SetIsWebVisible(visible); }}});
    panel.Add({"Web Config", 2, "Ideal Swinging Point Fallback Enabled",
               Of(web.isIdealSwingingPointFallbackEnabled)});
    panel.Add(
        {"Web Config", 3, "Always Use Ideal Swinging Point", Of(web.alwaysUseIdealSwingingPoint)});
    panel.Add(
        {"Web Config", 4, "Use Movement Joystick Direction", Of(web.useMovementJoystickDirection)});
    panel.Add({"Web Config", 5, "Joystick Direction Max Angle", Of(web.joystickDirectionMaxAngle)});

    auto& swing = Get<SwingDebugSettings>();
    panel.Add({"Swing Config", 0, "ApplyFloorForce", Of(swing.ApplyFloorForce)});
    panel.Add({"Swing Config", 1, "ApplyBuildingForce", Of(swing.ApplyBuildingForce)});
    panel.Add({"Swing Config", 2, "ApplyGravity", Of(swing.ApplyGravity)});
    panel.Add({"Swing Config", 3, "ApplyTensionForce", Of(swing.ApplyTensionForce)});
    panel.Add({"Swing Config", 1, "UpdateRopeLength", Of(swing.UpdateRopeLength)});

    auto& features = Get<IGameFeaturesConfiguration>();
    panel.Add(
        {"Features", 0, "Is Joystick Static",
         Flag{[&features] { return features.IsStaticJoystickEnabled(); },
              [&features](bool isStatic) { features.SetIsStaticJoystickEnabled(isStatic); }}});

    auto& settings = Get<IGameSettingsConfiguration>();
    panel.Add({"Input", 0, "Joystick Position X", JoystickCoordinate(settings, 0)});
    panel.Add({"Input", 1, "Joystick Position Y", JoystickCoordinate(settings, 1)});
    panel.Add(
        {"Input", 2, "SkillsViewVariant",
         Number<int>{[&settings] { return settings.SkillsViewVariant(); },
                     [&settings](int variant) { settings.SetSkillsViewVariant(variant); }, 0, 2}});
}

void CheatOptions::WatchAd(bool isRewarded) const {
    IAdsService& ads = Get<IAdsService>();
    // An ad that is not ready ends the press here, before anything is reported, so analytics sees
    // no trigger from here without a ready ad.
    if (!(isRewarded ? ads.IsRewardedReady() : ads.IsInterstitialReady())) {
        return;
    }
    Analytics::AdWatchTriggered(AdPlacement, isRewarded, true);
    // The callbacks copy `isRewarded` because the ad may call them after WatchAd has returned.
    const auto started = [isRewarded](const std::string& ad) {
        Analytics::AdWatchStarted(ad, AdPlacement, isRewarded);
    };
    const auto watched = [isRewarded](const std::string& ad) {
        Analytics::AdWatched(ad, AdPlacement, isRewarded);
    };
    const auto failed = [isRewarded](const std::string& ad, const std::string& reason) {
        Analytics::AdWatchFailed(ad, AdPlacement, isRewarded, reason);
    };
    // Only a rewarded ad reports its closing. An interstitial is given no such callback and has
    // its placement name converted first.
    if (isRewarded) {
        ads.ShowRewarded(
            started, watched, [] { Analytics::AdWatchClosed(AdPlacement, true); }, failed,
            AdPlacement);
    } else {
        ads.ShowInterstitial(started, watched, failed, InterstitialPlacementName(AdPlacement));
    }
}

// Copies both names together, so the two displays come from the same moment.
void CheatOptions::RefreshViewNames() {
    _currentViewName = Get<IViewInfoProvider>().GetCurrentViewName();
    _previousViewName = Get<IViewInfoProvider>().GetPreviousViewName();
}

Routine CheatOptions::KeepRefreshingViewNames() {
    while (true) {
        // Refreshes before the first wait, so the names are current as soon as the routine runs,
        // then about twice a second.
        RefreshViewNames();
        co_await RealSeconds(0.5f);
    }
}

} // namespace korvath
