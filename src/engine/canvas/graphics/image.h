#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/graphics/image_material.h"
#include "engine/canvas/layout/placement.h"
#include "engine/canvas/sprite.h"

namespace korvath {

class Texture;

/// The side that a partly filled image starts from, or the way it turns from the top.
enum class FillMethod { Left, Right, Bottom, Top, Clockwise, Anticlockwise };

/// A picture, an icon or, with no sprite, a plain box. All stay sharp at any scale, except that a
/// picture has only its own pixels.
class Image final : public Graphic {
public:
    Sprite sprite;
    /// Show nothing instead of a box while there is no sprite.
    bool needsSprite = false;
    /// A picture keeps its shape inside the rectangle. An icon always does.
    bool preserveAspect = false;
    /// Borders of a picture that do not stretch, in its pixels.
    Insets slice;

    float radius = 0.0f; ///< Of the corners. Half the shorter side or more gives a pill or a disc.
    float border = 0.0f; ///< Inside a box or picture; round an icon.
    Color borderColor;
    float softness = 0.0f; ///< Blurs the edge by this many canvas units.

    /// The colour at the bottom, or at the right with `horizontalGradient`.
    std::optional<Color> gradient;
    bool horizontalGradient = false;
    /// Darkens the bottom by this share, whatever the colour is.
    float shade = 0.0f;

    float fillAmount = 1.0f; ///< Clamped to 0..1 when drawn.
    FillMethod fillMethod = FillMethod::Left;
    /// A turning fill draws a ring this thick instead of a disc.
    float ring = 0.0f;

    ImageMaterial material;

    /// The picture's size in pixels; an icon counts as 96 by 96. Zero with no sprite.
    Vec2 NativeSize();
    void SetNativeSize();

private:
    using CornerColors = std::array<Color, 4>;
    struct OvalShape {
        Rect area;
        float radius;
    };

    void DrawShape(DrawList2D& list, const CanvasPaint& paint, const Rect& area) override;
    void DrawSilhouette(DrawList2D& list, const Rect& area, Color flat, float blur) override;
    /// A hidden window's pictures need not stay on the graphics device.
    void OnDisable() override;

    /// Where the material asks for an oval, that oval.
    std::optional<OvalShape> Oval(const Rect& area) const;
    bool IsBlank() const { return fillAmount <= 0.0f || (needsSprite && !sprite); }
    const Texture* Picture();
    Rect Fitted(const Rect& area);
    CornerColors Colors(Color tint) const;
    void DrawWhole(DrawList2D& list, const Rect& area, const CornerColors& colors, Color edge,
                   float blur);
    void DrawIcon(DrawList2D& list, const Rect& area, const CornerColors& colors, Color edge,
                  float blur) const;

    std::shared_ptr<Texture> _picture;
    Sprite _pictureOf;
};

/// Shows a texture made at run time, such as a video's or a camera's. With none it shows nothing.
class RawImage final : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    float radius = 0.0f;

private:
    void DrawShape(DrawList2D& list, const CanvasPaint& paint, const Rect& area) override;
    void DrawSilhouette(DrawList2D& list, const Rect& area, Color flat, float blur) override;
};

/// A line through points given from the object's pivot.
class UiLine final : public Graphic {
public:
    std::vector<Vec2> points;
    float width = 4.0f;

private:
    void DrawShape(DrawList2D& list, const CanvasPaint& paint, const Rect& area) override;
    void DrawSilhouette(DrawList2D& list, const Rect& area, Color flat, float blur) override;
};

} // namespace korvath
