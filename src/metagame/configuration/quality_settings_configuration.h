#pragma once

#include "metagame/core/performance_settings_data.h"

namespace korvath {

class IQualitySettingsConfiguration {
public:
    virtual ~IQualitySettingsConfiguration() = default;

    virtual bool IsQualityLevelControlEnabled() const = 0;
    /// One level above Low for each threshold that the score exceeds.
    virtual QualityLevel GetQualityLevel(float performanceScore) const = 0;
    virtual PerformanceSettingsData GetPerformanceSettings(QualityLevel qualityLevel) const = 0;
};

} // namespace korvath
