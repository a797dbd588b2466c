#include "drive/drive_options.h"
#include "drive/save_preparation.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/routines/routine.h"
#include "engine/scene/world.h"
#include "levels/game_factory.h"
#include "levels/spawning/spawn_point.h"
#include "play/plazas.h"
#include "play/whole_game.h"
#include "presentation/cameras/camera_manager.h"
#include "units/body/unit_body.h"
#include "units/contracts/active_skill.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/contracts/unit_movement.h"
#include "units/unit_state/unit_state.h"

namespace korvath {
namespace {

using game_view::Hero;

/// A place to push at: a point on a wall's face at the height of a hero's chest, its normal, and
/// the ground or roof that the hero stands on before it.
struct Spot {
    Vec3 point;
    Vec3 normal;
    float floor = 0.0f;
    std::string what;
    /// How far back from the wall a push sets off.
    float runUp = 3.0f;
    /// The height of the wall's top: a hero above it has gone over.
    float top = 0.0f;
};

/// How a push went, where it stood still the longest.
struct Stall {
    float seconds = 0.0f;
    std::string where;
    /// Pressed against a prop, such as a kiosk or a booth, that stands by the wall.
    bool isAtProp = false;
};

const LayerMask Solid = LayerMask::Of({"Environment", "stage", "StreetPost"});
const LayerMask Buildings = LayerMask::Of({"Environment"});
const LayerMask Props = LayerMask::Of({"stage", "DestroyableObject", "StreetPost"});

/// A run of this many seconds in which the hero stays within `InPlace` of where it began counts as
/// standing still; so does one that ends within `InPlace` of where a second before began.
constexpr float LongestStall = 0.5f;
constexpr float InPlace = 0.3f;
/// Seconds of the push, from the hero's first touch of the wall.
constexpr float PushSeconds = 2.5f;

std::optional<float> FloorUnder(Vec3 point) {
    const std::optional<RaycastHit> floor =
        Physics::Raycast({point + axis::Up * 0.5f, axis::Down}, 3.0f, {Solid, Triggers::Ignore});
    if (!floor || floor->normal.y < 0.9f) {
        return std::nullopt;
    }
    return floor->point.y;
}

/// A wall face found by a ray, kept unless one already kept lies on the same face near it.
void Keep(std::vector<Spot>& spots, const RaycastHit& hit, float floor, std::string what,
          float runUp = 3.0f) {
    if (std::abs(hit.normal.y) > 0.1f || !Buildings.Contains(hit.collider->Object().GetLayer())) {
        return;
    }
    const Vec3 normal = Normalized(Horizontal(hit.normal));
    const bool isNear = std::ranges::any_of(spots, [&](const Spot& spot) {
        return Dot(spot.normal, normal) > 0.95f && Distance(spot.point, hit.point) < 3.0f;
    });
    if (!isNear) {
        spots.push_back(
            {hit.point, normal, floor, std::move(what), runUp, hit.collider->WorldBounds().max.y});
    }
}

/// The fronts round the plaza, as seen from its middle, and the sides of what stands in front of
/// them, as a tower in a corner of the plaza.
void AddPlazaWalls(std::vector<Spot>& spots, Vec3 middle) {
    for (float bearing = 0.0f; bearing < 360.0f; bearing += 5.0f) {
        const Vec3 way = Euler(0.0f, bearing, 0.0f) * axis::Forward;
        const std::optional<RaycastHit> hit =
            Physics::Raycast({middle + axis::Up * 1.2f, way}, 45.0f, {Solid, Triggers::Ignore});
        if (hit) {
            Keep(spots, *hit, middle.y, fmt::format("front at {} degrees", bearing));
        }
    }
}

/// Under the lowest landings of the fire escapes and balconies near the plaza, where a push
/// meets the wall below them and a glancing run goes up into them.
void AddWallsUnderLandings(std::vector<Spot>& spots, Vec3 middle) {
    int added = 0;
    for (const Handle<SceneObject>& each : World::Current().Find("City/Obstacles")->Children()) {
        const Bounds landing = each->Get<Collider>()->WorldBounds();
        const Vec3 size = landing.Size();
        const float deep = std::min(size.x, size.z);
        if (std::abs(size.y - 1.04f) > 0.03f || deep < 0.85f || deep > 1.0f ||
            std::max(size.x, size.z) < 2.3f || landing.min.y > 6.0f ||
            Length(Horizontal(landing.Center() - middle)) > 45.0f || added >= 4) {
            continue;
        }
        const Vec3 out = size.x < size.z ? axis::Right : axis::Forward;
        for (const Vec3& normal : {out, -out}) {
            const Vec3 front = landing.Center() + normal * (deep * 0.5f + 1.5f);
            const Vec3 chest{front.x, middle.y + 1.2f, front.z};
            const std::optional<RaycastHit> wall =
                Physics::Raycast({chest, -normal}, 3.0f, {Solid, Triggers::Ignore});
            if (wall && Dot(wall->normal, normal) > 0.99f) {
                Keep(spots, *wall, middle.y, "wall under a landing");
                ++added;
            }
        }
    }
}

/// The mansard roofs near the plaza: a block three metres tall on a roof, pushed at from the gutter
/// ledge round it.
void AddMansards(std::vector<Spot>& spots, Vec3 middle) {
    for (const Handle<SceneObject>& each : World::Current().Find("City/Walls")->Children()) {
        const Bounds block = each->Get<Collider>()->WorldBounds();
        if (std::abs(block.Size().y - 3.0f) > 0.05f || block.min.y < 3.0f ||
            Length(Horizontal(block.Center() - middle)) > 45.0f) {
            continue;
        }
        for (const Vec3& normal : {axis::Right, -axis::Right, axis::Forward, -axis::Forward}) {
            const Vec3 half = block.Size() * 0.5f;
            const Vec3 chest = block.Center() + normal * (Dot(half, glm::abs(normal)) + 0.8f) +
                               axis::Up * (1.2f - half.y);
            const std::optional<RaycastHit> wall =
                Physics::Raycast({chest, -normal}, 1.5f, {Solid, Triggers::Ignore});
            if (wall && &wall->collider->Object() == &*each) {
                Keep(spots, *wall, block.min.y, "mansard", 1.0f);
            }
        }
    }
}

/// What stands on the ground round a plaza and is pushed at as a wall is, known by the size of the
/// box that it stands in.
struct PropKind {
    const char* what;
    Vec3 size; ///< Its width, height and depth, in either order across.
    float reach = 45.0f;
};
const PropKind PropKinds[] = {
    {"market stall", {3.4f, 2.4f, 1.8f}},
    {"quay railing", {6.0f, 1.1f, 0.3f}, 60.0f},
    {"sculpture", {3.6f, 4.0f, 3.6f}},
    {"perch post", {2.0f, 8.0f, 2.0f}},
    {"perch post", {1.9f, 8.0f, 1.9f}},
    {"column's plinth", {2.8f, 1.0f, 2.8f}},
    {"column", {1.4f, 7.7f, 1.4f}},
    {"vending machine", {1.2f, 2.0f, 0.8f}},
    // Posts too thin to climb, which a hero who runs into one goes round.
    {"old lamp post", {0.3f, 3.9f, 0.3f}},
    {"street lamp post", {0.24f, 6.2f, 0.24f}},
    {"traffic light post", {0.28f, 6.0f, 0.28f}},
    {"banner pole", {0.18f, 7.0f, 0.18f}},
    // Low enough to vault.
    {"bench", {2.0f, 0.9f, 0.6f}},
    {"post box", {0.6f, 1.2f, 0.5f}},
    {"hydrant", {0.5f, 0.85f, 0.4f}},
};

const PropKind* KindOf(const Bounds& box) {
    const Vec3 size = box.Size();
    for (const PropKind& kind : PropKinds) {
        const bool isAcross =
            std::abs(size.x - kind.size.x) < 0.05f && std::abs(size.z - kind.size.z) < 0.05f;
        const bool isAlong =
            std::abs(size.x - kind.size.z) < 0.05f && std::abs(size.z - kind.size.x) < 0.05f;
        if (std::abs(size.y - kind.size.y) < 0.05f && (isAcross || isAlong)) {
            return &kind;
        }
    }
    return nullptr;
}

/// The run-up that fits before a face with `room` metres clear in front of it.
float RunUpIn(float room) {
    return std::clamp(room - 0.7f, 0.6f, 3.0f);
}

/// The props that stand on the plaza's ground: the market stalls, sculptures and the hero's perch
/// round it, the vending machines on it and on the kerbs near it, and the railing along the quay
/// where the plaza lies by the sea. Where
/// a prop stands close before a house, the front across the gap is pushed at too, from inside it.
void AddProps(std::vector<Spot>& spots, Vec3 middle) {
    for (const char* group : {"City/Walls", "City/Obstacles", "City/Parapets", "City/Posts"}) {
        for (const Handle<SceneObject>& each : World::Current().Find(group)->Children()) {
            const Bounds box = each->Get<Collider>()->WorldBounds();
            const PropKind* kind = KindOf(box);
            if (!kind || box.min.y > middle.y + 0.5f ||
                Length(Horizontal(box.Center() - middle)) > kind->reach) {
                continue;
            }
            const Vec3 size = box.Size();
            for (const Vec3& normal : {axis::Right, -axis::Right, axis::Forward, -axis::Forward}) {
                const Vec3 half = size * 0.5f;
                // The ends of a railing meet the next length of it.
                if (Length(Cross(normal, half)) < 0.5f) {
                    continue;
                }
                const Vec3 face = box.Center() + normal * (Dot(half, glm::abs(normal)) + 0.5f) +
                                  axis::Up * (std::min(1.2f, half.y) - half.y);
                const std::optional<RaycastHit> hit =
                    Physics::Raycast({face, -normal}, 1.0f, {Solid, Triggers::Ignore});
                if (!hit || &hit->collider->Object() != &*each) {
                    continue;
                }
                const std::optional<RaycastHit> across = Physics::Raycast(
                    {hit->point + normal * 0.05f, normal}, 3.5f, {Solid, Triggers::Ignore});
                const float room = across ? across->distance : 3.5f;
                spots.push_back(
                    {hit->point, normal, box.min.y, kind->what, RunUpIn(room), box.max.y});
                // A front, not the corner of a house beside the prop: that is another push.
                const auto isFront = [&] {
                    const Bounds front = across->collider->WorldBounds();
                    const Vec3 along = Cross(axis::Up, normal);
                    const float at = Dot(across->point, along);
                    const float ends[] = {Dot(front.min, along), Dot(front.max, along)};
                    return std::min(std::abs(at - ends[0]), std::abs(at - ends[1])) > 0.5f;
                };
                if (across && std::abs(across->normal.y) < 0.1f &&
                    Buildings.Contains(across->collider->Object().GetLayer()) && isFront()) {
                    spots.push_back({across->point, Normalized(Horizontal(across->normal)),
                                     box.min.y, fmt::format("front behind a {}", kind->what),
                                     RunUpIn(room), across->collider->WorldBounds().max.y});
                }
            }
        }
    }
}

class WallPushTest : public WholeGameTest, public testing::WithParamInterface<const char*> {
protected:
    void LaunchAs(const std::string& hero) {
        ASSERT_NO_FATAL_FAILURE(LaunchIntoFight(DriveOptions{.hero = hero}));
        JumpOffThePerch();
        ClearTheFight();
    }

    /// Lets the hero come off whatever wall he is on, as a player does, and stands him at `feet`,
    /// facing `way`, at rest.
    void StandAt(Vec3 feet, Vec3 way) {
        Push({});
        IUnit& hero = *Hero();
        Input& input = Engine::Get<Input>();
        bool isJumping = false;
        const auto isStanding = [&] {
            // Back on the stick lets go of a climb; the swing's button jumps off a run.
            input.SendKey(Key::S, hero.State().IsClimbing());
            isJumping = hero.State().IsWallRunning() && !isJumping;
            input.SendKey(Key::Space, isJumping);
            const std::string tactic = hero.Movement().CurrentMoveTactic();
            return hero.State().IsOnGround() && !hero.Has(attr::UsingSkill) &&
                   (tactic == "GroundedMovementState" || tactic == "SittingCrouchMovementState");
        };
        const bool isOff = RunUntil(isStanding, 8.0f);
        input.SendKey(Key::S, false);
        input.SendKey(Key::Space, false);
        ASSERT_TRUE(isOff) << hero.GetInfo();
        hero.Transform().SetPositionAndRotation(feet, LookRotation(way));
        hero.Body().SetVelocity({});
        ASSERT_TRUE(RunUntil(isStanding, 2.0f)) << hero.GetInfo();
    }

    /// Turns the camera to look `look` degrees off `way`, and holds the keys that push that way.
    void LookAndPush(Vec3 way, float look) {
        IThirdPersonCamera& camera = *game_view::Resolve<ICameraManager>().PlayerCamera();
        const Vec3 sight = Euler(0.0f, look, 0.0f) * way;
        camera.SetAxisRotations(
            {SignedAngle(axis::Forward, sight, axis::Up), camera.AxisRotations().y});
        // The lens swings round to its new heading over some frames, and the keys are chosen for
        // where it looks once there, as a player chooses them; else they push along the way that
        // it looked before. Near a wall it may keep a little off that heading.
        const Vec2 sightOnGround = Normalized(Vec2(sight.x, sight.z));
        (void)RunUntil([&] { return Dot(camera.Forward(), sightOnGround) > 0.98f; }, 1.0f);
        Push(way);
    }

    /// Pushes `angle` degrees off squarely at the spot, the camera looking `look` degrees off the
    /// way of the push, with the keys that point that way held throughout as a player holds them.
    /// Returns the longest stall after the hero first touches the wall, if any push stalls.
    Stall PushAt(const Spot& spot, float angle, float look) {
        const Vec3 way = Euler(0.0f, angle, 0.0f) * -spot.normal;
        const Vec3 meet{spot.point.x, spot.floor, spot.point.z};
        const Vec3 start = meet - way * spot.runUp;
        const std::optional<float> floor = FloorUnder(start);
        const Vec3 chest{start.x, spot.floor + 1.0f, start.z};
        if (!floor || std::abs(*floor - spot.floor) > 0.3f ||
            !Physics::OverlapSphere(chest, 0.45f, {Solid, Triggers::Ignore}).empty() ||
            Physics::Linecast(chest, spot.point + spot.normal * 0.05f, {Solid, Triggers::Ignore})) {
            return {};
        }
        StandAt({start.x, *floor, start.z}, way);
        if (testing::Test::HasFatalFailure()) {
            return {};
        }
        LookAndPush(way, look);
        ++pushes;

        IUnit& hero = *Hero();
        std::vector<Vec3> path;
        Stall worst;
        const auto isHauling = [&] {
            const Handle<IActiveSkill> skill = hero.CombatManager().ActiveSkills().ActiveSkill();
            return skill && skill->Key().starts_with("climb_on_roof");
        };
        const int frames = static_cast<int>(PushSeconds / FrameSeconds);
        const int stallFrames = static_cast<int>(LongestStall / FrameSeconds);
        for (int frame = 0; frame < 180 + frames; ++frame) {
            Step();
            const IUnitState& state = hero.State();
            const bool isTouching = Dot(hero.Position() - spot.point, spot.normal) < 0.9f ||
                                    state.IsClimbing() || state.IsWallRunning();
            if (path.empty() && !isTouching) {
                continue;
            }
            // A haul over the edge holds the climber while its clip plays out.
            if (isHauling()) {
                path.clear();
                path.push_back(hero.Position());
                continue;
            }
            path.push_back(hero.Position());
            // Over the top, off and away, or round the wall's end: what he meets next is another
            // push.
            const float out = Dot(hero.Position() - spot.point, spot.normal);
            if (path.size() > static_cast<std::size_t>(frames) || out > 2.5f || out < -0.5f ||
                hero.Position().y > spot.top - 0.3f || hero.Position().y < spot.floor - 1.0f) {
                break;
            }
            if (path.size() <= static_cast<std::size_t>(stallFrames)) {
                continue;
            }
            // Still, or back where he was a second ago.
            const auto window = std::span(path).last(stallFrames + 1);
            const bool isStill = std::ranges::all_of(
                window, [&](Vec3 at) { return Distance(at, window.front()) < InPlace; });
            const bool isBack =
                path.size() > static_cast<std::size_t>(2 * stallFrames) &&
                Distance(path.back(), path[path.size() - 1 - 2 * stallFrames]) < InPlace &&
                !isStill;
            if (isStill || isBack) {
                // What his way meets, at his shin, his knee and his chest.
                std::string ahead;
                const Vec3 heading = IsZero(Horizontal(hero.Body().Velocity()))
                                         ? way
                                         : Normalized(Horizontal(hero.Body().Velocity()));
                for (const float height : {0.15f, 0.4f, 1.2f}) {
                    const std::optional<RaycastHit> hit = Physics::Raycast(
                        {hero.Position() + hero.Transform().Up() * height, heading}, 1.5f,
                        {Solid, Triggers::Ignore});
                    if (hit) {
                        const Bounds box = hit->collider->WorldBounds();
                        ahead += fmt::format("{} m ahead at {} m, {} from {} to {}; ",
                                             hit->distance, height, hit->collider->Object().Name(),
                                             testing::PrintToString(box.min),
                                             testing::PrintToString(box.max));
                    }
                }
                const float seconds = (isBack ? 2.0f : 1.0f) * LongestStall;
                // On his feet against something that stands on the ground beside the wall;
                // a cornice, a ledge or a fire escape is part of the wall.
                const float reach = hero.Body().Radius() + 0.15f;
                const bool isAtProp =
                    state.IsOnGround() && !state.IsClimbing() && !state.IsWallRunning() &&
                    std::ranges::any_of(std::array{0.4f, 1.2f}, [&](float up) {
                        return std::ranges::any_of(
                            Physics::OverlapSphere(hero.Position() + axis::Up * up, reach,
                                                   {Props, Triggers::Ignore}),
                            [&](const Handle<Collider>& prop) {
                                return prop->WorldBounds().min.y < spot.floor + 0.2f;
                            });
                    });
                worst = {seconds,
                         fmt::format("{} at {} pushed {} degrees off it, the camera {} degrees "
                                     "off the push: {} after {:.2f} s, {}; {}",
                                     spot.what, testing::PrintToString(spot.point), angle, look,
                                     isStill ? "still" : "back again",
                                     static_cast<float>(path.size()) * FrameSeconds, ahead,
                                     hero.GetInfo()),
                         isAtProp};
                break;
            }
        }
        Push({});
        return worst;
    }

    int pushes = 0;
};

TEST_P(WallPushTest, APushAtAWallAlwaysClimbsRunsOrSlidesAlongIt) {
    for (const char* heroId : {"Vornik", "Zeffa", "Ruxmar"}) {
        SCOPED_TRACE(heroId);
        LaunchAs(heroId);
        ASSERT_FALSE(HasFatalFailure());
        const Vec3 middle = MissionPoint(GetParam());
        std::vector<Spot> spots;
        AddPlazaWalls(spots, middle);
        AddWallsUnderLandings(spots, middle);
        AddMansards(spots, middle);
        AddProps(spots, middle);
        ASSERT_GE(spots.size(), 4u);
        // The lamps along the kerbs round every plaza stop a hero, rather than let him through.
        EXPECT_TRUE(std::ranges::any_of(
            spots, [](const Spot& spot) { return spot.what.ends_with("lamp post"); }));
        pushes = 0;
        std::vector<std::string> stalls;
        // Every angle with the camera behind the push, so that the keys push ahead; then square at
        // it with the camera looking along the wall, so that they push to the side.
        std::vector<std::pair<float, float>> ways;
        for (const float angle :
             {0.0f, 30.0f, -30.0f, 45.0f, -45.0f, 60.0f, -60.0f, 80.0f, -80.0f}) {
            ways.emplace_back(angle, 0.0f);
        }
        ways.emplace_back(0.0f, 90.0f);
        ways.emplace_back(0.0f, -90.0f);
        for (const Spot& spot : spots) {
            for (const auto& [angle, look] : ways) {
                const Stall stall = PushAt(spot, angle, look);
                ASSERT_FALSE(HasFatalFailure());
                if (stall.seconds > 0.0f) {
                    stalls.push_back((stall.isAtProp ? "at a prop beside the wall: " : "") +
                                     stall.where);
                }
            }
        }
        std::cout << heroId << " at " << GetParam() << ": " << spots.size() << " spots, " << pushes
                  << " pushes, " << stalls.size() << " stalled\n";
        EXPECT_GT(pushes, 20);
        for (const std::string& stall : stalls) {
            ADD_FAILURE() << stall;
        }
    }
}

// The crates round a plaza stand in rows with gaps between them narrower than a hero. One who
// runs into a row a little off square slides along it, past the gaps, as along a wall.
TEST_P(WallPushTest, APushAlmostSquareAtARowOfCratesSlidesAlongIt) {
    LaunchAs("Ruxmar");
    ASSERT_FALSE(HasFatalFailure());
    const Vec3 middle = MissionPoint(GetParam());
    std::vector<Bounds> crates;
    for (const Handle<SceneObject>& each : World::Current().Find("City/Breakables")->Children()) {
        const Bounds box = each->Get<Collider>()->WorldBounds();
        if (Length(Horizontal(box.Center() - middle)) < 40.0f) {
            crates.push_back(box);
        }
    }
    int gaps = 0;
    for (std::size_t one = 0; one < crates.size(); ++one) {
        for (std::size_t other = 0; other < crates.size(); ++other) {
            const Vec3 between = Horizontal(crates[other].Center() - crates[one].Center());
            if (Length(between) > 1.6f || Length(between) < 1.1f) {
                continue;
            }
            const Vec3 along = Normalized(between);
            const Vec3 seam = (crates[one].Center() + crates[other].Center()) * 0.5f;
            for (const Vec3& out : {Vec3(along.z, 0.0f, -along.x), Vec3(-along.z, 0.0f, along.x)}) {
                const Vec3 start = Vec3(seam.x, middle.y, seam.z) + out * 2.5f - along * 0.9f;
                const Vec3 chest = start + axis::Up;
                const std::optional<float> floor = FloorUnder(start);
                if (!floor ||
                    !Physics::OverlapSphere(chest, 0.6f, {Solid, Triggers::Ignore}).empty()) {
                    continue;
                }
                SCOPED_TRACE(testing::PrintToString(seam) + " from " + testing::PrintToString(out));
                const Vec3 way = Normalized(-out + along * std::tan(13.0f * DegreesToRadians));
                StandAt({start.x, *floor, start.z}, way);
                ASSERT_FALSE(HasFatalFailure());
                LookAndPush(way, 0.0f);
                ++gaps;
                const auto isPast = [&] { return Dot(Hero()->Position() - seam, along) > 0.8f; };
                EXPECT_TRUE(RunUntil(isPast, 2.5f)) << Hero()->GetInfo();
                Push({});
            }
        }
    }
    EXPECT_GT(gaps, 0);
}

INSTANTIATE_TEST_SUITE_P(Plazas, WallPushTest,
                         testing::Values("MissionA", "MissionB", "MissionC", "MissionD", "MissionE",
                                         "MissionF", "MissionG", "MissionH", "MissionI", "MissionJ",
                                         "MissionK", "MissionL"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

} // namespace
} // namespace korvath
