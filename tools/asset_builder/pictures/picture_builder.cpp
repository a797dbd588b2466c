/*
 * Reads colours, symbols and pictures from a source file in order and writes each picture as a
 * PNG. A picture's lines are drawn one after another: each gets a brush derived from the one it
 * inherits, a list of placements, and either an outline or a symbol, whose lines are drawn the
 * same way. Matrices carry points from units to pixels, while brush lengths are converted to
 * pixels as they are read. Names must be defined before the picture that needs them.
 */
#include "picture_builder.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "../driver/builder.h"
#include "../source_lines/source_line.h"
#include "painting.h"

namespace korvath::asset_builder::pictures {
namespace {

using glm::mat3;
using glm::vec2;
using glm::vec4;

// Ends symbols that use themselves, which are noticed only while drawing.
constexpr int DeepestUse = 16;
constexpr float LongestSide = 4096.0f;

// glm takes a matrix column by column, so the offset forms the third column.
mat3 Translation(vec2 offset) {
    return {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, offset.x, offset.y, 1.0f};
}

// Applied from right to left: pivot to the origin, change, and back. A half turn about (10,0)
// takes (12,0) to (2,0), (-2,0) and then (8,0).
mat3 About(vec2 pivot, const glm::mat2& change) {
    return Translation(pivot) * mat3(change) * Translation(-pivot);
}

// Positive angles turn clockwise on the picture, because y grows downwards.
glm::mat2 Rotation(float degrees) {
    const float sine = std::sin(glm::radians(degrees));
    const float cosine = std::cos(glm::radians(degrees));
    return {cosine, sine, -sine, cosine};
}

/// One number stands for both axes.
vec2 ReadPair(const SourceLine& line, const std::string& name, vec2 fallback) {
    const std::vector<float> numbers = line.Numbers(name);
    return numbers.empty() ? fallback : vec2(numbers.front(), numbers.back());
}

// Numbers out of range are moved into it and not refused: 1 becomes 2, and 5.6 becomes 6.
int ReadCorners(const SourceLine& line, std::size_t index) {
    return static_cast<int>(std::lround(glm::clamp(line.Number(index), 2.0f, 360.0f)));
}

Outline ReadOutline(const SourceLine& line) {
    const std::string& kind = line.Keyword();
    const auto point = [&](std::size_t index) {
        return vec2(line.Number(index), line.Number(index + 1));
    };
    if (kind == "rect") {
        return RoundedRectangle(point(0), point(2), line.Option("round", 0.0f));
    }
    if (kind == "circle") {
        return Ellipse(point(0), vec2(line.Number(2)));
    }
    if (kind == "ellipse") {
        return Ellipse(point(0), point(2));
    }
    if (kind == "arc") {
        return Arc(point(0), line.Number(2), line.Number(3), line.Number(4));
    }
    if (kind == "star") {
        return Star(point(0), line.Number(2), line.Number(3), ReadCorners(line, 4));
    }
    if (kind == "ngon") {
        return RegularPolygon(point(0), line.Number(2), ReadCorners(line, 3));
    }
    if (kind != "path" && kind != "line" && kind != "polygon") {
        line.Fail(fmt::format("there is no shape '{}'", kind));
    }
    try {
        // The path parser joins further points after M with lines, so "polygon 0 0 10 0 10 10"
        // becomes "M0 0 10 0 10 10Z". "line" stays open.
        return ParsePath(fmt::format("{}{}{}", kind == "path" ? "" : "M",
                                     fmt::join(line.Words(), " "), kind == "polygon" ? "Z" : ""));
    } catch (const std::invalid_argument& error) {
        // The parser knows nothing of source lines, so its error is reported again through the
        // line.
        line.Fail(error.what());
    }
}

/// Where each copy of a shape goes: one place, unless it is mirrored, spun or laid in a grid.
std::vector<mat3> ReadPlacements(const SourceLine& line, vec2 middle) {
    const vec2 pivot = ReadPair(line, "pivot", middle);
    const vec2 scale = ReadPair(line, "scale", vec2(1.0f));
    // Scales first, then rotates, both about the pivot, and moves last.
    std::vector<mat3> placements{Translation(ReadPair(line, "move", vec2(0.0f))) *
                                 About(pivot, Rotation(line.Option("rotate", 0.0f)) *
                                                  glm::mat2(scale.x, 0.0f, 0.0f, scale.y))};
    // The index runs on into the copies just added, so the step builds up: three columns 10 apart
    // give 0, 10 and then 20 from the second. `copies` must be at least 1, which adds nothing.
    const auto multiply = [&](int copies, const mat3& step) {
        const std::size_t originals = placements.size();
        for (std::size_t index = 0; index < originals * (copies - 1); ++index) {
            placements.push_back(step * placements[index]);
        }
    };
    const std::string mirror = line.Option("mirror").value_or("");
    // Takes "x", "y" or "xy"; the last gives four placements. Mirroring follows `move` and keeps
    // the pivot, so a shape moved 10 to the right has its twin moved 10 to the left.
    multiply(mirror.starts_with('x') ? 2 : 1, About(pivot, {-1.0f, 0.0f, 0.0f, 1.0f}));
    multiply(mirror.ends_with('y') ? 2 : 1, About(pivot, {1.0f, 0.0f, 0.0f, -1.0f}));
    const int spokes = line.Count("spin", 360);
    // Each stage multiplies what came before: a mirrored shape with 6 spokes, 60 degrees apart,
    // and 3 columns is placed 36 times.
    multiply(spokes, About(pivot, Rotation(360.0f / static_cast<float>(spokes))));
    const vec2 step = ReadPair(line, "step", vec2(0.0f));
    multiply(line.Count("columns", 256), Translation({step.x, 0.0f}));
    multiply(line.Count("rows", 256), Translation({0.0f, step.y}));
    return placements;
}

/// Paints the pictures of one source file, remembering its colours and symbols as they come.
class Painter {
public:
    void Run(BuildJob& job) {
        for (const SourceLine& block : ReadSourceLines(job)) {
            if (block.Keyword() == "color") {
                _colors[block.Word(0)] = ReadColor(block.Word(1), block);
            } else if (block.Keyword() == "symbol") {
                // Kept as lines and not as outlines, since every use may bring another brush and
                // scale. A later symbol of the same name replaces it.
                _symbols[block.Word(0)] = block.body;
            } else if (block.Keyword() == "picture") {
                job.Write(fmt::format("textures/{}.png", block.Word(0)), EncodePng(Paint(block)));
            } else {
                block.Fail("expected color, symbol or picture");
            }
            // Comes last because handling the block is what reads its options.
            block.RejectUnusedOptions();
        }
    }

private:
    ImageData Paint(const SourceLine& block) {
        // With one number after the name, the picture is square.
        const vec2 size =
            glm::round(vec2(block.Number(1), block.Number(block.Words().size() > 2 ? 2 : 1)));
        const float view = block.Option("view", 100.0f);
        // Any side that clamping would change is refused.
        if (size != glm::clamp(size, 1.0f, LongestSide) || view <= 0.0f) {
            block.Fail(
                fmt::format("a side is from 1 to {} pixels, and the view above 0", LongestSide));
        }
        Painting painting(static_cast<int>(size.x), static_cast<int>(size.y));
        // The view is the picture's width in units. At 512 by 256 pixels and a view of 100, a unit
        // is 5.12 pixels and the middle is (50, 25).
        const float pixelsPerUnit = size.x / view;
        // Must be set before Draw, where it is the pivot of lines that name none.
        _middle = size / pixelsPerUnit / 2.0f;
        Draw(painting, block.body, mat3(glm::mat2(pixelsPerUnit)), Brush{}, 0);
        return painting.Finish();
    }

    void Draw(Painting& painting, const std::vector<SourceLine>& lines, const mat3& toPixels,
              const Brush& inherited, int depth) const {
        for (const SourceLine& line : lines) {
            // The root of the determinant is the mean scale: 2 across and 8 down count as 4. The
            // line's own placement is not in it, so its `scale` leaves its stroke alone, whereas
            // the scale of a "use" reaches the lengths inside the symbol.
            const Brush brush =
                ReadBrush(line, inherited, std::sqrt(std::abs(glm::determinant(toPixels))));
            for (const mat3& placement : ReadPlacements(line, _middle)) {
                if (line.Keyword() == "use") {
                    Draw(painting, Symbol(line, depth), toPixels * placement, brush, depth + 1);
                } else {
                    painting.Draw(Transformed(ReadOutline(line), toPixels * placement), brush);
                }
            }
            line.RejectUnusedOptions();
        }
    }

    static Outline Transformed(Outline outline, const mat3& transform) {
        for (Contour& contour : outline) {
            for (vec2& point : contour.points) {
                // The added 1 lets the matrix's offset take effect. Moving points and not pixels
                // keeps edges sharp at any scale.
                point = vec2(transform * glm::vec3(point, 1.0f));
            }
        }
        return outline;
    }

    const std::vector<SourceLine>& Symbol(const SourceLine& use, int depth) const {
        if (!_symbols.contains(use.Word(0)) || depth >= DeepestUse) {
            use.Fail(
                fmt::format("the symbol '{}' is not defined above, or uses itself", use.Word(0)));
        }
        return _symbols.at(use.Word(0));
    }

    // `brush` arrives as a copy of the inherited one. Growth adds to it and opacity multiplies;
    // other settings replace theirs when given.
    Brush ReadBrush(const SourceLine& line, Brush brush, float pixelsPerUnit) const {
        if (const auto names = line.List("color"); !names.empty()) {
            brush.colors.clear();
            for (const std::string& name : names) {
                brush.colors.push_back(ReadColor(name, line));
            }
        }
        if (const auto gradient = line.Option("gradient")) {
            brush.radial = gradient == "radial";
            brush.gradientAngle = brush.radial ? 0.0f : line.Option("gradient", 0.0f);
        }
        // Options are in units and the brush in pixels. The fallback is divided first so that an
        // inherited length comes back unchanged.
        const auto length = [&](const std::string& name, float pixels) {
            return line.Option(name, pixels / pixelsPerUnit) * pixelsPerUnit;
        };
        // Set only on request, because any value here, even 0, switches from filling to drawing
        // the edge.
        if (line.Option("stroke")) {
            brush.strokeWidth = length("stroke", 0.0f);
        }
        brush.grow += length("grow", 0.0f);
        brush.blur = length("blur", brush.blur);
        brush.roughness = length("rough", brush.roughness);
        // The painting divides by this size, so it stays above zero.
        brush.noiseSize = std::max(length("noise", brush.noiseSize), 0.5f);
        brush.grain = line.Option("grain", brush.grain);
        brush.opacity *= line.Option("opacity", 1.0f);
        if (const auto blend = line.Option("blend")) {
            const std::map<std::string, Blend> blends{{"over", Blend::Over},
                                                      {"add", Blend::Add},
                                                      {"erase", Blend::Erase},
                                                      {"inside", Blend::Inside}};
            if (!blends.contains(*blend)) {
                line.Fail("'blend' is over, add, erase or inside");
            }
            brush.blend = blends.at(*blend);
        }
        return brush;
    }

    /// A name, or #rgb, #rgba, #rrggbb or #rrggbbaa.
    vec4 ReadColor(const std::string& text, const SourceLine& line) const {
        if (_colors.contains(text)) {
            return _colors.at(text);
        }
        // Empty text wraps this round, but then fails the '#' test first.
        const std::size_t digits = text.size() - 1;
        if (!text.starts_with('#') ||
            text.find_first_not_of("0123456789abcdefABCDEF", 1) != text.npos ||
            (digits != 3 && digits != 4 && digits != 6 && digits != 8)) {
            line.Fail(fmt::format("'{}' is not a colour", text));
        }
        const std::size_t width = digits < 6 ? 1 : 2;
        vec4 color(1.0f);
        for (int channel = 0; channel * width < digits; ++channel) {
            const char* first = text.data() + 1 + channel * width;
            int value = 0;
            std::from_chars(first, first + width, value, 16);
            // A single digit is divided by 15, so "#f80" means the same as "#ff8800": 8/15 equals
            // 136/255. Without alpha digits the colour stays opaque.
            color[channel] = static_cast<float>(value) / (width == 1 ? 15.0f : 255.0f);
        }
        return color;
    }

    std::map<std::string, vec4> _colors;
    std::map<std::string, std::vector<SourceLine>> _symbols;
    // In units, for the picture now being painted.
    vec2 _middle{0.0f};
};

} // namespace

void BuildPictures(BuildJob& job) {
    // A new painter for each job, so names do not carry over from one source file to another.
    Painter().Run(job);
}

} // namespace korvath::asset_builder::pictures
