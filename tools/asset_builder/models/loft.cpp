/*
 * Builds surfaces from a row of rings. The rings can first be smoothed, turned along their path
 * and capped with domes, all of which change the row in place; Skin and Patch then only read it.
 * Both sample points on the rings into grids, an outer and an inner one, and join neighbouring
 * rows with strips. Skin covers the whole loft, while Patch covers a range of levels and angles
 * and looks up rings in between. Smoothing copies the facing of existing rings, so a curved path
 * needs FollowPath after Smooth.
 */
#include "loft.h"

namespace korvath::asset_builder {
namespace {

using Ring = Loft::Ring;

// Paint, across and front are those of `from`. A share outside 0 to 1 extends the line: -1 gives
// the ring as far before `from` as `to` lies after it.
Ring Between(const Ring& from, const Ring& to, float share) {
    Ring ring = from;
    ring.centre = glm::mix(from.centre, to.centre, share);
    ring.radii = glm::mix(from.radii, to.radii, share);
    ring.square = glm::mix(from.square, to.square, share);
    ring.gap = glm::mix(from.gap, to.gap, share);
    return ring;
}

/// A curve from `b` to `c` that leans towards their neighbours without swinging wide.
template <class Value>
Value Spline(Value a, Value b, Value c, Value d, float share) {
    const Value step = c - b;
    const auto slope = [&](Value neighbour) {
        // Limits the slope to twice the smaller of the two changes, for each component. Where
        // either is zero the curve is flat at that end, so a straight tube does not bulge before
        // it widens. For 0, 1, 2, 2 the slopes are 1 and 0, and the value at share 0.5 is 1.625.
        const Value limit = 2.0f * glm::min(glm::abs(step), glm::abs(neighbour));
        return glm::clamp((step + neighbour) * 0.5f, -limit, limit);
    };
    const float rest = 1.0f - share;
    return b + step * (share * share * (3.0f - 2.0f * share)) +
           slope(b - a) * (share * rest * rest) - slope(d - c) * (share * share * rest);
}

// Gives `steps` + 1 points with both ends included, so `steps` must be at least 1. On a full turn
// the first and last points fall on the same place.
std::vector<Vec3> Arc(const Ring& ring, Vec2 degrees, int steps, float lift) {
    std::vector<Vec3> points;
    for (int step = 0; step <= steps; ++step) {
        const float share = static_cast<float>(step) / static_cast<float>(steps);
        points.push_back(ring.Point(glm::mix(degrees.x, degrees.y, share), lift));
    }
    return points;
}

using Grid = std::vector<std::vector<Vec3>>;

/// Adds the four walls that join the edges of one grid of points to those of another.
void AddRim(Surface& surface, const Grid& outer, const Grid& inner, const Paint& paint) {
    // The two grids must have the same numbers of rows and points. The order of arguments is
    // swapped at opposite edges so that the walls face opposite ways.
    surface.AddStrip(inner.front(), outer.front(), paint);
    surface.AddStrip(outer.back(), inner.back(), paint);
    for (std::size_t row = 0; row + 1 < outer.size(); ++row) {
        const std::size_t next = row + 1;
        // A row that closes on itself has no side edges to cover. Sine and cosine at 0 and 360
        // degrees need not agree exactly in floats, so the points are compared through GridPoint.
        if (GridPoint(outer[row].front()) == GridPoint(outer[row].back()) &&
            GridPoint(outer[next].front()) == GridPoint(outer[next].back())) {
            continue;
        }
        surface.AddStrip(std::array{inner[row].front(), outer[row].front()},
                         std::array{inner[next].front(), outer[next].front()}, paint);
        surface.AddStrip(std::array{outer[row].back(), inner[row].back()},
                         std::array{outer[next].back(), inner[next].back()}, paint);
    }
}

} // namespace

Vec3 Loft::Ring::Point(float degrees, float lift) const {
    const Vec2 direction(std::sin(glm::radians(degrees)), std::cos(glm::radians(degrees)));
    // The exponent of a superellipse: `square` 0 gives 2, 1 gives 8 and -0.5 gives 1. At 45
    // degrees with radii of 1 these put the point at about 0.71, 0.92 and 0.5 on both axes.
    const float power = 2.0f * std::pow(4.0f, square);
    const float reach =
        std::pow(std::pow(std::abs(direction.x), power) + std::pow(std::abs(direction.y), power),
                 -1.0f / power);
    // A negative lift deeper than the radius stops at the centre; without the limit the point
    // would come out on the opposite side.
    const Vec2 offset = direction * reach * glm::max(radii + lift, Vec2(0.0f));
    return centre + across * offset.x + front * offset.y;
}

void Loft::Smooth(int steps) {
    std::vector<Ring> smooth;
    for (std::size_t index = 0; index + 1 < rings.size(); ++index) {
        const Ring& b = rings[index];
        const Ring& c = rings[index + 1];
        // The end rings lack a neighbour, so one is made by extending the line. The slope at that
        // end then equals the step itself.
        const Ring a = index > 0 ? rings[index - 1] : Between(b, c, -1.0f);
        const Ring d = index + 2 < rings.size() ? rings[index + 2] : Between(b, c, 2.0f);
        smooth.push_back(b);
        // Rings this close together make a step, such as a hem, which should stay sharp.
        const bool isStep = glm::distance(b.centre, c.centre) < 0.02f;
        for (int step = 1; step < steps && !isStep; ++step) {
            const float share = static_cast<float>(step) / static_cast<float>(steps);
            // Between also sets `square`, which is blended evenly, and the paint of b; only
            // centre, radii and gap follow the curve.
            Ring& ring = smooth.emplace_back(Between(b, c, share));
            ring.centre = Spline(a.centre, b.centre, c.centre, d.centre, share);
            ring.radii = Spline(a.radii, b.radii, c.radii, d.radii, share);
            ring.gap = Spline(a.gap, b.gap, c.gap, d.gap, share);
        }
    }
    // Each pair adds its first ring only, so the last one is still due. Three rings with `steps` 4
    // and no sharp step become 9. The row must not be empty.
    smooth.push_back(rings.back());
    rings = std::move(smooth);
}

void Loft::FollowPath() {
    // The tiny upward part keeps normalize from dividing by zero when the path ends where it
    // began.
    Vec3 along = glm::normalize(rings.back().centre - rings.front().centre + Vec3(0, 1e-6f, 0));
    Vec3 across(1.0f, 0.0f, 0.0f);
    for (std::size_t index = 0; index < rings.size(); ++index) {
        // Runs from the previous centre to the next one, or from the ring itself at the ends. If
        // they coincide, the last direction is kept.
        const Vec3 step = rings[std::min(index + 1, rings.size() - 1)].centre -
                          rings[index > 0 ? index - 1 : 0].centre;
        if (glm::length(step) > 1e-5f) {
            along = glm::normalize(step);
        }
        // Nearly parallel to the path, `across` would lose almost all its length below, so another
        // axis takes over: y, or x when the path itself is close to vertical.
        if (std::abs(glm::dot(across, along)) > 0.95f) {
            across = std::abs(along.y) < 0.9f ? Vec3(0.0f, 1.0f, 0.0f) : Vec3(1.0f, 0.0f, 0.0f);
        }
        // Carrying `across` on from ring to ring and removing only its part along the path keeps
        // neighbouring rings from twisting against each other. For a path straight up, x stays
        // `across` and `front` becomes z.
        across = glm::normalize(across - along * glm::dot(across, along));
        rings[index].across = across;
        rings[index].front = glm::cross(across, along);
    }
}

void Loft::AddDome(bool atStart, float height) {
    // A copy, because the inserts below move the rings. The loft needs at least two rings, since
    // the neighbour decides which way is outwards.
    const Ring end = atStart ? rings.front() : rings.back();
    const Ring& inner = atStart ? rings[1] : rings[rings.size() - 2];
    Vec3 outwards = glm::cross(end.front, end.across);
    if (glm::dot(outwards, end.centre - inner.centre) < 0.0f) {
        outwards = -outwards;
    }
    const int steps = sides >= 12 ? 3 : (sides > 4 ? 2 : 1);
    for (int step = 1; step <= steps; ++step) {
        // With 12 sides the angles are 30, 60 and 90 degrees: a radius of 0.1 and a height of 1
        // give rings 0.05, 0.087 and 0.1 further out, with radii 0.087, 0.05 and 0.
        const float angle = glm::half_pi<float>() * static_cast<float>(step) / steps;
        Ring ring = end;
        ring.centre += outwards * std::min(end.radii.x, end.radii.y) * height * std::sin(angle);
        // The tip is set to exactly 0, as the cosine of a rounded right angle is not.
        ring.radii *= step == steps ? 0.0f : std::cos(angle);
        rings.insert(atStart ? rings.begin() : rings.end(), ring);
    }
}

Surface Loft::Skin() const {
    Grid outer;
    Grid inner;
    for (const Ring& ring : rings) {
        const Vec2 arc(ring.gap, 360.0f - ring.gap);
        outer.push_back(Arc(ring, arc, sides, 0.0f));
        inner.push_back(Arc(ring, arc, sides, -wall));
    }
    Surface surface;
    for (std::size_t row = 0; row + 1 < rings.size(); ++row) {
        surface.AddStrip(outer[row], outer[row + 1], rings[row].paint);
        if (wall > 0.0f) {
            // The rows are passed in the opposite order to the outside, which turns the lining to
            // face inwards.
            surface.AddStrip(inner[row + 1], inner[row], lining);
        }
    }
    if (wall > 0.0f) {
        AddRim(surface, outer, inner, lining);
    } else {
        // Reversed so that the first cap faces away from the last one. This changes the row in
        // place, so it has to follow the strips that use it.
        std::ranges::reverse(outer.front());
        surface.AddFan(outer.front(), rings.front().centre, rings.front().paint);
        surface.AddFan(outer.back(), rings.back().centre, rings.back().paint);
    }
    surface.FaceOutwards();
    return surface;
}

Surface Loft::Patch(std::span<const PatchRow> given, float lift, const Paint& paint,
                    bool coarse) const {
    const float degreesPerStep = coarse ? 40.0f : 22.5f;
    constexpr float rootDepth = 0.008f;
    const std::vector<PatchRow> rows = Refine(given, degreesPerStep);
    // Starting at 1 degree makes `steps` at least 1 even for a patch that narrows to nothing. A
    // width of 100 degrees gives 5 steps, or 3 when coarse.
    float widest = 1.0f;
    for (const PatchRow& row : rows) {
        widest = std::max(widest, row.arc.y - row.arc.x);
    }
    const int steps = static_cast<int>(std::ceil(widest / degreesPerStep));
    Grid outer;
    Grid inner;
    for (const PatchRow& row : rows) {
        const Ring ring = RingAt(row.level);
        // Long chords would dip into the loft.
        const float sag = coarse ? 0.04f * std::max(ring.radii.x, ring.radii.y) : 0.0f;
        outer.push_back(Arc(ring, row.arc, steps, lift + sag));
        // The inner points lie just below the loft's surface, so the rim reaches into it and
        // leaves no gap under the edge.
        inner.push_back(Arc(ring, row.arc, steps, -rootDepth));
    }
    Surface surface;
    for (std::size_t row = 0; row + 1 < rows.size(); ++row) {
        surface.AddStrip(outer[row], outer[row + 1], paint);
    }
    // A thin patch is a print on the cloth, whose edge would cost triangles and never be seen.
    if (lift > 0.0075f && !coarse) {
        AddRim(surface, outer, inner, paint);
    }
    const Ring& ring = rings.front();
    const Vec3 travel = axis * (rows.back().level - rows.front().level);
    // Rows may run up or down the axis, which decides the way the strips face. With `across` x and
    // `front` z, rows going up y need no turn and rows going down are flipped.
    if (glm::dot(glm::cross(ring.across, travel), ring.front) < 0.0f) {
        surface.Flip();
    }
    return surface;
}

Ring Loft::RingAt(float level) const {
    for (std::size_t index = 0; index + 1 < rings.size(); ++index) {
        const float from = LevelOf(rings[index]);
        const float to = LevelOf(rings[index + 1]);
        // The product is zero or negative when the level lies between the two, whichever is
        // higher. Rings on one level are passed over, as they would divide by zero. From 0 to 2,
        // level 0.5 gives share 0.25.
        if (from != to && (level - from) * (level - to) <= 0.0f) {
            return Between(rings[index], rings[index + 1], (level - from) / (to - from));
        }
    }
    // Beyond both ends of the loft the ring with the nearest level is used unchanged.
    return std::ranges::min(rings, {},
                            [&](const Ring& ring) { return std::abs(LevelOf(ring) - level); });
}

// Adds a row at each ring that the patch crosses, and wherever it winds far around the loft.
std::vector<Loft::PatchRow> Loft::Refine(std::span<const PatchRow> rows,
                                         float degreesPerStep) const {
    std::vector<PatchRow> refined;
    for (std::size_t index = 0; index + 1 < rows.size(); ++index) {
        const PatchRow from = rows[index];
        const PatchRow to = rows[index + 1];
        // The set sorts the shares and drops equal ones. Share 0 is the given row itself.
        std::set<float> shares{0.0f};
        for (const Ring& ring : rings) {
            const float share = (LevelOf(ring) - from.level) / (to.level - from.level);
            // Rings almost on a given row are left out, since they would add only slivers. For two
            // rows on one level the division gives infinity or NaN, which fails this test too.
            if (share > 0.02f && share < 0.98f) {
                shares.insert(share);
            }
        }
        const Vec2 winding = glm::abs(to.arc - from.arc);
        // The edge that turns further decides. A turn of 50 degrees at 22.5 per step gives 3
        // pieces, so rows are added at 1/3 and 2/3; with no turn none are added.
        const float pieces = std::ceil(std::max(winding.x, winding.y) / degreesPerStep);
        for (float piece = 1.0f; piece < pieces; ++piece) {
            shares.insert(piece / pieces);
        }
        for (const float share : shares) {
            refined.push_back(
                {glm::mix(from.level, to.level, share), glm::mix(from.arc, to.arc, share)});
        }
    }
    // Each interval leaves out its end, because the next one begins with it, so the final row is
    // added here.
    refined.push_back(rows.back());
    return refined;
}

} // namespace korvath::asset_builder
