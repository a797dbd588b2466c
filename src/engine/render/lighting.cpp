/*
 * Registers the light, atmosphere and reflection probe types with reflection, and keeps the
 * enabled components of each type in an Enabled list that OnEnable joins and OnDisable leaves.
 * Atmosphere::Current reads the latest from that list.
 */
#include "engine/render/lighting.h"

#include "engine/reflection/describe.h"
#include "engine/render/enabled.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace korvath {

KORVATH_ENUM(LightType, Directional, Point);

KORVATH_DESCRIBE(Light) {
    type.Field("type", &Self::type)
        .Field("color", &Self::color)
        .Field("intensity", &Self::intensity)
        .Field("range", &Self::range);
}

KORVATH_DESCRIBE(Atmosphere) {
    type.Field("ambient", &Self::ambient).Field("bounce", &Self::bounce).Field("sky", &Self::sky);
}

KORVATH_DESCRIBE(ReflectionProbe) {}

void Light::OnEnable() {
    Enabled<Light>::Add(this);
}

void Light::OnDisable() {
    Enabled<Light>::Remove(this);
}

Atmosphere& Atmosphere::Current() {
    Atmosphere* latest = Enabled<Atmosphere>::Latest();
    // With none enabled, asking for the atmosphere changes the scene, as a new object is created.
    // One that is merely disabled does not count.
    return latest != nullptr ? *latest : *SceneObject::Create("Atmosphere")->Add<Atmosphere>();
}

void Atmosphere::OnEnable() {
    Enabled<Atmosphere>::Add(this);
}

void Atmosphere::OnDisable() {
    Enabled<Atmosphere>::Remove(this);
}

// The six faces make one row, 384 wide and 64 high.
ReflectionProbe::ReflectionProbe()
    : _cubemap(std::make_shared<RenderTexture>(FaceSize * 6, FaceSize)) {}

void ReflectionProbe::OnEnable() {
    // Set at each enabling, so a probe switched off and on again asks for a new picture.
    needsBaking = true;
    Enabled<ReflectionProbe>::Add(this);
}

void ReflectionProbe::OnDisable() {
    Enabled<ReflectionProbe>::Remove(this);
}

} // namespace korvath
