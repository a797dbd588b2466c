#include "buildings.h"

#include "signs.h"
#include "textures.h"

namespace korvath::asset_builder::city {
namespace {

/// Low enough to step over, since it has no collider.
constexpr float ParapetHeight = 0.3f;
/// How far the rim round a flat roof stands out of the wall, and in from it over the roof.
constexpr float RimOut = 0.34f;
constexpr float RimIn = 0.3f;
constexpr float SmallestTier = 9.0f;

struct Tier {
    Rect area;
    float bottom = 0.0f;
    float top = 0.0f;
};

struct Building {
    const Facade* facade = nullptr;
    Vec4 color;
    std::vector<Tier> tiers; ///< The first stands on the shops.
    /// For each side, how high its neighbours reach; 0 on a street.
    std::array<float, 4> hiddenBelow{};
    /// For each side, how high the tallest neighbour beside any part of it reaches. What hangs on
    /// the wall hangs above it, never inside that neighbour or over its roof.
    std::array<float, 4> highestBeside{};
};

/// Covers a stretch of wall with whole bays, and storeys counted down from its top.
void AddWindows(Works& works, CityMesh& mesh, const Wall& wall, float bottom, float top,
                const Facade& facade, Vec4 color) {
    const float bays = std::max(std::round(wall.length / facade.size.x), 1.0f);
    const Vec2 shift{works.random.Index(FacadeRepeat), works.random.Index(FacadeRepeat)};
    const Vec2 extent(bays, (top - bottom) / facade.size.y);
    mesh.Panel(
        wall, {0.0f, bottom, wall.length, top - bottom}, 0.0f, {color, facade.material},
        Rect::FromCorners(shift / float{FacadeRepeat}, (shift + extent) / float{FacadeRepeat}));
}

Building Design(Works& works, const District& district, const Rect& lot, float heightFactor) {
    Building building{works.Pick(district.facades), works.Pick(district.walls).color};
    float storeys = std::max(
        std::round(works.random.Range(district.storeys.x, district.storeys.y) * heightFactor),
        1.0f);
    Tier tier{lot, 0.0f, district.shopFront->size.y};
    for (int left = works.random.Range(1, district.tiers + 1); storeys > 0.0f; --left) {
        const Rect next = Inset(tier.area, works.random.Range(2.0f, 3.0f));
        const bool isLast = left == 1 || std::min(next.width, next.height) < SmallestTier;
        const float taken = isLast ? storeys : std::ceil(storeys * works.random.Range(0.5f, 0.75f));
        tier.bottom = tier.top;
        tier.top += taken * building.facade->size.y;
        building.tiers.push_back(tier);
        tier.area = next;
        storeys -= taken;
    }
    return building;
}

void FindNeighbours(std::span<Building> buildings) {
    for (Building& building : buildings) {
        for (int side = 0; side < 4; ++side) {
            const Wall wall = Wall::Of(building.tiers.front().area, side);
            const auto heightBeside = [&](float along) {
                const Vec3 point = wall.At(along, 0.0f, 0.5f);
                const auto found = std::ranges::find_if(buildings, [&](const Building& other) {
                    return other.tiers.front().area.Contains({point.x, point.z});
                });
                return found == buildings.end() ? 0.0f : found->tiers.front().top;
            };
            building.hiddenBelow[side] =
                std::min({heightBeside(0.1f), heightBeside(wall.length * 0.5f),
                          heightBeside(wall.length - 0.1f)});
            for (float along = 0.1f; along < wall.length; along += 1.0f) {
                building.highestBeside[side] =
                    std::max(building.highestBeside[side], heightBeside(along));
            }
        }
    }
}

void AddStreetSide(Works& works, CityMesh& mesh, const District& district, const Building& building,
                   const Wall& wall, float besideTop) {
    const Tier& body = building.tiers.front();
    const Facade& front = *district.shopFront;
    AddWindows(works, mesh, wall, 0.0f, body.bottom, front,
               Lerp(building.color, works.Pick(district.accents).color * 0.6f, 0.3f));
    const float shops = std::max(std::round(wall.length / front.size.x / 2.0f), 1.0f);
    for (float shop = 0.0f; shop < shops; ++shop) {
        if (works.Chance(0.45f + district.awnings * 0.6f)) {
            AddShopSign(works, district, wall, wall.length * shop / shops,
                        wall.length * (shop + 1.0f) / shops);
        }
    }

    const float bays = std::max(std::round(wall.length / building.facade->size.x), 1.0f);
    const float bay = wall.length / bays;
    for (float along = bay; along < wall.length - 1.0f; along += bay * 3.0f) {
        if (works.Chance(district.neon - 0.1f)) {
            const float foot = body.bottom + works.random.Range(1.0f, 6.0f);
            AddBladeSign(works, district, wall, along - 0.15f, foot, body.top - foot - 1.0f,
                         besideTop);
        }
    }
    if (!district.wallProps.empty() && works.Chance(0.6f)) {
        const std::string& prop = works.Pick(district.wallProps);
        const float along =
            bay * (std::floor(works.random.Range(1.0f, std::max(bays - 1.0f, 1.0f))) + 0.5f);
        const float storey = building.facade->size.y;
        for (float height = body.bottom + storey; height < body.top - 1.0f; height += storey) {
            // A fire escape's stair reaches down a storey.
            if (height - storey >= besideTop) {
                works.Place(prop, wall.At(along, height), wall.Heading());
            } else {
                // The draw of its colour, so that the rest of the city is built as before.
                (void)works.random.Index(works.plan.props.at(prop).tints.size());
            }
        }
    }
}

void AddPiers(CityMesh& mesh, const Wall& wall, const Tier& tier, float spacing, const Coat& coat) {
    constexpr float Width = 0.6f;
    const float gaps = std::max(std::round(wall.length / spacing), 1.0f);
    for (float pier = 0.0f; pier <= gaps; ++pier) {
        const float left =
            Clamp(wall.length * pier / gaps - Width * 0.5f, 0.0f, wall.length - Width);
        mesh.Slab(wall, {left, tier.bottom, Width, tier.top - tier.bottom}, 0.16f, coat);
    }
}

void AddSolid(Works& works, const Rect& area, float bottom, float top) {
    works.MarkBox("Wall", {OnGround(area.Min(), bottom), OnGround(area.Max(), top)});
}

/// What is drawn outside the solids and stands high enough on a roof to hide a hero behind it: the
/// camera keeps out of it and looks round it, while bodies pass through it.
void AddCameraBlock(Works& works, const Rect& area, float bottom, float top) {
    works.MarkBox("CameraBlock", {OnGround(area.Min(), bottom), OnGround(area.Max(), top)});
}

/// The rim round a flat roof is drawn out past the house's solid and above its top, on each side
/// a strip from its lip to its inner face, from about where its moulding flares out. A lens sent
/// up a taller neighbour's wall and over its edge looks down past that rim at a hero on the roof
/// below, and must see the rim to keep it out of the way.
void AddRimBlocks(Works& works, const Tier& tier) {
    const Rect outer = Inset(tier.area, -RimOut);
    const Rect inner = Inset(tier.area, RimIn);
    const float bottom = tier.top - 0.17f;
    const float top = tier.top + ParapetHeight;
    const auto strip = [&](Vec2 from, Vec2 to) {
        AddCameraBlock(works, Rect::FromCorners(from, to), bottom, top);
    };
    strip(outer.Min(), {outer.Max().x, inner.Min().y});
    strip({outer.Min().x, inner.Max().y}, outer.Max());
    strip({outer.Min().x, inner.Min().y}, {inner.Min().x, inner.Max().y});
    strip({inner.Max().x, inner.Min().y}, {outer.Max().x, inner.Max().y});
}

void AddFlatRoof(CityMesh& mesh, const Tier& tier, const Coat& trim, const Coat& roof) {
    const Rect inner = Inset(tier.area, RimIn);
    const float rim = tier.top + ParapetHeight;
    mesh.Band(tier.area, tier.top - 0.55f, rim, RimOut, trim);
    mesh.Skirt(tier.area, rim, inner, rim, trim);
    mesh.Skirt(inner, rim, inner, tier.top, trim.Shaded(0.85f));
    mesh.Floor(inner, tier.top, roof);
}

/// Returns the flat top.
Tier AddMansard(Works& works, CityMesh& mesh, const Tier& below, const Coat& slate,
                const Coat& trim) {
    const Rect foot = Inset(below.area, 1.1f);
    const Tier top{Inset(below.area, 2.1f), below.top, below.top + 3.0f};
    mesh.Skirt(foot, top.bottom, top.area, top.top, slate);
    mesh.Floor(top.area, top.top, slate.Shaded(1.12f));
    AddSolid(works, Inset(below.area, 1.7f), top.bottom, top.top);
    // The foot of the slope, and the dormers on it, stand out of the solid. The lens keeps its
    // radius and margin off the block, so a block a little inside the foot still keeps it out of
    // them, and leaves a hero on the roof's rim room for it.
    AddCameraBlock(works, Inset(below.area, 1.4f), top.bottom, top.bottom + 2.3f);
    for (int side = 0; side < 4; ++side) {
        const Wall wall = Wall::Of(top.area, side);
        const float dormers = std::floor(wall.length / 3.6f);
        for (float dormer = 0.5f; dormer < dormers; ++dormer) {
            const Rect frame{wall.length * dormer / dormers - 0.7f, top.bottom + 0.6f, 1.4f, 1.7f};
            mesh.Slab(wall, frame, 0.9f, trim);
            mesh.Panel(wall, Inset(frame, 0.22f), 0.94f, works.plan.signBoard);
            // A dormer stands further out than the block along the foot: a lens that slides
            // along the roof's foot above that block would look past its cheeks at a hero
            // pressed against the roof, and see only them. Only its upper part is blocked, over
            // the chest of a hero who stands at it, so that the lens does not take him for being
            // inside it.
            const Vec3 low = wall.At(frame.x, top.bottom + 1.6f);
            const Vec3 high = wall.At(frame.x + frame.width, frame.y + frame.height, 0.9f);
            works.MarkBox("CameraBlock", {glm::min(low, high), glm::max(low, high)});
            // Bodies keep out of the whole of it, down to the roof, on the layer that only they
            // meet: the camera goes by the block above alone. The box stands a hand proud of the
            // drawn front, for a body sliding along the roof's foot stands about as far out as the
            // dormer does: pressed into the corner beside its cheek, he would rock on the cheek's
            // edge rather than stand still in the corner and run up the slope from there.
            const Vec3 foot = wall.At(frame.x, top.bottom);
            const Vec3 front = wall.At(frame.x + frame.width, frame.y + frame.height, 1.0f);
            works.MarkBox("Post", {glm::min(foot, front), glm::max(foot, front)});
        }
    }
    return top;
}

void FurnishRoof(Works& works, const District& district, const Building& building,
                 const Tier& roof) {
    const int side = works.random.Range(0, 4);
    const Wall edge = Wall::Of(roof.area, side);
    const bool hasBillboard = building.hiddenBelow[side] == 0.0f && edge.length > 10.0f &&
                              works.Chance(district.billboards);
    if (hasBillboard) {
        AddBillboard(works, district, edge, roof.top);
    }
    if (!hasBillboard && !district.crownProps.empty() && works.Chance(0.7f)) {
        works.Place(works.Pick(district.crownProps), OnGround(roof.area.Center(), roof.top),
                    edge.Heading());
        return;
    }
    const Rect room = Inset(roof.area, 2.0f);
    const Vec2 cells = glm::max(glm::floor(room.Size() / 4.8f), 1.0f);
    for (float x = 0.5f; x < cells.x; ++x) {
        for (float z = 0.5f; z < cells.y; ++z) {
            const Vec3 spot = OnGround(room.Min() + room.Size() * Vec2(x, z) / cells, roof.top);
            const bool blocked = hasBillboard && Dot(edge.start - spot, edge.normal) < 5.0f;
            if (!blocked && !district.roofProps.empty() &&
                works.Chance(std::min(2.6f / (cells.x * cells.y), 0.8f))) {
                works.Place(works.Pick(district.roofProps), spot,
                            90.0f * static_cast<float>(works.random.Index(4)));
            }
        }
    }
}

/// On the corners that a street leads to, where nothing is built over them.
void AddZipPoints(Works& works, const Building& building) {
    for (const Tier& tier : building.tiers) {
        for (int side = 0; side < 4; ++side) {
            const bool isOuterCorner = building.hiddenBelow[(side + 1) % 4] == 0.0f;
            if (building.hiddenBelow[side] == 0.0f &&
                (isOuterCorner || &tier == &building.tiers.front())) {
                works.MarkZipPoint(Wall::Of(tier.area, side).At(0.55f, tier.top + 0.05f, -0.55f));
            }
        }
    }
}

void Build(Works& works, const District& district, const Building& building) {
    CityMesh mesh;
    const Coat trim =
        works.Chance(0.65f) ? Coat(district.trim) : Coat(building.color).Shaded(0.72f);
    const float pierSpacing = works.Chance(district.fins) ? building.facade->size.x * 2.0f : 100.0f;
    const Tier& body = building.tiers.front();
    mesh.Band(body.area, body.bottom - 0.15f, body.bottom + 0.3f, 0.24f, trim);

    for (const Tier& tier : building.tiers) {
        const bool isBody = &tier == &body;
        for (int side = 0; side < 4; ++side) {
            const Wall wall = Wall::Of(tier.area, side);
            const float hidden = isBody ? building.hiddenBelow[side] : 0.0f;
            if (hidden < tier.top) {
                AddWindows(works, mesh, wall, std::max(tier.bottom, hidden), tier.top,
                           *building.facade, building.color);
            }
            if (hidden == 0.0f) {
                AddPiers(mesh, wall, tier, pierSpacing, trim);
            }
            if (hidden == 0.0f && isBody) {
                AddStreetSide(works, mesh, district, building, wall, building.highestBeside[side]);
            }
        }
        AddFlatRoof(mesh, tier, trim, Coat(district.roof).Shaded(works.random.Range(0.88f, 1.12f)));
        AddRimBlocks(works, tier);
        works.Occlude({OnGround(tier.area.Min()), OnGround(tier.area.Max(), tier.top)});
        AddSolid(works, tier.area, isBody ? 0.0f : tier.bottom, tier.top);
    }

    Tier roof = building.tiers.back();
    if (works.Chance(district.mansards)) {
        const Coat slate(Lerp(district.roof.color, works.Pick(district.accents).color, 0.22f));
        roof = AddMansard(works, mesh, roof, slate.Shaded(0.85f), district.trim);
    }
    works.Show(mesh);
    FurnishRoof(works, district, building, roof);
    AddZipPoints(works, building);
}

} // namespace

void AddBuildings(Works& works, const District& district, std::span<const Rect> lots,
                  float heightFactor) {
    std::vector<Building> buildings;
    for (const Rect& lot : lots) {
        buildings.push_back(Design(works, district, lot, heightFactor));
    }
    FindNeighbours(buildings);
    for (const Building& building : buildings) {
        Build(works, district, building);
    }
}

void AddDistantBuilding(Works& works, CityMesh& mesh, const District& district, const Rect& lot,
                        float height) {
    const Facade& facade = *district.facades.front();
    const Vec4 color = works.Pick(district.walls).color;
    const float shoulder = height * works.random.Range(0.65f, 0.92f);
    for (const Tier& tier :
         {Tier{lot, -2.0f, shoulder}, Tier{Inset(lot, lot.width * 0.18f), shoulder, height}}) {
        for (int side = 0; side < 4; ++side) {
            AddWindows(works, mesh, Wall::Of(tier.area, side), tier.bottom, tier.top, facade,
                       color);
        }
        mesh.Floor(tier.area, tier.top, district.roof);
    }
}

} // namespace korvath::asset_builder::city
