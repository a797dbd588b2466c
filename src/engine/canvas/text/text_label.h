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

    Alignment align;
    /// Text too wide for the rectangle, or too tall when wrapped, is set smaller: down to half.
    bool shrinkToFit = true;
    float outline = 0.0f; ///< Canvas units; at most a ninth of the size.
    Color outlineColor = Color::Black();

    // What the text needs room for. A change is laid out in the same frame.

    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    /// Empty means the default font.
    const AssetRef<Font>& GetFont() const { return _font; }
    void SetFont(AssetRef<Font> font);
    TextRole Role() const { return _role; }
    void SetRole(TextRole role);
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    bool IsBold() const { return _bold; }
    void SetBold(bool bold);
    bool IsItalic() const { return _italic; }
    void SetItalic(bool italic);
    bool Wraps() const { return _wrap; }
    void SetWrap(bool wrap);
    /// Ems.
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);
    /// Ems.
    float LetterSpacing() const { return _letterSpacing; }
    void SetLetterSpacing(float spacing);

    float PreferredSize(UiAxis axis) const override;
    /// Whether the text is too large for the rectangle even after shrinking.
    bool Overflows() const;
    /// The id of the link at a screen position.
    std::optional<std::string> LinkAt(Vec2 position) const;

private:
    struct Cache;

    void OnEnable() override;
    void OnDisable() override;
    /// Tells the layouts that measure this text.
    /// For the setters: stores an input, and when that changed it, the label is resized.
    template <class T>
    void Change(T& field, const T& value) {
        if (AssignLayoutInput(field, value)) {
            Resized();
        }
    }
    void Resized();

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

    std::string _text;
    AssetRef<Font> _font;
    TextRole _role = TextRole::Text;
    float _fontSize = 32.0f;
    bool _bold = false;
    bool _italic = false;
    bool _wrap = false;
    float _lineSpacing = 1.25f;
    float _letterSpacing = 0.0f;
    mutable std::unique_ptr<Cache> _cache;
};

} // namespace korvath
