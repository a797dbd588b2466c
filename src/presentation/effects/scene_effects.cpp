/*
 * Small components that animate scenery and interface pictures, each on its own. ProbeBlender
 * mixes the two nearest reflection probes into a set of materials, on a timer and when drawing
 * starts. Two setters send an image's size and radius to its material every frame, so the shape
 * follows the layout. Rotator spins its object, and ElectricLine draws a jagged line between two
 * points, moving its ends each frame and its inner points on a timer.
 */
#include "presentation/effects/scene_effects.h"

#include "engine/core/engine.h"

#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/widgets/slider.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/render/effects/line_renderer.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"

namespace korvath {
namespace {

/// Tells the image's material its size, and returns the width.
float PublishSize(Image& image) {
    const Vec2 size = image.Object().Get<RectTransform>()->Size();
    image.material.SetFloat("_Width", size.x);
    image.material.SetFloat("_Height", size.y);
    return size.x;
}

} // namespace

KORVATH_DESCRIBE(ProbeBlender) {
    type.Field("AffectedMaterials", &Self::AffectedMaterials)
        .Field("blendPerSecond", &Self::blendPerSecond);
}

KORVATH_DESCRIBE(EllipsePropertySetter) {
    type.Field("speed", &Self::speed);
}

KORVATH_DESCRIBE(RectPropertySetterBySlider) {}
KORVATH_DESCRIBE(Rotator) {}

KORVATH_DESCRIBE(ElectricLine) {
    type.Field("startPoint", &Self::startPoint)
        .Field("endPoint", &Self::endPoint)
        .Field("electricMat", &Self::electricMat)
        .Field("pointCount", &Self::pointCount)
        .Field("randomValue", &Self::randomValue)
        .Field("timerTimeout", &Self::timerTimeout)
        .Field("scrollSpeed", &Self::scrollSpeed);
}

void ProbeBlender::OnStart() {
    if (AffectedMaterials.empty()) {
        Log::Warning("PLEASE ADD OBJECTS FOR THE PROBE REFLECTION");
        return;
    }
    _probes = World::Current().FindAll<ReflectionProbe>();
    // The routine skips its work while nothing is drawn, so the blend may be out of date when
    // drawing starts and is renewed here.
    Engine::Current().OnDrawingStarts().Add(this, [this] {
        if (IsActiveAndEnabled()) {
            BlendNearest();
        }
    });
    StartRoutine(KeepBlending());
}

Routine ProbeBlender::KeepBlending() {
    // Once fewer than two probes are left the routine ends for good, since there is nothing to
    // blend between.
    while (_probes.size() >= 2) {
        // Only the picture shows the reflections.
        if (Engine::Current().IsDrawn()) {
            BlendNearest();
        }
        // The lower bound of 1 prevents a division by zero. A blendPerSecond of 20 waits 0.05
        // seconds.
        co_await Seconds(1.0f / static_cast<float>(std::max(blendPerSecond, 1)));
        std::erase(_probes, nullptr);
    }
}

void ProbeBlender::BlendNearest() {
    // Repeated here because the drawing event can arrive between two rounds of the routine, when a
    // probe may have gone since the last clearing.
    std::erase(_probes, nullptr);
    if (_probes.size() < 2) {
        return;
    }
    // A stable sort keeps probes at equal distances in their order, so the chosen pair does not
    // flip from one blend to the next.
    std::ranges::stable_sort(_probes, {}, [this](const Handle<ReflectionProbe>& probe) {
        return Distance(probe->Object().Position(), Object().Position());
    });
    Blend(*_probes[0], *_probes[1]);
}

void ProbeBlender::Blend(const ReflectionProbe& nearest, const ReflectionProbe& second) const {
    const Vec3 between = second.Object().Position() - nearest.Object().Position();
    const float along = Dot(Object().Position() - nearest.Object().Position(), between);
    for (const AssetRef<Material>& material : AffectedMaterials) {
        material->SetTexture("_Cube1", nearest.BakedCubemap());
        material->SetTexture("_Cube2", second.BakedCubemap());
        // The share is how far the object lies along the line between the probes. With probes 10
        // metres apart and the object 3 metres along, it is 30 out of 100, or 0.3.
        material->SetFloat("_BlendCubemaps", InverseLerp(0.0f, SquaredLength(between), along));
    }
}

void EllipsePropertySetter::OnUpdate() {
    Image& image = *Object().Get<Image>();
    const float halfWidth = PublishSize(image) / 2.0f;
    // The two radii always add up to half the width, so one grows as the other shrinks. At a width
    // of 200 and a sine of 0.25 they are 25 and 75.
    const float xRadius = halfWidth * static_cast<float>(std::abs(std::sin(Time::Now() * speed)));
    image.material.SetFloat("_XRadius", xRadius);
    image.material.SetFloat("_YRadius", halfWidth - xRadius);
}

void RectPropertySetterBySlider::OnUpdate() {
    Image& image = *Object().Get<Image>();
    // The slider's value is a share of the width: 0.5 on a width of 200 gives a radius of 100. The
    // image and its material get the same number.
    image.radius = Object().GetInChildren<Slider>()->Value() * PublishSize(image);
    image.material.SetFloat("_Radius", image.radius);
}

void Rotator::OnUpdate() {
    // Scaling by the frame's time keeps the speed at a quarter turn a second at any frame rate.
    Object().Rotate(axis::Up * 90.0f * Time::Delta());
}

void ElectricLine::OnStart() {
    _line = Object().Add<LineRenderer>();
    _line->widthMultiplier = 0.1f;
    // The line needs at least its two ends, which OnUpdate writes through front and back.
    _line->points.resize(std::max(pointCount, 2));
    _line->SetMaterial(electricMat.Shared());
    Scatter();
}

void ElectricLine::OnUpdate() {
    _line->points.front() = startPoint->Position();
    _line->points.back() = endPoint->Position();
    // Only the fraction is kept, so the offset stays small however long the game runs.
    electricMat->SetTextureOffset(
        "_MainTex", {static_cast<float>(std::fmod(Time::Now() * scrollSpeed, 1.0)), 0.0f});
    _timer += Time::Delta();
    if (_timer > timerTimeout) {
        _timer = 0.0f;
        Scatter();
    }
}

void ElectricLine::Scatter() {
    std::vector<Vec3>& points = _line->points;
    const Vec3 step =
        (endPoint->Position() - startPoint->Position()) / static_cast<float>(points.size());
    Vec3 point = startPoint->Position();
    Random& random = Random::Cosmetic();
    // The ends are left to OnUpdate. With just two points the loop does nothing.
    for (std::size_t index = 1; index + 1 < points.size(); ++index) {
        // The jitter is added to the running point, so it carries over to the points after it and
        // the line wanders.
        point +=
            Vec3{random.Range(-randomValue, randomValue), random.Range(-randomValue, randomValue),
                 random.Range(-randomValue, randomValue)};
        points[index] = point;
        point += step;
    }
}

} // namespace korvath
