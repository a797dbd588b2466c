/*
 * Lays out, measures, hit-tests and draws a label's text from one cache. Parsed compares the
 * cache's key with the label's present state and starts afresh on a difference; PreferredSize and
 * Fitted then fill in the layouts they need. LayOut and LinkAt read _cache directly, so Parsed
 * must have run before them. Drawing, link lookup and Overflows share the layout that Fitted keeps
 * for the current room.
 */
#include "engine/canvas/text/text_label.h"

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text_layout.h"
#include "engine/core/engine.h"
#include "engine/reflection/describe.h"
#include "engine/render/draw_list_2d.h"

namespace korvath {
namespace {

constexpr float SmallestScale = 0.5f;
constexpr float ShrinkStep = 0.95f;
// How far a point moves to the right for each unit of height above the baseline.
constexpr float ItalicSlant = 0.18f;
// In ems.
constexpr float StrikeHeight = 0.3f;
// Negative because y is up and the line lies below the baseline.
constexpr float UnderlineHeight = -0.16f;
constexpr float RuleThickness = 0.075f;

void AddRule(DrawList2D& list, const PlacedGlyph& placed, Vec2 origin, float height, Color color) {
    const Vec2 start = origin + placed.pen + Vec2(0.0f, height * placed.size);
    list.AddQuad(
        MakeQuad({start.x, start.y, placed.cell.width, RuleThickness * placed.size}, color));
}

} // namespace

// The first four members are the key, the rest are results that hold only for it. The sizes start
// at -1, which no real width or room equals, so the first question always leads to a layout.
struct TextLabel::Cache {
    std::string source;
    const Font* font = nullptr;
    TextLayoutSettings settings;
    std::array<bool, 4> switches{};

    RichText parsed;
    std::optional<Vec2> naturalSize;
    Vec2 wrappedSize{-1.0f}; ///< The width that was last asked about, and the height it gave.
    Vec2 room{-1.0f};
    TextLayout fitted;
};

// Defined here, where Cache is complete, since the label owns one through a pointer.
TextLabel::TextLabel() = default;
TextLabel::~TextLabel() = default;

void TextLabel::SetText(std::string text) {
    if (text != _text) {
        _text = std::move(text);
        Resized();
    }
}

void TextLabel::SetFont(AssetRef<Font> font) {
    _font = std::move(font);
    Resized();
}

void TextLabel::SetRole(TextRole role) {
    Change(_role, role);
}

void TextLabel::SetFontSize(float size) {
    Change(_fontSize, size);
}

void TextLabel::SetBold(bool bold) {
    Change(_bold, bold);
}

void TextLabel::SetItalic(bool italic) {
    Change(_italic, italic);
}

void TextLabel::SetWrap(bool wrap) {
    Change(_wrap, wrap);
}

void TextLabel::SetLineSpacing(float spacing) {
    Change(_lineSpacing, spacing);
}

void TextLabel::SetLetterSpacing(float spacing) {
    Change(_letterSpacing, spacing);
}

void TextLabel::OnEnable() {
    Graphic::OnEnable();
    Resized();
}

void TextLabel::OnDisable() {
    Graphic::OnDisable();
    Resized();
}

void TextLabel::Resized() {
    MarkLayouts(Object(), LayoutReach::Around);
}

// Comparing values instead of setting a flag also catches fields such as align and shrinkToFit,
// which can change without a setter. The font is compared by address. Colour and outline are not
// part of the key, as they are applied only when drawing.
TextLabel::Cache& TextLabel::Parsed() const {
    static const Font defaultFont;
    const Font* chosen = _font ? &*_font : &defaultFont;
    const TextLayoutSettings settings{_role,          _fontSize, _lineSpacing,
                                      _letterSpacing, 0,         align.point.x};
    const std::array switches{_bold, _italic, _wrap, shrinkToFit};
    if (!_cache || _cache->source != _text || _cache->font != chosen ||
        _cache->settings != settings || _cache->switches != switches) {
        _cache = std::make_unique<Cache>();
        _cache->source = _text;
        _cache->font = chosen;
        _cache->settings = settings;
        _cache->switches = switches;
        CharacterStyle base;
        base.bold = _bold;
        base.italic = _italic;
        _cache->parsed = ParseRichText(_text, _fontSize, base);
    }
    return *_cache;
}

TextLayout TextLabel::LayOut(float scale, float wrapWidth) const {
    // A copy, because the cached settings are the key and have to keep the unscaled size.
    TextLayoutSettings settings = _cache->settings;
    settings.size *= scale;
    settings.wrapWidth = wrapWidth;
    return LayOutText(_cache->parsed, *_cache->font, settings, Engine::Get<GlyphLibrary>());
}

float TextLabel::PreferredSize(UiAxis axis) const {
    Cache& cache = Parsed();
    // The height of wrapped text follows from the width the rectangle has now, so the width must
    // be settled before this is asked.
    if (axis == VerticalAxis && _wrap) {
        const float width = RectTransform::RectOf(Object()).width;
        if (cache.wrappedSize.x != width) {
            cache.wrappedSize = {width, LayOut(1.0f, width).size.y};
        }
        return cache.wrappedSize.y;
    }
    if (!cache.naturalSize) {
        // Laid out without wrapping, so even a wrapping label gives the width of its unbroken
        // lines.
        cache.naturalSize = LayOut(1.0f, 0.0f).size;
    }
    return (*cache.naturalSize)[axis];
}

bool TextLabel::Fits(const TextLayout& layout, Vec2 room) const {
    const Vec2 excess = layout.size - room;
    // A room without width counts as fitting, since no scale would help. Less than half a unit of
    // excess is forgiven, and the height matters only when the text wraps.
    return room.x <= 0.0f || (excess.x < 0.5f && (!_wrap || excess.y < 0.5f));
}

const TextLayout& TextLabel::Fitted(Vec2 room) const {
    Cache& cache = Parsed();
    // A tiny change of the room keeps the layout, which saves up to 14 attempts when shrinking.
    if (Distance(cache.room, room) > 0.01f) {
        cache.room = room;
        float scale = 1.0f;
        // The first attempt is at full size. Each later one is 0.95 times the last, and the
        // smallest tried is about 0.51, as the next step would fall below 0.5. That last layout is
        // kept even if it does not fit.
        do {
            cache.fitted = LayOut(scale, _wrap ? room.x : 0.0f);
            scale *= ShrinkStep;
        } while (shrinkToFit && scale >= SmallestScale && !Fits(cache.fitted, room));
    }
    return cache.fitted;
}

bool TextLabel::Overflows() const {
    const Vec2 room = RectTransform::RectOf(Object()).Size();
    return !Fits(Fitted(room), room);
}

Vec2 TextLabel::TopLeft(const TextLayout& layout, const Rect& area) const {
    // The free space is shared out by the alignment: text 60 wide, centred in an area 100 wide
    // that starts at -50, begins at -30. The layout's height is added because y is up and the
    // glyphs are placed from the top.
    return area.Min() + (area.Size() - layout.size) * align.point + Vec2(0.0f, layout.size.y);
}

std::optional<std::string> TextLabel::LinkAt(Vec2 position) const {
    const Rect area = RectTransform::RectOf(Object());
    const TextLayout& layout = Fitted(area.Size());
    const Vec2 local(Object().InverseTransformPoint(Vec3(position, 0.0f)));
    for (const PlacedGlyph& placed : layout.glyphs) {
        // Cells are measured from the layout's top left corner, so the point is moved there first.
        if (placed.style.link >= 0 && placed.cell.Contains(local - TopLeft(layout, area))) {
            return _cache->parsed.links[placed.style.link];
        }
    }
    return std::nullopt;
}

void TextLabel::DrawShape(DrawList2D& list, const CanvasPaint& paint, const Rect& area) {
    if (outline > 0.0f) {
        // All outlines go first, so that none covers a neighbouring letter.
        const float alpha = color.a * color.a;
        // The label's alpha goes in squared, so at 0.5 the outline has 0.25 and fades sooner than
        // the letters. It has to be part of this colour, since DrawGlyphs uses the tint alone when
        // given a blur.
        DrawGlyphs(list, area, outlineColor * paint.tint * Color::White().WithAlpha(alpha), 0.0f);
    }
    // No blur means the letters in their own colours; a blur, even of 0, means one flat colour
    // widened by the outline.
    DrawGlyphs(list, area, paint.tint, std::nullopt);
}

void TextLabel::DrawSilhouette(DrawList2D& list, const Rect& area, Color flat, float softness) {
    DrawGlyphs(list, area, flat, softness);
}

void TextLabel::DrawGlyphs(DrawList2D& list, const Rect& area, Color tint,
                           std::optional<float> blur) const {
    GlyphLibrary& library = Engine::Get<GlyphLibrary>();
    const TextLayout& layout = Fitted(area.Size());
    const Vec2 origin = TopLeft(layout, area);
    for (const PlacedGlyph& placed : layout.glyphs) {
        const Color tagged = placed.style.color.value_or(color.WithAlpha(1.0f));
        // The alphas of tag and label multiply: 0.5 and 0.5 give 0.25. An untagged character
        // starts from alpha 1, so the label's alpha counts once.
        const Color ink = blur ? tint : tagged.WithAlpha(tagged.a * color.a) * tint;
        const GlyphPicture& picture = library.Picture(placed.glyph);
        // A space has no page and draws no glyph, yet the rules below still run across it.
        if (picture.page && placed.size > 0.0f) {
            Quad2D quad = MakeQuad(picture.area, ink, picture.uv);
            for (Vertex2D& vertex : quad) {
                // Slanted while still in ems from the pen, so the baseline stays put and parts
                // below it lean to the left.
                vertex.position.x += placed.style.italic ? vertex.position.y * ItalicSlant : 0.0f;
                vertex.position = origin + placed.pen + vertex.position * placed.size;
            }
            list.AddGlyph(quad, *picture.page,
                          blur ? GlyphLibrary::StyleFor(placed.size, outline, ink, *blur)
                               : GlyphStyle{});
        }
        // Each glyph draws its own piece of the line, as wide as its cell and in its own ink.
        if (placed.style.strike) {
            AddRule(list, placed, origin, StrikeHeight, ink);
        }
        if (placed.style.underline) {
            AddRule(list, placed, origin, UnderlineHeight, ink);
        }
    }
}

KORVATH_ENUM(TextRole, Text, Heading);

KORVATH_DESCRIBE(Font) {
    type.Field("text", &Self::text).Field("bold", &Self::bold).Field("heading", &Self::heading);
}

// What the text needs room for goes through the setters, so that the layouts hear of a change.
KORVATH_DESCRIBE(TextLabel) {
    // The plain fields need no setter to stay current: the cache compares align and shrinkToFit,
    // and the outline is read at each drawing.
    type.Property("text", &Self::Text, &Self::SetText)
        .Property("font", &Self::GetFont, &Self::SetFont)
        .Property("role", &Self::Role, &Self::SetRole)
        .Property("fontSize", &Self::FontSize, &Self::SetFontSize)
        .Property("bold", &Self::IsBold, &Self::SetBold)
        .Property("italic", &Self::IsItalic, &Self::SetItalic)
        .Field("align", &Self::align)
        .Property("wrap", &Self::Wraps, &Self::SetWrap)
        .Field("shrinkToFit", &Self::shrinkToFit)
        .Property("lineSpacing", &Self::LineSpacing, &Self::SetLineSpacing)
        .Property("letterSpacing", &Self::LetterSpacing, &Self::SetLetterSpacing)
        .Field("outline", &Self::outline)
        .Field("outlineColor", &Self::outlineColor);
}

} // namespace korvath
