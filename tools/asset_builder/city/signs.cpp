/*
 * Builds shop boards, blade signs and roof billboards in the coordinates of a wall: along it, up
 * it and out from it. Each sign goes into a CityMesh of its own, written on through a Face that
 * refers to that mesh, and is handed to Works::Show when complete. Words and accents are picked
 * from the district's lists, and letters are drawn from the plan's strokes. In front of a face the
 * halo lies at 0.03 and the strokes at 0.06, so that they do not share a plane. Shop boards and
 * billboards also mark an "Obstacle" box.
 */
#include "signs.h"

namespace korvath::asset_builder::city {
namespace {

// In the units of a letter's grid.
constexpr Vec2 LetterSize{2.0f, 4.0f};
constexpr Vec2 LetterPitch{3.3f, 5.6f};
constexpr float StrokeWidth = 0.68f;

// Scales the colour until its strongest channel is 1, then mixes in 12% white: (0.5, 0.25, 0)
// becomes (1, 0.56, 0.12). The floor of 0.01 keeps black from dividing by zero.
Coat Lit(const Coat& coat) {
    const float brightest = std::max({coat.color.r, coat.color.g, coat.color.b, 0.01f});
    return {Lerp(coat.Shaded(1.0f / brightest).color, Vec4(1.0f), 0.12f), Neon};
}

/// A board's face, on which things are drawn in the wall's coordinates.
struct Face {
    CityMesh& mesh;
    Wall wall;
    Rect area;
    float out;

    // Runs half a width past both ends, so that strokes which meet at a point fill the corner
    // between them.
    void Stroke(Vec2 from, Vec2 to, float width, const Coat& coat) const {
        const Vec2 along = Normalized(to - from) * width * 0.5f;
        const Vec2 side(-along.y, along.x);
        const auto at = [this](Vec2 point) { return wall.At(point.x, point.y, out + 0.06f); };
        mesh.Quad({at(from - along - side), at(from - along + side), at(to + along + side),
                   at(to + along - side)},
                  coat);
    }

    /// As large as fits, leaving `margin`. A tall face is written downwards.
    void Write(const Plan& plan, const std::string& word, float margin, const Coat& coat) const {
        const Vec2 advance =
            area.height > area.width ? Vec2(0.0f, -LetterPitch.y) : Vec2(LetterPitch.x, 0.0f);
        const Vec2 run = advance * static_cast<float>(word.size() - 1);
        // The scale that fits both ways. Four letters run 3 * 3.3 + 2 = 11.9 units; on a board of
        // 5.2 by 0.95 with margin 0.22 that allows 0.4 across but 0.51 / 4 = 0.1275 up, and the
        // smaller wins.
        const Vec2 fit = Inset(area, margin).Size() / (glm::abs(run) + LetterSize);
        const float unit = std::min(fit.x, fit.y);
        // Bottom left corner of the first letter. The run keeps its sign here: three letters
        // written downwards start 3.6 units above the middle and reach 7.6 both ways from it.
        Vec2 corner = area.Center() - (run + LetterSize) * 0.5f * unit;
        for (const char character : word) {
            if (!plan.letters.contains(character)) {
                throw std::runtime_error(
                    fmt::format("the sign \"{}\" needs the letter {}", word, character));
            }
            for (const std::vector<Vec2>& line : plan.letters.at(character)) {
                for (std::size_t point = 1; point < line.size(); ++point) {
                    Stroke(corner + line[point - 1] * unit, corner + line[point] * unit,
                           StrokeWidth * unit, coat);
                }
            }
            corner += advance * unit;
        }
    }

    void Frame(float width, const Coat& coat) const {
        // The centre line lies a full width inside the edge, so the stroke around it stays within
        // the area.
        const Rect line = Inset(area, width);
        const Vec2 corners[] = {
            line.Min(), {line.x, line.Max().y}, line.Max(), {line.Max().x, line.y}};
        for (int corner = 0; corner < 4; ++corner) {
            Stroke(corners[corner], corners[(corner + 1) % 4], width, coat);
        }
    }

    void Glow(const Coat& coat) const {
        // Measured from the middle, so the halo passes each edge by a fifth of the size plus 0.9.
        const Vec2 reach = area.Size() * 0.7f + 0.9f;
        mesh.Panel(wall, Rect::FromCorners(area.Center() - reach, area.Center() + reach),
                   out + 0.03f, {Vec4(Vec3(coat.color), 0.5f), Halo});
    }
};

/// A box collider on the stage's layer, standing `out` from the wall over `area`.
void MarkOnWall(Works& works, const Wall& wall, const Rect& area, float out) {
    const Vec2 middle = area.Center();
    works.MarkBox(
        "Obstacle",
        Bounds::FromCenter(wall.At(middle.x, middle.y, out * 0.5f), {area.width, area.height, out}),
        wall.Heading());
}

void AddAwning(CityMesh& mesh, const Wall& wall, float from, float to, const Coat& cloth,
               const Coat& stripe) {
    constexpr float Top = 3.45f;
    constexpr float Front = 2.8f;
    constexpr float Reach = 1.35f;
    // An odd number, so that both ends are in the cloth's colour: 6.0 gives 4 * 2 + 1 = 9 stripes.
    const int stripes = FloorToInt((to - from) / 1.3f) * 2 + 1;
    const float width = (to - from) / static_cast<float>(stripes);
    for (int index = 0; index < stripes; ++index) {
        const float left = from + width * static_cast<float>(index);
        const Coat& coat = index % 2 == 0 ? cloth : stripe;
        mesh.Quad({wall.At(left, Front, Reach), wall.At(left, Top), wall.At(left + width, Top),
                   wall.At(left + width, Front, Reach)},
                  coat);
    }
    mesh.Panel(wall, {from, Front - 0.22f, to - from, 0.22f}, Reach, cloth);
    // The underside: the same slope with its corners in the opposite order, so that it faces down.
    mesh.Quad({wall.At(from, Top), wall.At(from, Front, Reach), wall.At(to, Front, Reach),
               wall.At(to, Top)},
              cloth.Shaded(0.8f));
}

} // namespace

void AddShopSign(Works& works, const District& district, const Wall& wall, float from, float to) {
    CityMesh mesh;
    const Coat accent = works.Pick(district.accents);
    const bool isNeon = works.Chance(district.neon);
    // Leaves 0.6 free at both ends, up to a board 5.2 wide, reached at a stretch of 6.4. The
    // stretch must be wider than 1.2 for any board to remain.
    const float half = std::min((to - from) * 0.5f - 0.6f, 2.6f);
    const Face face{mesh, wall, {(from + to) * 0.5f - half, 3.5f, half * 2.0f, 0.95f}, 0.2f};
    mesh.Slab(wall, face.area, face.out,
              isNeon ? Coat(works.plan.signBoard) : accent.Shaded(0.72f));
    MarkOnWall(works, wall, face.area, face.out);
    face.Write(works.plan, works.PickShopWord(district.words), 0.22f,
               isNeon ? Lit(accent) : Coat(works.plan.marking));
    if (isNeon) {
        face.Glow(Lit(accent));
    }
    if (works.Chance(district.awnings)) {
        AddAwning(mesh, wall, from + 0.5f, to - 0.5f, accent,
                  works.Chance(0.6f) ? Coat(works.plan.marking) : accent.Shaded(0.85f));
    }
    works.Show(mesh);
}

void AddBladeSign(Works& works, const District& district, const Wall& wall, float along,
                  float height, float maxHeight, float clearAbove) {
    constexpr float Width = 1.7f;
    constexpr float Thickness = 0.3f;
    const std::string& word = works.Pick(district.words);
    // Five letters ask for 7.85. One letter gives 2.05, below the least height of 3.4, so it makes
    // no sign. That minimum also keeps the face taller than wide, which makes Write go downwards.
    const float tall = std::min(static_cast<float>(word.size()) * 1.45f + 0.6f, maxHeight);
    if (tall < Width * 2.0f) {
        return;
    }
    const Coat letters = Lit(works.Pick(district.accents));
    const Coat frame = Lit(works.Pick(district.accents));
    // Both colours are picked before this test, so a sign dropped here makes the same picks as one
    // that is built.
    if (height < clearAbove) {
        return;
    }
    CityMesh mesh;
    mesh.Slab(wall, {along, height, Thickness, tall}, Width + 0.2f, works.plan.signBoard);
    mesh.Panel(wall, {along + 0.08f, height, Thickness - 0.16f, tall}, Width + 0.24f, frame);
    for (const bool right : {false, true}) {
        const Wall side = wall.Blade(along + (right ? Thickness : 0.0f), Width + 0.2f, right);
        const Face face{mesh, side, {right ? 0.0f : 0.2f, height, Width, tall}, 0.0f};
        face.Write(works.plan, word, 0.5f, letters);
        face.Frame(0.1f, frame);
        face.Glow(letters);
    }
    works.Show(mesh);
}

void AddBillboard(Works& works, const District& district, const Wall& wall, float height) {
    const float width = std::min(wall.length - 4.0f, 13.0f);
    const Wall stand{wall.At((wall.length - width) * 0.5f, height, -2.5f), wall.normal, width};
    // Starts at the far end of the stand and looks the other way, so its coordinates run
    // backwards. The legs' shares are symmetrical about 0.5, which makes front and back legs
    // coincide.
    const Wall back{stand.At(width, 0.0f), -wall.normal, width};
    const Coat accent = works.Pick(district.accents);
    const bool isNeon = works.Chance(district.neon);

    CityMesh mesh;
    const Face face{mesh, stand, {0.0f, 1.8f, width, width * 0.36f}, 0.3f};
    mesh.Slab(stand, face.area, face.out, isNeon ? Coat(works.plan.signBoard) : accent);
    mesh.Panel(back, face.area, 0.0f, Coat(district.roof).Shaded(0.8f));
    for (const float share : {0.15f, 0.5f, 0.85f}) {
        const Rect leg{width * share - 0.15f, 0.0f, 0.3f, face.area.Max().y - 0.3f};
        mesh.Slab(stand, leg, 0.1f, works.plan.signBoard);
        mesh.Slab(back, leg, 0.3f, works.plan.signBoard);
    }
    const Coat ink = isNeon ? Lit(accent) : Coat(works.plan.marking);
    face.Write(works.plan, works.Pick(district.words), width * 0.095f, ink);
    face.Frame(0.2f, isNeon ? Lit(works.Pick(district.accents)) : ink);
    works.Show(mesh);
    // Reaches 0.3 to both sides of the stand, as the board does in front and the legs behind. It
    // covers the board's height alone, so the space between the legs stays open.
    works.MarkBox("Obstacle",
                  Bounds::FromCenter(stand.At(width * 0.5f, face.area.Center().y),
                                     {width, face.area.height, 0.6f}),
                  wall.Heading());
}

} // namespace korvath::asset_builder::city
