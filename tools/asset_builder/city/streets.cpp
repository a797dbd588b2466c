/*
 * Lays the roads, crossings and pavements and sets out props along the kerbs. AddRoads takes the
 * grid's roads in both directions, one block's length at a time, and fills the crossings between
 * those lengths separately. Stretch lets the drawing code treat a road as if it ran north and
 * swaps the axes for one that runs east. Asphalt, paint and pavement lie at rising heights, the
 * pavement at 0. FurnishKerb asks Works for room, so whatever its props must keep clear of has to
 * be there before the call.
 */
#include "streets.h"

namespace korvath::asset_builder::city {
namespace {

// At -0.04: above the asphalt, so that the two do not flicker, and still below the pavement.
constexpr float PaintLevel = Grid::RoadLevel + 0.02f;

/// One block's length of road. Its areas are given as if it ran north, from its own south end.
struct Stretch {
    float centre;
    float start;
    float width;
    bool runsEast;

    // Swapping the axes turns left into south for a road that runs east. With centre 0 and start
    // 9, Area(-1, 1, 0, 3) covers x from 9 to 12 and y from -1 to 1.
    Rect Area(float left, float right, float from, float to) const {
        const Vec2 low(centre + left, start + from);
        const Vec2 high(centre + right, start + to);
        return runsEast ? Rect::FromCorners({low.y, low.x}, {high.y, high.x})
                        : Rect::FromCorners(low, high);
    }
};

void AddDashes(CityMesh& mesh, const Stretch& road, float offset, const Coat& coat) {
    // Seven dashes, the first starting 8.5 from one end of the block and the last ending 8.5 from
    // the other.
    for (float along = 8.5f; along < Grid::BlockSize - 9.0f; along += 6.0f) {
        mesh.Floor(road.Area(offset - 0.09f, offset + 0.09f, along, along + 3.0f), PaintLevel,
                   coat);
    }
}

void AddStretch(Works& works, const Stretch& road) {
    const Plan& plan = works.plan;
    const float half = road.width * 0.5f;
    const Coat asphalt(plan.road.color, Ground);
    const Coat white(Lerp(plan.road.color, plan.marking.color, 0.85f), Ground);
    const Coat yellow(plan.centreLine.color, Ground);

    CityMesh mesh;
    for (const float end : {1.0f, Grid::BlockSize - 4.0f}) {
        // The bounds centre the bars: on a street 10 wide, nine of them run from -4.25 to 4.25.
        for (float bar = -half + 0.75f; bar < half - 0.8f; bar += 1.0f) {
            mesh.Floor(road.Area(bar, bar + 0.5f, end, end + 3.0f), PaintLevel, white);
        }
    }
    if (road.width > Grid::StreetWidth) {
        for (const float side : {-1.0f, 1.0f}) {
            mesh.Floor(
                road.Area(side * 0.2f - 0.08f, side * 0.2f + 0.08f, 6.0f, Grid::BlockSize - 6.0f),
                PaintLevel, yellow);
            AddDashes(mesh, road, side * 3.5f, white);
        }
    } else {
        AddDashes(mesh, road, 0.0f, yellow);
    }
    // The outer 2.3 on both sides is laid as separate, darker strips.
    const float lane = half - 2.3f;
    mesh.Floor(road.Area(-lane, lane, 0.0f, Grid::BlockSize), Grid::RoadLevel, asphalt);
    mesh.Floor(road.Area(-half, -lane, 0.0f, Grid::BlockSize), Grid::RoadLevel,
               asphalt.Shaded(0.92f));
    mesh.Floor(road.Area(lane, half, 0.0f, Grid::BlockSize), Grid::RoadLevel,
               asphalt.Shaded(0.92f));
    works.Show(mesh);
}

/// Hangs the district's garlands over a side street that has houses on both sides.
void AddSpans(Works& works, const Stretch& road, const Block& left, const Block& right) {
    // Districts are compared by address, which works because blocks point at the plan's single
    // entry for each. The width test leaves out the avenues.
    if (left.district != right.district || left.district->streetSpan.empty() ||
        road.width > Grid::StreetWidth) {
        return;
    }
    for (float along = 10.0f; along < Grid::BlockSize - 8.0f; along += 12.0f) {
        works.Place(left.district->streetSpan, OnGround(road.Area(0, 0, along, along).Center()),
                    road.runsEast ? 90.0f : 0.0f);
    }
}

} // namespace

void AddRoads(Works& works, const Grid& grid) {
    const auto& map = works.plan.map;
    for (int road = 0; road <= grid.blocks; ++road) {
        const float half = grid.RoadWidth(road) * 0.5f;
        for (const bool runsEast : {false, true}) {
            for (int block = 0; block < grid.blocks; ++block) {
                const Stretch stretch{grid.RoadCentre(road), grid.BlockStart(block), half * 2.0f,
                                      runsEast};
                AddStretch(works, stretch);
                // The outer roads have blocks on one side only, and road - 1 or road would fall
                // outside the map there. Rows come first in the map, so a road running north takes
                // its neighbours from one row and a road running east from two.
                if (road > 0 && road < grid.blocks) {
                    AddSpans(works, stretch,
                             runsEast ? *map[road - 1][block] : *map[block][road - 1],
                             runsEast ? *map[road][block] : *map[block][road]);
                }
            }
            // The zero width is harmless, as Area does not read it. The volume takes in the
            // pavements on both sides and the crossings along the way.
            const Rect whole = Stretch{grid.RoadCentre(road), 0.0f, 0.0f, runsEast}.Area(
                -half - Grid::Pavement, half + Grid::Pavement, -grid.Extent(), grid.Extent());
            works.MarkBox("SwingVolume",
                          {OnGround(whole.Min()),
                           OnGround(whole.Max(), grid.IsAvenue(road) ? 70.0f : 60.0f)});
        }
        // Outside the loop over directions, so that each crossing is laid once. The sides may
        // differ: an avenue meeting a street gives 18 by 10.
        for (int other = 0; other <= grid.blocks; ++other) {
            const Vec2 centre(grid.RoadCentre(road), grid.RoadCentre(other));
            const Vec2 reach(half, grid.RoadWidth(other) * 0.5f);
            CityMesh crossing;
            crossing.Floor(Rect::FromCorners(centre - reach, centre + reach), Grid::RoadLevel,
                           {works.plan.road.color, Ground});
            works.Show(crossing);
        }
    }
}

void AddPavement(Works& works, const Rect& area, const Rect& hole, const Paint& paint) {
    constexpr float Tile = 8.0f;
    const Coat kerb(works.plan.kerb.color, Ground);
    const Rect inner = Inset(area, 0.35f);
    CityMesh mesh;
    mesh.Skirt(area, Grid::RoadLevel, area, 0.0f, kerb.Shaded(0.7f));
    mesh.Skirt(area, 0.0f, inner, 0.0f, kerb);
    // Four strips round the hole: south and north over the full width, west and east between them,
    // so that none overlap. Where the hole touches the inner edge the strip is empty and is
    // skipped.
    for (const Rect& strip :
         {Rect::FromCorners(inner.Min(), {inner.Max().x, hole.y}),
          Rect::FromCorners({inner.x, hole.Max().y}, inner.Max()),
          Rect::FromCorners({inner.x, hole.y}, {hole.x, hole.Max().y}),
          Rect::FromCorners({hole.Max().x, hole.y}, {inner.Max().x, hole.Max().y})}) {
        if (strip.width > 0.0f && strip.height > 0.0f) {
            mesh.Floor(strip, 0.0f, {paint.color, Paving}, Tile);
        }
    }
    works.Show(mesh);
}

void FurnishKerb(Works& works, const District& district, const Wall& kerb) {
    const std::size_t count = district.kerbProps.size();
    // Wider than a hero, with room to spare, so that one who goes round a prop is never caught
    // between it and what stands beside it, as a crane's leg on the quay.
    constexpr float HeroGap = 1.0f;
    for (std::size_t index = 0; index < count; ++index) {
        const std::string& prop = district.kerbProps[index];
        // Evenly spread, 6 from both ends: three props on a kerb of 56 stand at 6, 28 and 50.
        const float planned =
            Lerp(6.0f, kerb.length - 6.0f, InverseLerp(0.0f, count - 1.0f, index));
        const auto fits = [&](float at) {
            return works.HasRoomFor(prop, kerb.At(at, 0.0f, -1.1f), kerb.Heading(), HeroGap);
        };
        // Where something is in the way, moved along the kerb by the least that clears it.
        float along = planned;
        // Tries both ways in steps of 0.5 up to 4, the lower side first. The loop ends once along
        // has moved to a place that fits; if none does, along is still planned and the prop is
        // placed there.
        for (float shift = 0.5f; shift <= 4.0f && !fits(along); shift += 0.5f) {
            if (fits(planned - shift)) {
                along = planned - shift;
            } else if (fits(planned + shift)) {
                along = planned + shift;
            }
        }
        works.Place(prop, kerb.At(along, 0.0f, -1.1f), kerb.Heading());
    }
    // A kerb of 56 has six places, from 10 to 46, each filled with a chance of 0.3. Testing for an
    // empty list first keeps Pick from being called on it.
    for (float along = 10.0f; along < kerb.length - 9.0f; along += 7.2f) {
        if (!district.parkedProps.empty() && works.Chance(0.3f)) {
            works.Place(works.Pick(district.parkedProps), kerb.At(along, Grid::RoadLevel, 1.2f),
                        kerb.Heading() + 90.0f);
        }
    }
}

} // namespace korvath::asset_builder::city
