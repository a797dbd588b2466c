#pragma once

#include "engine/core/event.h"
#include "metagame/core/performance_settings_data.h"
#include "utility/state_machine/need_initialize.h"

namespace korvath {

class IQualitySettingsConfiguration;
class IQualitySettingsService;

/// Fits the picture and the frame rate to the device, or to the player's choice.
class IPerformanceService : public virtual Tracked {
public:
    virtual const Event<const PerformanceSettingsData&>& OnSettingsUpdated() const = 0;
    virtual QualityLevel CurrentQualityLevel() const = 0;
    /// False until start-up has applied the first settings.
    virtual bool HasSettings() const = 0;
    virtual const PerformanceSettingsData& CurrentPerformanceSettings() const = 0;

    /// Chooses between the frame rates of battle and of the menus.
    virtual void SetIsBattleStarted(bool isBattleStarted) = 0;
    /// Saved; from then on it wins over the device's score.
    virtual void SetQualityLevel(QualityLevel qualityLevel) = 0;
    virtual void SetPerformanceSettings(PerformanceSettingsData settings) = 0;
};

class PerformanceService final : public IPerformanceService, public INeedInitialize {
public:
    PerformanceService(IQualitySettingsService& qualitySettings,
                       IQualitySettingsConfiguration& configuration)
        : _qualitySettings(qualitySettings), _configuration(configuration) {}

    /// The hardware's strength for each pixel that it has to fill. 0 without a graphics card.
    static float PerformanceScore();

    void Initialize() override;

    const Event<const PerformanceSettingsData&>& OnSettingsUpdated() const override {
        return _onSettingsUpdated;
    }
    QualityLevel CurrentQualityLevel() const override;
    bool HasSettings() const override { return _hasSettings; }
    const PerformanceSettingsData& CurrentPerformanceSettings() const override { return _settings; }
    void SetIsBattleStarted(bool isBattleStarted) override;
    void SetQualityLevel(QualityLevel qualityLevel) override;
    void SetPerformanceSettings(PerformanceSettingsData settings) override;

private:
    void ApplyFrameRate() const;

    IQualitySettingsService& _qualitySettings;
    IQualitySettingsConfiguration& _configuration;
    PerformanceSettingsData _settings;
    bool _hasSettings = false;
    bool _isBattleStarted = false;
    Event<const PerformanceSettingsData&> _onSettingsUpdated;
};

} // namespace korvath
