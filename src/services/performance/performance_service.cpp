/*
 * Scores the device, turns the score into a quality level and puts that level's settings into
 * force. Start-up and a player's choice both end in SetPerformanceSettings, which stores the
 * settings, sets the graphics preset and frame rate, and then tells the listeners.
 */
#include "services/performance/performance_service.h"

#include "engine/core/engine.h"
#include "engine/platform/device.h"
#include "engine/platform/screen.h"
#include "engine/render/quality.h"
#include "metagame/configuration/quality_settings_configuration.h"
#include "metagame/services/game_service.h"
#include "services/analytics/analytics.h"

namespace korvath {

float PerformanceService::PerformanceScore() {
    const Device& device = Engine::Get<Device>();
    const auto thousands = [](int figure) { return static_cast<float>(figure) / 1000.0f; };
    // A clock speed below 1 MHz counts as 1 GHz, so that it cannot wipe out the score.
    const float gigahertz =
        device.processorMegahertz >= 1 ? thousands(device.processorMegahertz) : 1.0f;
    const Screen& screen = Engine::Get<Screen>();
    const float pixels = static_cast<float>(screen.Width() * screen.Height()) * 6e-5f;
    return thousands(device.graphicsMemoryMegabytes) *
           static_cast<float>(device.graphicsShaderLevel) *
           static_cast<float>(device.processorCount) * gigahertz *
           thousands(device.systemMemoryMegabytes) / pixels;
}

void PerformanceService::Initialize() {
    Analytics::DeviceScoreCalculated();
    Engine::Get<Screen>().neverSleep = true;
    SetPerformanceSettings(_configuration.GetPerformanceSettings(CurrentQualityLevel()));
}

QualityLevel PerformanceService::CurrentQualityLevel() const {
    return _qualitySettings.GetQualityLevel(PerformanceScore());
}

void PerformanceService::SetIsBattleStarted(bool isBattleStarted) {
    // Kept, so that settings applied later in the battle also pick the battle rate.
    _isBattleStarted = isBattleStarted;
    ApplyFrameRate();
}

void PerformanceService::SetQualityLevel(QualityLevel qualityLevel) {
    // Read before the choice is stored: if the lookup throws, the stored level is untouched.
    PerformanceSettingsData settings = _configuration.GetPerformanceSettings(qualityLevel);
    _qualitySettings.SetQualityLevel(qualityLevel);
    SetPerformanceSettings(std::move(settings));
}

void PerformanceService::SetPerformanceSettings(PerformanceSettingsData settings) {
    _settings = std::move(settings);
    _hasSettings = true;
    // A level outside the presets moves to the nearest end: -1 becomes 0.
    const int preset =
        std::clamp(_settings.EngineQualityLevel, 0, static_cast<int>(GraphicsPreset::High));
    Engine::Get<GraphicsQuality>().preset = static_cast<GraphicsPreset>(preset);
    ApplyFrameRate();
    // Comes last, so that listeners find the new settings, preset and frame rate already in place.
    _onSettingsUpdated.Invoke(_settings);
}

void PerformanceService::ApplyFrameRate() const {
    Engine::Get<Screen>().targetFrameRate =
        static_cast<int>(_isBattleStarted ? _settings.BattleFramerate : _settings.UIFramerate);
}

} // namespace korvath
