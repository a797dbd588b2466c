#pragma once

#include "engine/reflection/reflected.h"
#include "engine/scene/component.h"
#include "utility/pools/pool_container.h"

#include <optional>

namespace korvath {

class IPerformanceService;
class IQualitySettingsConfiguration;
class Outline;
class Renderer;
struct PerformanceSettingsData;

/// A component that is told the performance settings when it is created and whenever they change.
/// Where there is no performance service it is told nothing.
class PerformanceFollower : public Component {
private:
    KORVATH_REFLECTED;
    void Construct(IPerformanceService* performanceService);
    void OnCreate() override;
    virtual void Apply(const PerformanceSettingsData& settings) = 0;

    Handle<IPerformanceService> _performanceService;
};

/// Switches an outline off when the quality level has none.
class PerformanceDependantOutline final : public PerformanceFollower {
public:
    Handle<Outline> outline; ///< By default, the one on this object.

private:
    void Apply(const PerformanceSettingsData& settings) override;
};

/// Hides the renderers below it whose shader only other quality levels list. Those whose shader no
/// level lists are left alone.
class PerformanceDependantRenderer final : public PerformanceFollower {
private:
    KORVATH_REFLECTED;
    void SetConfiguration(IQualitySettingsConfiguration* configuration) {
        _configuration = configuration;
    }
    void Apply(const PerformanceSettingsData& settings) override;
    std::vector<Handle<Renderer>> FindDependantRenderers() const;

    IQualitySettingsConfiguration* _configuration = nullptr;
    std::optional<std::vector<Handle<Renderer>>> _dependantRenderers;
};

/// Gives every pooled effect a PerformanceDependantRenderer.
class PerformancePoolDecorator final : public IPooledObjectDecorator {
public:
    void Decorate(SceneObject& object, Container& container) override;
};

} // namespace korvath
