#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/layout/layout_group.h"
#include "engine/canvas/text/font.h"
#include "engine/content/asset_ref.h"

namespace korvath {

struct TextLayout;

/// Rich text in its object's rectangle (see rich_text.h for the tags), sharp at any scale.
class TextLabel final : public Graphic, public ILayoutContent {
public:
    TextLabel();
    ~TextLabel() override;

    std::string text;
    AssetRef<Font> font; ///< Empty means the default font.
    TextRole role = TextRole::Text;
    float fontSize = 32.0f;
    bool bold = false;
    bool italic = false;
    Alignment align;
    bool wrap = false;
    /// Text too wide for the rectangle, or too tall when wrapped, is set smaller: down to half.
    bool shrinkToFit = true;
    float lineSpacing = 1.25f;  ///< Ems.
    float letterSpacing = 0.0f; ///< Ems.
    float outline = 0.0f;       ///< Canvas units; at most a ninth of the size.
    Color outlineColor = Color::Black();

    float PreferredSize(UiAxis axis) const override;
    /// Whether the text is too large for the rectangle even after shrinking.
    bool Overflows() const;
    /// The id of the link at a screen position.
    std::optional<std::string> LinkAt(Vec2 position) const;

private:
    struct Cache;

    void DrawShape(DrawList2D& list, const CanvasPaint& paint, const Rect& area) override;
    void DrawSilhouette(DrawList2D& list, const Rect& area, Color flat, float softness) override;
    void DrawGlyphs(DrawList2D& list, const Rect& area, Color tint,
                    std::optional<float> blur) const;

    /// The cache, emptied if the text or its style changed since it was last used.
    Cache& Parsed() const;
    TextLayout LayOut(float scale, float wrapWidth) const;
    const TextLayout& Fitted(Vec2 room) const;
    bool Fits(const TextLayout& layout, Vec2 room) const;
    Vec2 TopLeft(const TextLayout& layout, const Rect& area) const;

    mutable std::unique_ptr<Cache> _cache;
};

} // namespace korvath
