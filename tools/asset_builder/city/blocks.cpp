#include "blocks.h"

#include "buildings.h"
#include "streets.h"

namespace korvath::asset_builder::city {
namespace {

/// How deep the houses along a plaza's side are.
constexpr float RowDepth = 11.0f;
/// How wide the way in is at the end of a row that stops short of an open side.
constexpr float EndLane = 4.0f;

std::vector<float> Cuts(Works& works, float from, float length, int count) {
    std::vector<float> cuts{from};
    for (int cut = 1; cut < count; ++cut) {
        const float place = (static_cast<float>(cut) + works.random.Range(-0.14f, 0.14f)) /
                            static_cast<float>(count);
        cuts.push_back(from + std::round(length * place));
    }
    cuts.push_back(from + length);
    return cuts;
}

/// Takes a row of lots off each built side of `open`. Round a plaza, where two rows meet, the
/// corner is left open, as a way in from the street crossing beyond it, and a row stops short of
/// an open side too; elsewhere the rows run the whole side.
std::vector<Rect> TakeRows(Works& works, Rect& open, std::string_view sides, bool isPlaza) {
    std::vector<Rect> lots;
    for (std::size_t taken = 0; taken < sides.size(); ++taken) {
        const char side = sides[taken];
        const bool runsEast = side == 'N' || side == 'S';
        float Rect::* const start = runsEast ? &Rect::y : &Rect::x;
        float Rect::* const depth = runsEast ? &Rect::height : &Rect::width;
        float Rect::* const along = runsEast ? &Rect::x : &Rect::y;
        float Rect::* const length = runsEast ? &Rect::width : &Rect::height;
        Rect row = open;
        row.*depth = RowDepth;
        open.*depth -= RowDepth;
        if (side == 'N' || side == 'E') {
            row.*start += open.*depth;
        } else {
            open.*start += RowDepth;
        }
        if (isPlaza) {
            // A row taken later is already clear of this one's ends; this one gives way to it.
            const std::string_view later = sides.substr(taken + 1);
            if (later.find(runsEast ? 'W' : 'S') != std::string_view::npos) {
                row.*along += RowDepth;
                row.*length -= RowDepth;
            }
            if (later.find(runsEast ? 'E' : 'N') != std::string_view::npos) {
                row.*length -= RowDepth;
            }
            // Towards an open side, a lane between the row's end and the street.
            const auto isOpen = [sides](char other) {
                return sides.find(other) == std::string_view::npos;
            };
            if (isOpen(runsEast ? 'W' : 'S')) {
                row.*along += EndLane;
                row.*length -= EndLane;
            }
            if (isOpen(runsEast ? 'E' : 'N')) {
                row.*length -= EndLane;
            }
        }
        const int count = RoundHalfAwayToInt(std::max(row.width, row.height) / 16.0f);
        std::ranges::copy(
            CutIntoLots(works, row, runsEast ? glm::ivec2(count, 1) : glm::ivec2(1, count)),
            std::back_inserter(lots));
    }
    return lots;
}

void AddRing(CityMesh& mesh, Vec3 centre, float inner, float outer, const Coat& coat,
             const Coat& alternate) {
    constexpr int Segments = 48;
    const auto at = [centre](int segment, float radius) {
        return centre + Euler(0.0f, 360.0f * static_cast<float>(segment) / Segments, 0.0f) *
                            axis::Forward * radius;
    };
    for (int segment = 0; segment < Segments; ++segment) {
        mesh.Quad({at(segment, inner), at(segment, outer), at(segment + 1, outer),
                   at(segment + 1, inner)},
                  segment / 2 % 2 == 0 ? coat : alternate);
    }
}

/// Rings and a star in the paving, which mark the fighting ground and help to judge distance.
void AddInlay(Works& works, const District& district, Vec2 middle) {
    const Vec3 centre = OnGround(middle, 0.012f);
    const Coat inlay(district.inlay.color, Ground);
    const Coat pale(Lerp(district.paving.color, works.plan.marking.color, 0.45f), Ground);
    CityMesh mesh;
    AddRing(mesh, centre, 12.3f, 13.2f, inlay, inlay.Shaded(0.94f));
    AddRing(mesh, centre, 11.7f, 11.95f, pale, pale);
    AddRing(mesh, centre, 4.6f, 5.2f, inlay, pale);
    for (int ray = 0; ray < 8; ++ray) {
        const auto at = [&](float turn, float radius) {
            return centre + Euler(0.0f, (static_cast<float>(ray) + turn) * 45.0f, 0.0f) *
                                axis::Forward * radius;
        };
        mesh.Quad({centre, at(-0.5f, 1.2f), at(0.0f, ray % 2 == 0 ? 4.1f : 2.7f), at(0.5f, 1.2f)},
                  ray % 2 == 0 ? inlay : pale);
    }
    works.Show(mesh);
}

/// The enemies' point in the middle, and the hero's perch on the south side.
void AddSite(Works& works, const Block& block, const Rect& open) {
    const District& district = *block.district;
    const Vec3 centre = OnGround(open.Center());
    const Vec3 foot = centre + Vec3(8.5f, 0.0f, -17.0f);
    const Vec3 seat = foot + works.plan.props.at(district.perch).zipPoints.front();
    const Quat towardsFight = LookRotation(Horizontal(centre - seat));
    AddInlay(works, district, open.Center());
    works.Place(district.perch, foot, 0.0f);

    works.Mark("Mission", centre, ToEuler(LookRotation(foot - centre)), "Mission" + block.site);
    works.Mark("PlayerSpawn", seat, ToEuler(towardsFight), "Player" + block.site);
    works.MarkPerch(centre, seat);
    const Vec3 lens = seat + towardsFight * Vec3(-1.5f, 0.65f, 2.5f);
    works.Mark("LobbyCamera", lens, ToEuler(LookRotation(seat + axis::Up * 0.8f - lens)),
               "Player" + block.site);

    // Enemies can come out of the doors of the houses behind the plaza.
    for (const char side : block.builtSides) {
        const Wall edge = Wall::Of(open, static_cast<int>(Wall::Compass.find(side)));
        works.MarkBox(
            "SpawnZone",
            Bounds::FromCenter(edge.At(edge.length * 0.5f, 1.0f, -0.8f), {edge.length, 4.0f, 1.6f}),
            edge.Heading());
    }
}

} // namespace

std::vector<Rect> CutIntoLots(Works& works, const Rect& area, glm::ivec2 count) {
    const std::vector<float> columns = Cuts(works, area.x, area.width, count.x);
    const std::vector<float> rows = Cuts(works, area.y, area.height, count.y);
    std::vector<Rect> lots;
    for (int x = 0; x < count.x; ++x) {
        for (int z = 0; z < count.y; ++z) {
            lots.push_back(Rect::FromCorners({columns[x], rows[z]}, {columns[x + 1], rows[z + 1]}));
        }
    }
    return lots;
}

void AddBlock(Works& works, const Block& block, const Rect& area) {
    District houses = *block.district;
    houses.storeys = block.storeys.value_or(houses.storeys);
    const District& district = houses;
    Rect open = Inset(area, Grid::Pavement);
    AddPavement(works, area, open, district.paving);
    for (int side = 0; side < 4; ++side) {
        FurnishKerb(works, district, Wall::Of(area, side));
    }

    works.MarkBox("SwingVolume", {OnGround(open.Min()), OnGround(open.Max(), 60.0f)});
    if (block.lots.x > 0 && block.lots.y > 0) {
        const glm::ivec2 count =
            works.Chance(0.5f) ? block.lots : glm::ivec2(block.lots.y, block.lots.x);
        AddBuildings(works, district, CutIntoLots(works, open, count), block.heightFactor);
    } else {
        AddBuildings(works, district, TakeRows(works, open, block.builtSides, !block.site.empty()),
                     block.heightFactor);
        CityMesh floor;
        floor.Floor(open, 0.0f, Coat(district.paving.color, Paving).Shaded(1.06f), 12.0f);
        works.Show(floor);
    }
    if (!block.site.empty()) {
        AddSite(works, block, open);
    }
    for (const Placing& placing : block.placings) {
        works.Place(placing, OnGround(open.Center()));
    }
}

} // namespace korvath::asset_builder::city
