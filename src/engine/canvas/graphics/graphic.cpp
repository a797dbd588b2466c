/*
 * Draws a graphic in two steps on one list: the silhouette of an enabled UiShadow first, then the
 * shape itself over it.
 */
#include "engine/canvas/graphics/graphic.h"

#include "engine/reflection/describe.h"

namespace korvath {

void Graphic::Draw(DrawList2D& list, const CanvasPaint& paint, const Rect& area) {
    paint.ApplyTo(list, Object());
    if (const Handle<UiShadow> shadow = Object().Get<UiShadow>(); shadow && shadow->IsEnabled()) {
        const Rect shifted =
            Rect::FromCorners(area.Min() + shadow->offset, area.Max() + shadow->offset);
        // The shadow fades along with its graphic: 0.4 of its own, 0.5 of the graphic's and a tint
        // of 1 give 0.2.
        const float alpha = shadow->color.a * color.a * paint.tint.a;
        DrawSilhouette(list, shifted, shadow->color.WithAlpha(alpha), shadow->softness);
    }
    DrawShape(list, paint, area);
}

KORVATH_DESCRIBE(Graphic) {
    type.Field("color", &Self::color).Field("blocksPointer", &Self::blocksPointer);
}

KORVATH_DESCRIBE(UiShadow) {
    type.Field("color", &Self::color)
        .Field("offset", &Self::offset)
        .Field("softness", &Self::softness);
}

} // namespace korvath
