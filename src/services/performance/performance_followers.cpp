/*
 * Keeps scene objects in step with the performance settings. On creation a follower subscribes to
 * the service's update event and, if settings already exist, applies them at once. One follower
 * switches an outline, the other switches renderers by whether their shader is among the active
 * ones.
 */
#include "services/performance/performance_followers.h"

#include "engine/injection/container.h"
#include "engine/reflection/describe.h"
#include "engine/render/effects/outline.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "metagame/configuration/quality_settings_configuration.h"
#include "services/performance/performance_service.h"

namespace korvath {

void PerformanceFollower::Construct(IPerformanceService* performanceService) {
    _performanceService = performanceService;
}

void PerformanceFollower::OnCreate() {
    if (!_performanceService) {
        return;
    }
    _performanceService->OnSettingsUpdated().Add(this, &PerformanceFollower::Apply);
    // The event reports only later changes, so a follower created after the first settings must
    // read the current ones itself.
    if (_performanceService->HasSettings()) {
        Apply(_performanceService->CurrentPerformanceSettings());
    }
}

void PerformanceDependantOutline::Apply(const PerformanceSettingsData& settings) {
    // An outline set in the field wins over the one on this object; with neither, nothing happens.
    if (const Handle<Outline> effect = outline ? outline : Object().Get<Outline>()) {
        effect->SetEnabled(settings.UnitsOutline);
    }
}

void PerformanceDependantRenderer::Apply(const PerformanceSettingsData& settings) {
    // Not sooner: the configuration must not be read before the remote data has been loaded.
    if (!_dependantRenderers) {
        _dependantRenderers = FindDependantRenderers();
    }
    for (const Handle<Renderer>& renderer : *_dependantRenderers) {
        // The list is built once and kept, so a renderer or its material may have gone since.
        if (renderer && renderer->SharedMaterial()) {
            renderer->SetEnabled(
                settings.ActiveShaders.contains(renderer->SharedMaterial()->shader));
        }
    }
}

// Gathers the shaders of every quality level into one set, then drops the renderers whose shader
// is not in it. If the levels list {A} and {A, B}, a renderer with shader C is dropped, and Apply
// never switches it. Inactive children are included because the search is not repeated.
std::vector<Handle<Renderer>> PerformanceDependantRenderer::FindDependantRenderers() const {
    std::set<std::string> shaders;
    for (const QualityLevel level : EnumValues<QualityLevel>()) {
        shaders.merge(_configuration->GetPerformanceSettings(level).ActiveShaders);
    }
    std::vector<Handle<Renderer>> renderers =
        Object().GetAllInChildren<Renderer>(Inactive::Include);
    std::erase_if(renderers, [&](const Handle<Renderer>& renderer) {
        return !renderer->SharedMaterial() || !shaders.contains(renderer->SharedMaterial()->shader);
    });
    return renderers;
}

void PerformancePoolDecorator::Decorate(SceneObject& object, Container& container) {
    container.AddComponent<PerformanceDependantRenderer>(object);
}

KORVATH_DESCRIBE(PerformanceFollower) {
    type.Inject(&Self::Construct);
}

KORVATH_DESCRIBE(PerformanceDependantOutline) {
    type.Field("outline", &Self::outline);
}

KORVATH_DESCRIBE(PerformanceDependantRenderer) {
    type.Inject(&Self::SetConfiguration);
}

} // namespace korvath
