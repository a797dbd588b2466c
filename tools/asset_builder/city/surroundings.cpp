/*
 * Surrounds the city with paved verges, outer rows of houses, sea and earth out to the horizon, a
 * distant skyline and the boxes that bound the world. AddSurroundings runs these steps on one
 * Works, which collects their nodes and marked objects, with rectangles derived from the grid's
 * land and limits. The skyline draws from the random generator in Works, so a change in how often
 * an earlier step draws also changes the towers. MakeBarrier stands apart: it returns a model of
 * its own, a curtain along the same limits that Enclose walls off.
 */
#include "surroundings.h"

#include "blocks.h"
#include "buildings.h"
#include "streets.h"

namespace korvath::asset_builder::city {
namespace {

constexpr float SeaLevel = -2.2f;
constexpr float Horizon = 1900.0f;
constexpr float FarShore = 620.0f;
// Both the top of the curtain and the underside of the lid, so that the two meet.
constexpr float Ceiling = 220.0f;
constexpr float RowDepth = 16.0f;

void AddVerges(Works& works, const Grid& grid) {
    const Rect land = grid.Land();
    const float extent = grid.Extent();
    const Paint& paving = works.plan.map.front().front()->district->paving;
    // The first two strips run the land's full width and take the corners; the other two only fill
    // the stretch between them, so no paving overlaps.
    for (const Rect& verge : {Rect{land.x, land.y, land.width, Grid::Verge},
                              Rect{land.x, extent, land.width, Grid::Verge},
                              Rect{land.x, -extent, Grid::Verge, extent * 2.0f},
                              Rect{extent, -extent, Grid::Verge, extent * 2.0f}}) {
        // A hole of no size leaves nothing bare.
        AddPavement(works, verge, Rect::FromCorners(verge.Center(), verge.Center()), paving);
    }
    constexpr float RailingLength = 6.0f;
    for (const int side : {0, 1}) {
        const Wall quay = Wall::Of(land, side);
        for (float along = RailingLength * 0.5f; along < quay.length; along += RailingLength) {
            works.Place(works.plan.railing, quay.At(along, 0.0f, -0.2f), quay.Heading());
        }
    }
}

void AddOuterRows(Works& works, const Grid& grid) {
    const Rect land = grid.Land();
    const float length = land.width / static_cast<float>(grid.blocks);
    for (int index = 0; index < grid.blocks; ++index) {
        // Serves as x for one row and as y for the other, which relies on the land being square,
        // with equal x and y.
        const float start = land.x + length * static_cast<float>(index);
        AddBuildings(works, *works.plan.map.back()[index]->district,
                     CutIntoLots(works, {start, land.Max().y, length, RowDepth}, {3, 1}), 0.9f);
        AddBuildings(works, *works.plan.map[index].back()->district,
                     CutIntoLots(works, {land.Max().x, start, RowDepth, length}, {1, 3}), 0.9f);
    }
}

void AddSeaAndHinterland(Works& works, const Rect& land) {
    const Coat sea(works.plan.sea.color, Water);
    const Coat earth(works.plan.road.color, Ground);
    const Rect mainland = Rect::FromCorners(land.Min(), Vec2(Horizon));
    // Four areas that meet without overlapping and leave the land itself bare. With land from -100
    // to 100, sea fills y below -100 at full width and x below -100 above that; earth fills y
    // above 100 from x -100 on, and x above 100 beside the land.
    const std::pair<Rect, Coat> areas[] = {
        {Rect::FromCorners(Vec2(-Horizon), {Horizon, land.y}), sea},
        {Rect::FromCorners({-Horizon, land.y}, {land.x, Horizon}), sea},
        {Rect::FromCorners({land.x, land.Max().y}, Vec2(Horizon)), earth},
        {Rect::FromCorners({land.Max().x, land.y}, {Horizon, land.Max().y}), earth}};
    for (const auto& [area, coat] : areas) {
        CityMesh mesh;
        mesh.Floor(area, coat.material == Water ? SeaLevel : Grid::RoadLevel, coat);
        works.Show(mesh);
    }
    CityMesh quayWall;
    quayWall.Skirt(mainland, SeaLevel, mainland, Grid::RoadLevel,
                   Coat(works.plan.kerb.color, Ground).Shaded(0.65f));
    works.Show(quayWall);
}

/// In wedges round the city, each one node, so that the skyline takes few draws.
void AddSkyline(Works& works, const Grid& grid) {
    constexpr int Wedges = 12;
    constexpr float Spacing = 58.0f;
    constexpr int Reach = 14;
    const Rect land = grid.Land();
    // Grown by 16 + 23.2 = 39.2 metres. A tower reaches at most 22 from its middle, so it stays at
    // least 17.2 from the land, just behind the outer rows.
    const Rect taken = Inset(land, -RowDepth - Spacing * 0.4f);
    std::array<CityMesh, Wedges> wedges;
    for (int x = -Reach; x <= Reach; ++x) {
        for (int z = -Reach; z <= Reach; ++z) {
            const Vec2 place = Vec2(x, z) * Spacing + works.random.InsideUnitCircle() * 9.0f;
            const float range = Length(place);
            const bool onMainland = place.x > land.x + 20.0f && place.y > land.y + 20.0f;
            // Mainland towers stand up to 496 metres from the centre; across the water only a ring
            // from 620 to 736 is filled.
            const bool stands = onMainland ? !taken.Contains(place) && range < FarShore * 0.8f
                                           : range > FarShore && range < FarShore + Spacing * 2.0f;
            if (!stands) {
                continue;
            }
            const float heading = std::atan2(place.x, place.y) / (2.0f * Pi) + 0.5f;
            // An angle of exactly pi gives a heading of 1 and would index wedge 12, one past the
            // last.
            const int wedge = std::min(FloorToInt(heading * Wedges), Wedges - 1);
            // 44 radians are almost exactly seven full waves, so the swell joins up where heading
            // wraps from 1 to 0.
            const float swell = 0.65f + 0.35f * std::sin(heading * 44.0f);
            // Squaring keeps most towers low: a draw of 0.5 at full swell gives 22 + 0.25 * 150 =
            // 59.5 metres, while the limit is 172.
            const float height = 22.0f + std::pow(works.random.Value(), 2.0f) * swell * 150.0f;
            const Vec2 half =
                Vec2{works.random.Range(13.0f, 22.0f), works.random.Range(13.0f, 22.0f)};
            const District& district =
                *works.plan.map.back()[height > 55.0f ? grid.blocks - 1 : 0]->district;
            if (!onMainland) {
                // An island 92.8 metres wide under the tower. On a spacing of 58, neighbouring
                // islands overlap into one coast even after the random shift.
                const Rect shore =
                    Rect::FromCorners(place - Spacing * 0.8f, place + Spacing * 0.8f);
                wedges[wedge].Skirt(shore, SeaLevel, Inset(shore, 8.0f), 5.0f, works.plan.road);
                wedges[wedge].Floor(Inset(shore, 8.0f), 5.0f, works.plan.road);
            }
            AddDistantBuilding(works, wedges[wedge], district,
                               Rect::FromCorners(place - half, place + half), height);
        }
    }
    for (const CityMesh& wedge : wedges) {
        works.Show(wedge);
    }
}

void Enclose(Works& works, const Rect& land, const Rect& limits) {
    constexpr float Thickness = 8.0f;
    constexpr float SeaBed = SeaLevel - 1.0f;
    const Rect outer = Inset(limits, -Thickness);
    works.MarkBox("Ground", {OnGround(land.Min(), -Thickness), OnGround(outer.Max())});
    // Both go on under the land, where nobody can get.
    works.MarkBox("Water", {OnGround(outer.Min(), -Thickness), OnGround(outer.Max(), SeaLevel)});
    // Ends a metre below the water's surface, so the top metre of the Water box stays clear of it.
    works.MarkBox("Limit", {OnGround(outer.Min(), -Thickness), OnGround(outer.Max(), SeaBed)});
    works.MarkBox("Limit",
                  {OnGround(outer.Min(), Ceiling), OnGround(outer.Max(), Ceiling + Thickness)});
    for (int side = 0; side < 4; ++side) {
        const Wall edge = Wall::Of(limits, side);
        // Reaches from -8 to 228, level with the bottom of the ground and the top of the lid. The
        // outer width closes the corners, and using it on every side relies on square limits.
        works.MarkBox(
            "Limit",
            Bounds::FromCenter(edge.At(edge.length * 0.5f, Ceiling * 0.5f, Thickness * 0.5f),
                               {outer.width, Ceiling + 2.0f * Thickness, Thickness}),
            edge.Heading());
    }
    works.Mark("Barrier", {}, {}, "Barrier");
}

} // namespace

void AddSurroundings(Works& works, const Grid& grid) {
    AddVerges(works, grid);
    AddOuterRows(works, grid);
    AddSeaAndHinterland(works, grid.Land());
    AddSkyline(works, grid);
    Enclose(works, grid.Land(), grid.Limits());
}

ModelData MakeBarrier(const Grid& grid) {
    constexpr int Panels = 60;
    const Rect line = grid.Limits();
    CityMesh mesh;
    for (int side = 0; side < 4; ++side) {
        const Wall wall = Wall::Of(line, side);
        const float width = wall.length / Panels;
        for (int panel = 0; panel < Panels; ++panel) {
            mesh.Panel(wall, {width * static_cast<float>(panel), 0.0f, width, Ceiling}, 0.0f,
                       Vec4(1.0f));
        }
    }
    return {.nodes = {{.name = "Barrier", .mesh = 0}},
            .meshes = {mesh.Finished()},
            .materials = {{.name = "Barrier/curtain",
                           .color = {1.0f, 0.45f, 0.2f, 0.7f},
                           .transparent = true,
                           .doubleSided = true}}};
}

} // namespace korvath::asset_builder::city
