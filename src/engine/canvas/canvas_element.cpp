/*
 * Changes the paint that passes down a canvas's tree and hands it to the draw list. Opacity
 * multiplies, greyness keeps the larger value and clips intersect, so nothing lower down can undo
 * a fade or a mask above it.
 */
#include "engine/canvas/canvas_element.h"

#include "engine/canvas/rect_transform.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/render/draw_list_2d.h"

namespace korvath {

void CanvasPaint::Displace(Vec2 centre, float scale, Vec2 shift) {
    // Scaling alone would move the centre, so the difference is added back: 100 at scale 0.8 lands
    // on 80, plus 20.
    const Vec3 translation(centre * (1.0f - scale) + shift, 0.0f);
    worldToScreen *= Compose(translation, Euler(Vec3(0.0f)), Vec3(scale));
}

void CanvasPaint::ClipTo(const SceneObject& object, const Rect& area) {
    // A rotated area is clipped to the upright box round it.
    const Bounds box = Bounds{Vec3(area.Min(), 0.0f), Vec3(area.Max(), 0.0f)}.Transformed(
        worldToScreen * object.LocalToWorld());
    Vec2 min(box.min);
    Vec2 max(box.max);
    if (clip) {
        min = glm::max(min, clip->Min());
        // Holding max at min or above makes areas that miss each other an empty clip, not an
        // inverted one: 0 to 10 within 20 to 30 gives 20 to 20.
        max = glm::max(min, glm::min(max, clip->Max()));
    }
    clip = Rect::FromCorners(min, max);
}

void CanvasPaint::ApplyTo(DrawList2D& list, const SceneObject& object) const {
    list.SetTransform(worldToScreen * object.LocalToWorld());
    list.SetClip(clip);
    list.SetGrayscale(grayscale);
}

void CanvasGroup::Affect(CanvasPaint& paint) const {
    paint.tint.a *= Clamp01(alpha);
    paint.grayscale = std::max(paint.grayscale, grayscale);
}

void RectMask::Affect(CanvasPaint& paint) const {
    paint.ClipTo(Object(), RectTransform::RectOf(Object()));
}

void AppearEffect::OnEnable() {
    _enabledAt = Time::RealNow();
}

void AppearEffect::Affect(CanvasPaint& paint) const {
    // This is negative during the delay, when the clamp on the tint keeps the object invisible.
    const float elapsed = float(Time::RealNow() - _enabledAt) - delay;
    if (elapsed >= duration) {
        return;
    }
    const float progress = InverseLerp(0.0f, duration, elapsed);
    // The cube starts fast and settles gently: half-way through, 0.125 of the displacement is left
    // and the fade is complete.
    const float left = std::pow(1.0f - progress, 3.0f);
    paint.tint.a *= Clamp01(progress * 2.0f);
    paint.Displace(RectTransform::WorldRectOf(Object()).Center(), Lerp(1.0f, scale, left),
                   offset * Vec2(Object().WorldScale()) * left);
}

KORVATH_DESCRIBE(CanvasGroup) {
    type.Field("alpha", &Self::alpha)
        .Field("grayscale", &Self::grayscale)
        .Field("interactable", &Self::interactable)
        .Field("blocksPointer", &Self::blocksPointer);
}

KORVATH_DESCRIBE(RectMask) {}

KORVATH_DESCRIBE(AppearEffect) {
    type.Field("duration", &Self::duration)
        .Field("delay", &Self::delay)
        .Field("scale", &Self::scale)
        .Field("offset", &Self::offset);
}

} // namespace korvath
