/*
 * Turns shape statements into triangle surfaces and keeps the palette they are painted from.
 * ReadShape() picks a reader by command and resolves the colour first. Lofts, tubes, balls and
 * coils are described as rings that a Loft skins, whereas boxes and plates are stacked from closed
 * outlines. Shapes that patches may lie on also return their Loft, which ReadPatch() later takes
 * as its base. The style lowers the number of sides, smoothing steps and bevels for the coarse and
 * light passes.
 */
#include "shapes.h"

#include <charconv>

namespace korvath::asset_builder {
namespace {

// Low enough that the 45 and 90 degree edges of an untapered box stay sharp, while slight bends in
// a plate's rim are smoothed.
constexpr float FacetCrease = 25.0f;
/// Few sides meet at wide angles, and must still look round.
constexpr float CoarseCrease = 100.0f;

void RequireRows(const Statement& statement, std::size_t least) {
    if (statement.rows.size() < least) {
        statement.Fail(fmt::format("\"{}\" needs at least {} rows", statement.command, least));
    }
}

// Coarse halves the sides and light keeps about two thirds, both rounded to an even number of at
// least 4 but never above the number asked for. 12 sides become 6 or 8, and 3 stay 3.
int ReadSides(Statement& statement, const ShapeStyle& style, int fallback) {
    const int sides = statement.Count("sides", fallback, 3, 64);
    if (style.coarse) {
        return std::min(sides, std::max(4, (sides + 2) / 4 * 2));
    }
    return style.light ? std::min(sides, std::max(4, (sides * 2 / 3 + 1) / 2 * 2)) : sides;
}

Shape ShapeOf(const Loft& loft) {
    return {.surface = loft.Skin(), .loft = loft};
}

/// Reads the rows of a loft or tube. Each starts from the one before.
void ReadRings(Statement& statement, const ShapeStyle& style, Loft::Ring ring, Loft& loft) {
    RequireRows(statement, 2);
    ring.square = statement.Number("square", 0.0f);
    for (Words& row : statement.rows) {
        const std::string centre = row.Next("a centre");
        // A single number moves the ring along the axis and keeps its sideways offset. On the y
        // axis, a ring at (0.2, 1, 0) followed by "3" goes to (0.2, 3, 0). A value with a comma
        // replaces the whole centre.
        ring.centre = centre.find(',') == std::string::npos
                          ? ring.centre + loft.axis * (row.ToNumber(centre) -
                                                       glm::dot(ring.centre, loft.axis))
                          : row.ToVector(centre);
        ring.centre.x = row.Number("x", ring.centre.x);
        ring.centre.y = row.Number("y", ring.centre.y);
        ring.centre.z = row.Number("z", ring.centre.z);
        ring.radii = row.ToPair(row.Next("radii"));
        ring.square = row.Number("square", ring.square);
        ring.gap = row.Number("gap", ring.gap);
        // The colour carries over to the rows below until another row names one.
        if (const auto colour = row.NextIfAny()) {
            ring.paint = style.palette.Find(*colour, row);
        }
        row.Finish();
        loft.rings.push_back(ring);
    }
}

Shape ReadLoft(Statement& statement, const ShapeStyle& style, const Paint& paint) {
    Loft loft{.sides = ReadSides(statement, style, statement.command == "tube" ? 8 : 12),
              .wall = statement.Number("wall", 0.0f)};
    const auto lining = statement.Text("lining");
    loft.lining = lining ? style.palette.Find(*lining, statement) : paint;
    Loft::Ring first{.paint = paint};
    const std::string axis = statement.Text("axis").value_or("y");
    // A ring spans two directions, `across` and `front`. For z and x, the one that would run along
    // the axis is turned to y instead.
    if (axis == "z") {
        loft.axis = Vec3(0, 0, 1);
        first.front = Vec3(0, 1, 0);
    } else if (axis == "x") {
        loft.axis = Vec3(1, 0, 0);
        first.across = Vec3(0, 1, 0);
    } else if (axis != "y") {
        statement.Fail("axis must be x, y or z");
    }
    ReadRings(statement, style, first, loft);
    const int smoothing = statement.Count("smooth", 1, 1, 8);
    // Light halves the smoothing, rounded up: 3 becomes 2 and 1 stays 1.
    loft.Smooth(style.coarse ? 1 : style.light ? (smoothing + 1) / 2 : smoothing);
    if (statement.command == "tube") {
        loft.FollowPath();
    }
    const Vec2 domes = statement.ToPair(statement.Text("domes").value_or("0"));
    for (const int end : {0, 1}) {
        if (domes[end] > 0.0f) {
            loft.AddDome(end == 0, domes[end]);
        }
    }
    // The surface is skinned here, so any change to the rings has to come before this.
    Shape shape = ShapeOf(loft);
    // Four sides turn 90 degrees from one to the next, which this crease still smooths.
    if (style.coarse) {
        shape.crease = CoarseCrease;
    }
    if (statement.command == "tube") {
        // Without its loft a tube is not recorded by AddShape(), so a patch that names no base
        // goes to the loft or ball before it.
        shape.loft.reset();
    }
    return shape;
}

Shape ReadBall(Statement& statement, const ShapeStyle& style, const Paint& paint) {
    const Vec3 radii = statement.ToVector(statement.Next("radii"));
    const float square = statement.Number("square", 0.0f);
    Loft loft{.sides = ReadSides(statement, style, 10)};
    const Loft::Ring profile{.radii = Vec2(1.0f), .square = square};
    // Half as many bands as sides gives both directions the same angular step: 10 sides make 5
    // bands of 36 degrees.
    const int bands = std::max(loft.sides / 2, 2);
    for (int band = 0; band <= bands; ++band) {
        // The profile is a half circle walked from pole to pole. Its z gives the height of each
        // ring and its x the width.
        const Vec3 point = profile.Point(180.0f * static_cast<float>(band) / bands);
        // Rounding can leave the width at 180 degrees just off zero, which would leave a tiny hole
        // at the pole.
        const float width = band == bands ? 0.0f : point.x;
        loft.rings.push_back({.centre = Vec3(0.0f, point.z * radii.y, 0.0f),
                              .radii = Vec2(radii.x, radii.z) * width,
                              .square = square,
                              .paint = paint});
    }
    Shape shape = ShapeOf(loft);
    shape.crease = style.coarse ? CoarseCrease : 70.0f;
    return shape;
}

Shape ReadCoil(Statement& statement, const ShapeStyle& style, const Paint& paint) {
    const Loft::Ring path{.radii = statement.ToPair(statement.Next("radii"))};
    const float wire = statement.ToNumber(statement.Next("the wire's radius"));
    const int turns = statement.Count("turns", 1, 1, 32);
    const float height = statement.Number("height", 0.0f);
    // Here the sides count the steps of one turn, not the sides of the wire.
    const int steps = ReadSides(statement, style, 12) * turns;
    Loft loft{.sides = style.coarse ? 3 : 5};
    for (int step = 0; step <= steps; ++step) {
        const float share = static_cast<float>(step) / static_cast<float>(steps);
        const Vec3 around = path.Point(360.0f * turns * share);
        // The height is centred, so a coil of height 1 runs from -0.5 to 0.5. Each ring stands
        // upright and points away from the middle, which needs a path that does not pass through
        // the centre.
        loft.rings.push_back({.centre = around + Vec3(0.0f, height * (share - 0.5f), 0.0f),
                              .radii = Vec2(wire),
                              .paint = paint,
                              .across = glm::normalize(around),
                              .front = Vec3(0, 1, 0)});
    }
    // Five sides turn 72 degrees from one to the next, so a crease of 80 makes the wire look
    // round.
    return {loft.Skin(), 80.0f};
}

/// Stacks outlines, each closed, and caps both ends.
Shape Stack(std::vector<std::vector<Vec3>> outlines, const Paint& paint) {
    Shape shape{.crease = FacetCrease};
    for (std::size_t index = 0; index + 1 < outlines.size(); ++index) {
        shape.surface.AddStrip(outlines[index], outlines[index + 1], paint);
    }
    // The bottom cap has to wind opposite to the top one. The strips are made first because they
    // need both outlines to run the same way.
    std::ranges::reverse(outlines.front());
    for (const std::vector<Vec3>& rim : {outlines.front(), outlines.back()}) {
        // A closed outline repeats its first point at the end, so that point is left out of the
        // mean. A box outline has 9 points, of which 8 count.
        const Vec3 sum = std::accumulate(rim.begin() + 1, rim.end(), Vec3(0.0f));
        shape.surface.AddFan(rim, sum / static_cast<float>(rim.size() - 1), paint);
    }
    // Requires a consistent winding up to here, but not a particular one, so outlines may run
    // either way round.
    shape.surface.FaceOutwards();
    return shape;
}

Shape ReadBox(Statement& statement, const ShapeStyle& style, const Paint& paint) {
    const Vec3 half = statement.ToVector(statement.Next("a size")) * 0.5f;
    // A bevel wider than the smallest half size would push the outlines past each other. Coarse
    // boxes get none.
    const float widest = style.coarse ? 0.0f : std::min({half.x, half.y, half.z});
    const float bevel = std::min(statement.Number("bevel", 0.0f), widest);
    const Vec2 taper = statement.ToPair(statement.Text("taper").value_or("1"));
    const auto outline = [&](float y, float inset) {
        // The taper grows from none at the bottom to its full value at the top.
        const Vec2 scale = glm::mix(Vec2(1.0f), taper, 0.5f + 0.5f * y / half.y);
        const Vec2 inner = glm::max(Vec2(half.x, half.z) * scale - bevel, Vec2(0.0f));
        // At the ends the inset equals the bevel, so the eight corners fall together into four.
        // With half sizes of 1 and a bevel of 0.2, the rims are 0.8 wide at y = 1 and 1.0 at y =
        // 0.8. The empty triangles this makes are dropped by AddTriangle().
        const Vec2 outer = inner + (bevel - inset);
        return std::vector<Vec3>{
            {inner.x, y, outer.y},  {outer.x, y, inner.y},   {outer.x, y, -inner.y},
            {inner.x, y, -outer.y}, {-inner.x, y, -outer.y}, {-outer.x, y, -inner.y},
            {-outer.x, y, inner.y}, {-inner.x, y, outer.y},  {inner.x, y, outer.y}};
    };
    return Stack({outline(-half.y, bevel), outline(bevel - half.y, 0.0f),
                  outline(half.y - bevel, 0.0f), outline(half.y, bevel)},
                 paint);
}

Shape ReadPlate(Statement& statement, const ShapeStyle&, const Paint& paint) {
    const float half = statement.ToNumber(statement.Next("a thickness")) * 0.5f;
    const float face = statement.Number("face", 1.0f);
    RequireRows(statement, 3);
    std::vector<Vec2> corners;
    for (Words& row : statement.rows) {
        corners.push_back(row.ToPair(row.Next("a corner")));
        row.Finish();
    }
    // Taken before the first corner is repeated, which would pull the mean towards it. The caps
    // fan out from this point, so every edge of the rim has to be visible from it.
    const Vec2 middle = std::accumulate(corners.begin(), corners.end(), Vec2(0.0f)) /
                        static_cast<float>(corners.size());
    corners.push_back(corners.front());
    const auto outline = [&](float z, float scale) {
        std::vector<Vec3> points;
        for (const Vec2& corner : corners) {
            points.emplace_back(glm::mix(middle, corner, scale), z);
        }
        return points;
    };
    if (face == 1.0f) {
        return Stack({outline(-half, 1.0f), outline(half, 1.0f)}, paint);
    }
    // The faces are scaled about the middle while the rim at half thickness keeps its full size,
    // which gives a sloping edge.
    return Stack({outline(-half, face), outline(0.0f, 1.0f), outline(half, face)}, paint);
}

std::optional<Vec4> ParseHexColor(std::string digits) {
    if (digits.size() == 6) {
        digits += "ff";
    }
    std::uint32_t bits = 0;
    const char* const end = digits.data() + digits.size();
    // The end check rejects text that is hexadecimal only at its start. "ff8000" becomes ff8000ff,
    // which gives 1, 0.5, 0 and an alpha of 1.
    if (digits.size() != 8 || std::from_chars(digits.data(), end, bits, 16).ptr != end) {
        return std::nullopt;
    }
    return Vec4(bits >> 24, (bits >> 16) & 255, (bits >> 8) & 255, bits & 255) / 255.0f;
}

} // namespace

void Palette::Define(Statement& statement) {
    const std::string name = statement.Next("a name");
    // The new colour may build on an earlier one, even of the same name, and keeps its finish
    // unless a word below sets another. Shapes already read hold copies and do not change.
    Paint paint = Find(statement.Next("a colour"), statement);
    for (const auto& [word, finish] :
         {std::pair{"matte", Finish::Matte}, std::pair{"gloss", Finish::Gloss},
          std::pair{"glow", Finish::Glow}, std::pair{"sheer", Finish::Sheer}}) {
        if (statement.Flag(word)) {
            paint.finish = finish;
        }
    }
    _paints[name] = paint;
}

Paint Palette::Find(const std::string& text, const Words& asker) const {
    const std::size_t star = text.find('*');
    const std::string name = text.substr(0, star);
    Paint paint;
    if (const auto known = _paints.find(name); known != _paints.end()) {
        paint = known->second;
    } else if (const auto color =
                   name.starts_with('#') ? ParseHexColor(name.substr(1)) : std::nullopt) {
        paint.color = *color;
    } else {
        asker.Fail(fmt::format("\"{}\" is not a colour", name));
    }
    if (star != std::string::npos) {
        // Brightness leaves alpha alone, and the clamp stops at full: #808080*1.5 gives about
        // 0.75, and *3 gives 1.
        const Vec3 scaled = Vec3(paint.color) * asker.ToNumber(text.substr(star + 1));
        paint.color = Vec4(glm::clamp(scaled, 0.0f, 1.0f), paint.color.a);
    }
    return paint;
}

std::optional<Shape> ReadShape(Statement& statement, const ShapeStyle& style) {
    using Reader = Shape (*)(Statement&, const ShapeStyle&, const Paint&);
    static const std::map<std::string, Reader> readers{{"loft", ReadLoft}, {"tube", ReadLoft},
                                                       {"ball", ReadBall}, {"coil", ReadCoil},
                                                       {"box", ReadBox},   {"plate", ReadPlate}};
    const auto reader = readers.find(statement.command);
    if (reader == readers.end()) {
        // No words have been taken yet, so the caller can still offer the statement to the rig.
        return std::nullopt;
    }
    return reader->second(statement, style,
                          style.palette.Find(statement.Next("a colour"), statement));
}

Shape ReadPatch(Statement& statement, const ShapeStyle& style, const Loft& base) {
    const Paint paint = style.palette.Find(statement.Next("a colour"), statement);
    RequireRows(statement, 2);
    std::vector<Loft::PatchRow> rows;
    // The first row covers the full circle unless it gives an arc. Later rows inherit the arc
    // above them.
    Vec2 arc(-180.0f, 180.0f);
    for (Words& row : statement.rows) {
        const float level = row.ToNumber(row.Next("a level"));
        if (const auto text = row.NextIfAny()) {
            arc = row.ToPair(*text);
        }
        if (arc.x > arc.y) {
            row.Fail("the smaller angle comes first");
        }
        row.Finish();
        rows.push_back({level, arc});
    }
    // The result has no loft, so a patch cannot be the base of another patch.
    return {base.Patch(rows, statement.Number("lift", 0.004f), paint, style.coarse || style.light)};
}

} // namespace korvath::asset_builder
