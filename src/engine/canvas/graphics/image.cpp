/*
 * Turns images, run-time textures and lines into boxes, quads, glyphs and strokes on a draw list.
 * For an image, DrawShape settles the rectangle and the corner colours, then the material and the
 * fill choose between an oval, a sector, a two-tone silhouette and the ordinary drawing; the first
 * three return early. DrawWhole picks the primitive, for shadows as well as for shapes. The
 * texture is looked up on first use, kept while the sprite stays the same and dropped when the
 * component is disabled.
 */
#include "engine/canvas/graphics/image.h"

#include "engine/canvas/graphics/shapes.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/glyph_library.h"
#include "engine/core/engine.h"
#include "engine/reflection/describe.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/texture.h"

namespace korvath {
namespace {

constexpr float IconNativeSize = 96.0f;
constexpr float GlintPeriod = 2.4f;
constexpr float GlintDuration = 0.8f;
constexpr Color UnrevealedTint{0.05f, 0.07f, 0.14f};
constexpr Color FilledTint{0.45f, 0.78f, 1.0f};

// The origin moves before the size shrinks, since the shift is a share of the full size. 200 wide
// from x = 0, filled 0.25 from the right, gives x = 150 and a width of 50. Methods other than
// Left, Right and Top keep the lower edge, so an icon with a turning method fills from the bottom.
Rect FilledPart(Rect area, FillMethod method, float amount) {
    const float missing = 1.0f - Clamp01(amount);
    if (method == FillMethod::Left || method == FillMethod::Right) {
        area.x += method == FillMethod::Right ? area.width * missing : 0.0f;
        area.width *= 1.0f - missing;
    } else {
        area.y += method == FillMethod::Top ? area.height * missing : 0.0f;
        area.height *= 1.0f - missing;
    }
    return area;
}

/// The size of a screen pixel in the object's units.
float PixelSize(const SceneObject& object, const CanvasPaint& paint) {
    const Mat4 toScreen = paint.worldToScreen * object.LocalToWorld();
    // The first column's length is the number of pixels along one unit of x, so a scale of 2 gives
    // 0.5. The floor keeps an object scaled to nothing from dividing by zero.
    return 1.0f / std::max(Length(Vec2(toScreen[0])), 0.01f);
}

std::array<Color, 4> Flat(Color color) {
    return {color, color, color, color};
}

} // namespace

Vec2 Image::NativeSize() {
    if (const Texture* picture = Picture()) {
        return Vec2(picture->Width(), picture->Height());
    }
    return Vec2(sprite ? IconNativeSize : 0.0f);
}

void Image::SetNativeSize() {
    if (sprite) {
        const Handle<RectTransform> rect = Object().GetOrAdd<RectTransform>();
        rect->SetSize(HorizontalAxis, NativeSize().x);
        rect->SetSize(VerticalAxis, NativeSize().y);
    }
}

const Texture* Image::Picture() {
    if (sprite != _pictureOf) {
        const bool isPicture = sprite && !sprite.IsIcon();
        // A null result is remembered too, so a sprite without a texture is not looked up again on
        // each call.
        _picture = isPicture ? Engine::Get<TextureLibrary>().Get(sprite.Id()) : nullptr;
        _pictureOf = sprite;
    }
    return _picture.get();
}

void Image::OnDisable() {
    _picture.reset();
    // Without this, the next Picture() would find the sprite unchanged and return the emptied
    // pointer instead of loading again.
    _pictureOf = {};
}

Rect Image::Fitted(const Rect& area) {
    if (!sprite || !(preserveAspect || sprite.IsIcon())) {
        return area;
    }
    const Vec2 native = NativeSize();
    // The smaller ratio makes the whole picture fit: a 96 by 96 icon in a 200 by 100 area becomes
    // 100 by 100 about the same centre.
    const Vec2 half = native * std::min(area.width / native.x, area.height / native.y) / 2.0f;
    return Rect::FromCorners(area.Center() - half, area.Center() + half);
}

// Corners run bottom left, top left, top right, bottom right, so `shade` falls on the first and
// last. Index 1, which the drawing with a single colour uses, therefore has neither the gradient's
// end nor the shade in it.
Image::CornerColors Image::Colors(Color tint) const {
    const Color end = gradient.value_or(color);
    CornerColors colors = horizontalGradient ? CornerColors{color, color, end, end}
                                             : CornerColors{end, color, color, end};
    const Color left = material.GetColor(ImageMaterial::Color1).value_or(Color::White()) * tint;
    const Color right = material.GetColor(ImageMaterial::Color2).value_or(Color::White()) * tint;
    const Color dark{1.0f - shade, 1.0f - shade, 1.0f - shade};
    return {colors[0] * left * dark, colors[1] * left, colors[2] * right, colors[3] * right * dark};
}

std::optional<Image::OvalShape> Image::Oval(const Rect& area) const {
    const auto xRadius = material.GetFloat(ImageMaterial::XRadius);
    const auto yRadius = material.GetFloat(ImageMaterial::YRadius);
    if (!xRadius || !yRadius) {
        return std::nullopt;
    }
    // Only the middle of `area` counts from here on. Half-axes of 60 and 40 give a box of 120 by
    // 80 with a radius of 40.
    const Vec2 half{std::max(*xRadius, 0.0f), std::max(*yRadius, 0.0f)};
    // Rounded by the shorter half-axis, a box reads as an oval, the more so as its edge is soft.
    return OvalShape{Rect::FromCorners(area.Center() - half, area.Center() + half),
                     std::min(half.x, half.y)};
}

void Image::DrawShape(DrawList2D& list, const CanvasPaint& paint, const Rect& area) {
    if (IsBlank() || area.width <= 0.0f || area.height <= 0.0f) {
        return;
    }
    CanvasPaint own = paint;
    // The stronger of the two wins, so a material cannot bring colour back into an interface that
    // is already greyed. The paint is applied again because Graphic::Draw did so before this value
    // was known.
    own.grayscale =
        std::max(own.grayscale, material.GetFloat(ImageMaterial::Grayscale).value_or(0));
    own.ApplyTo(list, Object());
    Rect shown = Fitted(area);
    const CornerColors colors = Colors(paint.tint);
    if (const auto oval = Oval(shown)) {
        list.SetClip(own.clip);
        list.AddBox(oval->area, {colors, oval->radius, 0.0f, Color::Clear(), softness, Picture()});
        return;
    }

    const bool turns =
        fillMethod == FillMethod::Clockwise || fillMethod == FillMethod::Anticlockwise;
    if (turns && !sprite.IsIcon()) {
        const float sweep =
            Clamp01(fillAmount) * (fillMethod == FillMethod::Clockwise ? 1.0f : -1.0f);
        // The sign of the sweep carries the direction: a quarter filled anticlockwise is -0.25.
        // Border, progress and glint play no part in a turning fill.
        AddSector(list, shown, ring, sweep, PixelSize(Object(), paint), colors[1], Picture());
        return;
    }
    // A sprite is clipped, because a smaller rectangle would squeeze the picture instead of
    // cutting it. A plain box really shrinks, so its rounded corners and border stay whole at the
    // filled end. Clipping to the fitted rectangle makes half a fill half of the picture, not of
    // the space around it.
    if (fillAmount < 1.0f && sprite) {
        own.ClipTo(Object(), FilledPart(shown, fillMethod, fillAmount));
    } else {
        shown = FilledPart(shown, fillMethod, fillAmount);
    }
    if (const auto progress = material.GetFloat(ImageMaterial::Progress);
        progress && *progress < 1) {
        // Until it is whole it is a shape alone, with nothing of the picture's own colours: dark,
        // and light from the bottom as far as it has come.
        list.SetFlat(true);
        DrawWhole(list, shown, Colors(paint.tint * UnrevealedTint), Color::Clear(), softness);
        // The light pass goes over the dark one: at a progress of 0.3, a picture 100 high is light
        // in its lowest 30 units.
        own.ClipTo(Object(), FilledPart(shown, FillMethod::Bottom, *progress));
        list.SetClip(own.clip);
        DrawWhole(list, shown, Colors(paint.tint * FilledTint), Color::Clear(), softness);
        // CanvasSystem::Draw resets the transform, clip and grayscale when it ends, but not this,
        // so it has to be switched back here.
        list.SetFlat(false);
        return;
    }
    list.SetClip(own.clip);
    DrawWhole(list, shown, colors, borderColor * paint.tint, softness);

    // The default is the very moment a glint ends, so an image without a shine time shows none:
    // 0.8 / 0.8 is not below 1. A time of 2.8 wraps to 0.4, which is halfway across.
    const float shineTime = material.GetFloat(ImageMaterial::ShineTime).value_or(GlintDuration);
    const float glint = Repeat(shineTime, GlintPeriod) / GlintDuration;
    if (glint < 1.0f && !sprite.IsIcon()) {
        AddGlint(list, shown, glint, colors[1].a * (sprite ? 0.9f : 0.3f), Picture());
    }
}

void Image::DrawSilhouette(DrawList2D& list, const Rect& area, Color flat, float blur) {
    if (!IsBlank()) {
        // The flat colour is passed as the edge as well, so a border does not stand out in the
        // shadow.
        DrawWhole(list, Fitted(area), Flat(flat), flat, blur);
    }
}

// The order of the cases decides what counts: a sliced picture takes one colour and ignores
// radius, border and blur. The plain quad is left for rectangles that need none of these.
void Image::DrawWhole(DrawList2D& list, const Rect& area, const CornerColors& colors, Color edge,
                      float blur) {
    const Texture* picture = Picture();
    if (sprite.IsIcon()) {
        DrawIcon(list, area, colors, edge, blur);
    } else if (picture && slice.Total() != Vec2(0.0f)) {
        AddSliced(list, area, slice, colors[1], *picture);
    } else if (radius > 0.0f || border > 0.0f || (blur > 0.0f && !picture)) {
        list.AddBox(area, {colors, radius, border, edge, blur, picture});
    } else {
        Quad2D quad = MakeQuad(area, Color::White());
        // This relies on MakeQuad giving its corners in the same order as CornerColors.
        for (std::size_t i = 0; i < quad.size(); ++i) {
            quad[i].color = colors[i];
        }
        list.AddQuad(quad, picture);
    }
}

void Image::DrawIcon(DrawList2D& list, const Rect& area, const CornerColors& colors, Color edge,
                     float blur) const {
    GlyphLibrary& library = Engine::Get<GlyphLibrary>();
    const GlyphPicture& glyph = library.Picture(library.Icon(sprite.IconName()));
    const float em = area.height;
    if (!glyph.page || em <= 0.0f) {
        return;
    }
    // Glyph areas are in ems from the pen, so this puts the icon's middle on the area's. With the
    // centre at x = 50 and an em of 40, the pen is at x = 30.
    const Vec2 pen = area.Center() - Vec2(0.5f, GlyphLibrary::IconCentre) * em;
    Quad2D quad =
        MakeQuad(Rect::FromCorners(pen + glyph.area.Min() * em, pen + glyph.area.Max() * em),
                 Color::White(), glyph.uv);
    for (std::size_t i = 0; i < quad.size(); ++i) {
        quad[i].color = colors[i];
    }
    list.AddGlyph(quad, *glyph.page, GlyphLibrary::StyleFor(em, border, edge, blur));
}

void RawImage::DrawShape(DrawList2D& list, const CanvasPaint& paint, const Rect& area) {
    DrawSilhouette(list, area, color * paint.tint, 0.0f);
}

void RawImage::DrawSilhouette(DrawList2D& list, const Rect& area, Color flat, float blur) {
    if (texture) {
        list.AddBox(area, {Flat(flat), radius, 0.0f, Color::Clear(), blur, texture.get(), uv});
    }
}

void UiLine::DrawShape(DrawList2D& list, const CanvasPaint& paint, const Rect& /*area*/) {
    AddStroke(list, points, width, PixelSize(Object(), paint), color * paint.tint);
}

void UiLine::DrawSilhouette(DrawList2D& list, const Rect& area, Color flat, float blur) {
    std::vector<Vec2> shifted = points;
    for (Vec2& point : shifted) {
        // Only the moved rectangle arrives here, so the shadow's offset is recovered by comparing
        // it with the object's own. The points are shifted in a copy, as the line itself is drawn
        // from them next.
        point += area.Min() - RectTransform::RectOf(Object()).Min();
    }
    // Blur widens the stroke on both sides: a width of 4 with a blur of 3 is drawn 10 wide, with 6
    // where DrawShape passes the size of a pixel.
    AddStroke(list, shifted, width + 2.0f * blur, 2.0f * blur, flat);
}

KORVATH_ENUM(FillMethod, Left, Right, Bottom, Top, Clockwise, Anticlockwise);

KORVATH_DESCRIBE(Image) {
    type.Field("sprite", &Self::sprite)
        .Field("needsSprite", &Self::needsSprite)
        .Field("preserveAspect", &Self::preserveAspect)
        .Field("slice", &Self::slice)
        .Field("radius", &Self::radius)
        .Field("border", &Self::border)
        .Field("borderColor", &Self::borderColor)
        .Field("softness", &Self::softness)
        .Field("gradient", &Self::gradient)
        .Field("horizontalGradient", &Self::horizontalGradient)
        .Field("shade", &Self::shade)
        .Field("fillAmount", &Self::fillAmount)
        .Field("fillMethod", &Self::fillMethod)
        .Field("ring", &Self::ring)
        .Field("material", &Self::material);
}

KORVATH_DESCRIBE(RawImage) {
    type.Field("uv", &Self::uv)
        .Field("radius", &Self::radius)
        .Setter("texture", [](Self& self, const std::string& id) {
            self.texture = Engine::Get<TextureLibrary>().Get(id);
        });
}

KORVATH_DESCRIBE(UiLine) {
    type.Field("points", &Self::points).Field("width", &Self::width);
}

} // namespace korvath
