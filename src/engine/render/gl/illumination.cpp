#include "engine/render/gl/illumination.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/render/enabled.h"
#include "engine/render/gl/program.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"

namespace korvath::gl {
namespace {

/// Lamps further than this beyond their own range light nothing that could be made out.
constexpr float LampSight = 40.0f;

Vec3 Rgb(Color color) {
    return {color.r, color.g, color.b};
}

Illumination GoldenHour(const Material& sky) {
    return {.toSun = Euler(33.0f, 38.0f, 0.0f) * axis::Back,
            .sunColor = Rgb(Light::DefaultColor),
            .ambient = Rgb(Atmosphere::DefaultAmbient),
            .bounce = Rgb(Atmosphere::DefaultBounce),
            .zenith = Rgb(sky.GetColor("_Zenith", {0.29f, 0.52f, 0.86f})),
            .horizon = Rgb(sky.GetColor("_Horizon", {0.94f, 0.81f, 0.76f})),
            .glow = Rgb(sky.GetColor("_Glow", {1.0f, 0.85f, 0.60f})),
            .hazeDensity = 1.0f / std::max(sky.GetFloat("_HazeDistance", 640.0f), 1.0f)};
}

void AddNearestLamps(Illumination& illumination, Vec3 eye) {
    const auto distance = [eye](const Light* lamp) {
        return Distance(eye, lamp->Object().Position()) - lamp->range;
    };
    std::vector<const Light*> lamps;
    for (const Light* light : Enabled<Light>::All()) {
        if (light->type == LightType::Point && light->intensity > 0.0f && light->range > 0.0f &&
            distance(light) < LampSight) {
            lamps.push_back(light);
        }
    }
    std::ranges::stable_sort(lamps, {}, distance);
    illumination.lampCount = std::min(static_cast<int>(lamps.size()), Illumination::MaxLamps);
    for (int index = 0; index < illumination.lampCount; ++index) {
        const Light& lamp = *lamps[index];
        illumination.lampPlaces[index] = {lamp.Object().Position(),
                                          1.0f / (lamp.range * lamp.range)};
        // Levels off, so that a very strong lamp does not bleach everything near it.
        const float strength = 2.0f * lamp.intensity / (1.0f + lamp.intensity);
        illumination.lampColors[index] = lamp.color.ToVec4() * strength;
    }
}

} // namespace

Illumination Illumination::OfScene(Vec3 eye, bool withLamps) {
    const Atmosphere* atmosphere = Enabled<Atmosphere>::Latest();
    Illumination result = atmosphere != nullptr && atmosphere->sky ? GoldenHour(*atmosphere->sky)
                                                                   : GoldenHour(Material());
    if (atmosphere != nullptr) {
        result.ambient = Rgb(atmosphere->ambient);
        result.bounce = Rgb(atmosphere->bounce);
    }
    for (const Light* light : Enabled<Light>::All()) {
        if (light->type == LightType::Directional) {
            result.toSun = -light->Object().Forward();
            result.sunColor = Rgb(light->color) * light->intensity;
        }
    }
    if (withLamps) {
        AddNearestLamps(result, eye);
    }
    return result;
}

Illumination Illumination::Studio(Quat cameraRotation) {
    Illumination result = GoldenHour(Material());
    result.toSun = cameraRotation * Normalized(Vec3(-0.62f, 0.55f, -0.56f));
    result.hazeDensity = 0.0f;
    return result;
}

void Illumination::Apply(Program& program, const View& view) const {
    program.Set("uViewProjection", view.viewProjection);
    program.Set("uEye", view.position);
    program.Set("uTime", static_cast<float>(std::fmod(Time::Now(), 3600.0)));
    program.Set("uToSun", toSun);
    program.Set("uSunColor", sunColor);
    program.Set("uAmbient", ambient);
    program.Set("uBounce", bounce);
    program.Set("uZenith", zenith);
    program.Set("uHorizon", horizon);
    program.Set("uGlow", glow);
    program.Set("uHazeDensity", hazeDensity);
    program.Set("uLampCount", lampCount);
    program.Set("uLampPlaces", lampPlaces);
    program.Set("uLampColors", lampColors);
}

} // namespace korvath::gl
