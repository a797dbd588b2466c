#include "drive/bot/climber.h"
#include "engine/physics/collider.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "play/whole_game.h"
#include "presentation/animator/unit_animator_utility.h"
#include "presentation/animator/unit_ik.h"
#include "presentation/cameras/camera_manager.h"
#include "support/game/frame_strip.h"
#include "units/body/unit_body.h"
#include "units/contracts/active_skill.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/contracts/unit_animator.h"
#include "units/unit_state/unit_state.h"

namespace korvath {
namespace {

using game_view::Hero;

/// The first level's hero, off his perch, with a wall of the plaza to climb.
class ClimbingTest : public WholeGameTest {
protected:
    void SetUp() override {
        LaunchToBattle();
        JumpOffThePerch();
    }

    /// Turns the camera to look the way of `look`, as a player who climbs a wall has it: a push
    /// at the wall is then up on the stick.
    static void LookAlong(Vec3 look) {
        IThirdPersonCamera& camera = *game_view::Resolve<ICameraManager>().PlayerCamera();
        camera.SetAxisRotations(
            {SignedAngle(axis::Forward, look, axis::Up), camera.AxisRotations().y});
    }

    static bool IsInView(Vec3 point) {
        const Vec3 seen = Camera::Main()->WorldToViewportPoint(point);
        return seen.z > 0.0f && seen.x > 0.0f && seen.x < 1.0f && seen.y > 0.0f && seen.y < 1.0f;
    }
};

TEST_F(ClimbingTest, AHeroWhoPushesAtAWallClimbsItAndHaulsHimselfOntoTheRoof) {
    const std::optional<RaycastHit> wall = Climber::FindWall(*Hero());
    ASSERT_TRUE(wall) << "No wall to climb near " << Hero()->Position().x << ", "
                      << Hero()->Position().z;
    const Vec3 foot{wall->point.x, Hero()->Position().y, wall->point.z};
    const std::optional<RaycastHit> top =
        Physics::Raycast({wall->point - wall->normal * 0.3f + axis::Up * 60.0f, axis::Down}, 60.0f,
                         LayerMask::Of({"Environment"}));
    ASSERT_TRUE(top);
    Hero()->Transform().SetPositionAndRotation(foot + wall->normal * 3.0f,
                                               LookRotation(-wall->normal));
    LookAlong(-wall->normal);
    RunFor(0.3f);
    // Held as they are, as a player holds them: up on the stick is up the wall.
    Push(-wall->normal);

    FrameStrip strip("climb_onto_a_roof");
    const auto isHauling = [] {
        const Handle<IActiveSkill> skill = Hero()->CombatManager().ActiveSkills().ActiveSkill();
        return skill && skill->Key().starts_with("climb_on_roof");
    };
    bool wasClimbing = false;
    bool wasHauling = false;
    float farthestFromWall = 0.0f;
    float farthestHandFromEdge = 0.0f;
    int framesOutOfView = 0;
    int frame = 0;
    float nextPictureAt = 0.0f;
    int handMeasures = 0;
    const bool isOnRoof = RunUntil(
        [&] {
            IUnit& hero = *Hero();
            const bool isClimbing = hero.State().IsClimbing() && !isHauling();
            if (isClimbing) {
                farthestFromWall =
                    std::max(farthestFromWall, Dot(hero.Position() - wall->point, wall->normal));
                framesOutOfView += IsInView(hero.Position() + axis::Up * 0.5f) ? 0 : 1;
            }
            if (isHauling()) {
                // Halfway through the haul both hands are on the edge.
                IUnitIK& ik = hero.Animator().IK();
                for (const IkGoal hand : {IkGoal::LeftHand, IkGoal::RightHand}) {
                    if (ik.GetPosition(hand).Weight() > 0.9f) {
                        const Vec3 grip =
                            hero.Animator().GetBone(UnitAnimatorUtility::GetBone(hand))->Position();
                        ++handMeasures;
                        farthestHandFromEdge = std::max(
                            farthestHandFromEdge, Distance(grip, ik.GetPosition(hand).Position()));
                    }
                }
            }
            wasClimbing = wasClimbing || isClimbing;
            wasHauling = wasHauling || isHauling();
            // Eight pictures on the way up, the rest in the haul.
            const float climbed = hero.Position().y - foot.y;
            if ((isClimbing && climbed >= nextPictureAt) || (isHauling() && ++frame % 9 == 0)) {
                strip.Take();
                nextPictureAt += (top->point.y - foot.y) / 8.0f;
            }
            return wasHauling && !hero.State().IsClimbing() && !isHauling() &&
                   hero.State().IsOnGround();
        },
        60.0f);
    Push({});
    ASSERT_TRUE(wasClimbing) << Hero()->GetInfo();
    ASSERT_TRUE(isOnRoof) << Hero()->GetInfo();
    RunFor(0.5f);
    strip.Take();

    EXPECT_NEAR(Hero()->Position().y, top->point.y, 0.2f);
    // The roof's edge, which may stand out over the wall, as a cornice or a column's cap does.
    const std::optional<RaycastHit> edge = Physics::Raycast(
        {Vec3{wall->point.x, top->point.y - 0.05f, wall->point.z} + wall->normal * 2.0f,
         -wall->normal},
        2.5f, LayerMask::Of({"Environment"}));
    ASSERT_TRUE(edge);
    EXPECT_LT(Dot(Hero()->Position() - edge->point, wall->normal), -0.3f) << "beyond the edge";
    EXPECT_THAT(Hero()->Transform().Up(), IsNear(axis::Up, 0.01f));
    EXPECT_TRUE(Hero()->Body().Gravity());
    EXPECT_LT(farthestFromWall, 0.7f) << "the climber keeps close to the wall";
    EXPECT_GT(handMeasures, 0);
    EXPECT_LT(farthestHandFromEdge, 0.15f) << "the hands hold the edge";
    EXPECT_EQ(framesOutOfView, 0) << "the camera keeps the climber in view";
}

// A climber pulled off the wall by the stick, who then lets go of every key, stays off it: his
// stick reads zero, and nothing takes hold for him.
TEST_F(ClimbingTest, AClimberWhoLetsGoWithNoKeyHeldDoesNotTakeHoldAgain) {
    const std::optional<RaycastHit> wall = Climber::FindWall(*Hero());
    ASSERT_TRUE(wall);
    const Vec3 foot{wall->point.x, Hero()->Position().y, wall->point.z};
    Hero()->Transform().SetPositionAndRotation(foot + wall->normal * 3.0f,
                                               LookRotation(-wall->normal));
    LookAlong(-wall->normal);
    IUnit& hero = *Hero();
    ASSERT_TRUE(RunUntil(
        [&] {
            Push(-wall->normal);
            return hero.State().IsClimbing();
        },
        10.0f))
        << hero.GetInfo();
    // Up the wall for a moment, then straight back on the stick, which lets go.
    Push({});
    Engine::Get<Input>().SendKey(Key::W, true);
    RunFor(0.5f);
    Engine::Get<Input>().SendKey(Key::W, false);
    Engine::Get<Input>().SendKey(Key::S, true);
    ASSERT_TRUE(RunUntil([&] { return !hero.State().IsClimbing(); }, 3.0f)) << hero.GetInfo();
    Engine::Get<Input>().SendKey(Key::S, false);
    Step();
    EXPECT_EQ(hero.State().StickDirection, Vec2(0.0f));

    int framesClimbing = 0;
    int framesSteered = 0;
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        framesClimbing += hero.State().IsClimbing() ? 1 : 0;
        framesSteered += IsZero(hero.State().StickDirection) ? 0 : 1;
    }
    EXPECT_EQ(framesClimbing, 0) << hero.GetInfo();
    EXPECT_EQ(framesSteered, 0);
}

// A sign that stands out from the wall further than a climber steps out, overhead on his way up,
// turns him aside round it, and he climbs on to the roof; he does not let go under it, only to take
// hold again where he lands and climb back up into it.
TEST_F(ClimbingTest, AClimberUnderASignTooDeepToStepOverGoesRoundItToTheRoof) {
    const std::optional<RaycastHit> wall = Climber::FindWall(*Hero());
    ASSERT_TRUE(wall);
    const Vec3 foot{wall->point.x, Hero()->Position().y, wall->point.z};
    const Handle<SceneObject> sign = SceneObject::Create("BladeSign");
    sign->SetLayer(Layer::Named("stage"));
    sign->SetPositionAndRotation(foot + wall->normal * 0.3f + axis::Up * 5.8f,
                                 LookRotation(wall->normal));
    sign->Add<BoxCollider>()->SetSize({0.9f, 1.2f, 0.5f});
    Hero()->Transform().SetPositionAndRotation(foot + wall->normal * 3.0f,
                                               LookRotation(-wall->normal));
    LookAlong(-wall->normal);
    RunFor(0.3f);
    Push(-wall->normal);

    IUnit& hero = *Hero();
    const float top = wall->collider->WorldBounds().max.y;
    // Off the wall, up in the air below its top, once he has taken hold of it.
    int framesOff = 0;
    bool hasClimbed = false;
    const bool isOnRoof = RunUntil(
        [&] {
            const bool isClimbing = hero.State().IsClimbing();
            const float height = hero.Position().y;
            hasClimbed = hasClimbed || isClimbing;
            framesOff += hasClimbed && !isClimbing && height > foot.y + 0.5f && height < top - 0.5f;
            return height > top - 0.3f && hero.State().IsOnGround() && !isClimbing &&
                   !hero.CombatManager().ActiveSkills().HasActive();
        },
        20.0f);
    Push({});
    EXPECT_TRUE(isOnRoof) << hero.GetInfo();
    EXPECT_EQ(framesOff, 0);
}

/// Where a wall of the plaza meets another that stands out from it, the inner corner between them.
struct InnerCorner {
    Vec3 onWall; ///< On the first wall, a shoulder's width from the second.
    Vec3 normal; ///< The first wall's.
    Vec3 toSide; ///< Along the first wall, towards the second.
};

std::optional<InnerCorner> FindInnerCorner() {
    const LayerMask walls = LayerMask::Of({"Environment"});
    const Vec3 middle = game_view::MissionPosition() + axis::Up * 1.2f;
    for (float bearing = 0.0f; bearing < 360.0f; bearing += 15.0f) {
        const std::optional<RaycastHit> wall =
            Physics::Raycast({middle, Euler(0.0f, bearing, 0.0f) * axis::Forward}, 45.0f, walls);
        if (!wall || std::abs(wall->normal.y) > 0.1f) {
            continue;
        }
        const Vec3 normal = Normalized(Horizontal(wall->normal));
        for (const Vec3& along : {Cross(axis::Up, normal), Cross(normal, axis::Up)}) {
            // Along the face, a metre out, to the first wall across the way.
            const Vec3 out = wall->point + normal;
            const std::optional<RaycastHit> side = Physics::Raycast({out, along}, 20.0f, walls);
            if (side && Dot(side->normal, -along) > 0.99f &&
                Physics::Raycast({side->point - along * 0.45f, -normal}, 1.5f, walls)) {
                return InnerCorner{side->point - along * 0.45f - normal, normal, along};
            }
        }
    }
    return std::nullopt;
}

// A climber who pushes squarely into a wall where he has no room to take hold of it, as in an inner
// corner, where his body turning onto the wall would pass through the other, runs up it instead, as
// any hero who can run up walls does; the push is never lost.
TEST_F(ClimbingTest, ASquarePushWithNoRoomToClimbRunsUpTheWall) {
    const std::optional<InnerCorner> corner = FindInnerCorner();
    ASSERT_TRUE(corner) << "no inner corner round the plaza";
    const auto [onWall, normal, toSide] = *corner;
    // Square enough to take hold, a little into the corner, the camera behind the push.
    const Vec3 way = Normalized(-normal * std::cos(0.4f) + toSide * std::sin(0.4f));
    const Vec3 foot{onWall.x, Hero()->Position().y, onWall.z};
    Hero()->Transform().SetPositionAndRotation(foot - way * 2.0f, LookRotation(way));
    IThirdPersonCamera& camera = *game_view::Resolve<ICameraManager>().PlayerCamera();
    camera.SetAxisRotations({SignedAngle(axis::Forward, way, axis::Up), camera.AxisRotations().y});
    RunFor(0.3f);
    Push(way);
    IUnit& hero = *Hero();
    float touchedAt = -1.0f;
    float seconds = 0.0f;
    const bool isRunning = RunUntil(
        [&] {
            seconds += FrameSeconds;
            if (touchedAt < 0.0f && Dot(hero.Position() - onWall, normal) < 0.9f) {
                touchedAt = seconds;
            }
            return hero.State().IsWallRunning() || hero.State().IsClimbing();
        },
        3.0f);
    Push({});
    ASSERT_TRUE(isRunning) << hero.GetInfo();
    EXPECT_TRUE(hero.State().IsWallRunning()) << "no room to take hold: " << hero.GetInfo();
    EXPECT_LT(seconds - touchedAt, 0.5f) << "from the touch of the wall";
}

/// A stack of balconies or fire escapes, one on each storey of a street front: the colliders of
/// the stack, and the lowest landing's.
struct WallPropStack {
    std::vector<Bounds> parts;
    Bounds lowest;
    RaycastHit wall;
};

/// The stack nearest the fight, on a front with open street at its foot.
std::optional<WallPropStack> FindWallPropStack() {
    const auto isLanding = [](Vec3 size) {
        const float wide = std::max(size.x, size.z);
        const float deep = std::min(size.x, size.z);
        return std::abs(size.y - 1.04f) < 0.03f && deep > 0.85f && deep < 1.0f && wide > 2.3f;
    };
    std::vector<Bounds> obstacles;
    for (const Handle<SceneObject>& each : World::Current().Find("City/Obstacles")->Children()) {
        obstacles.push_back(each->Get<Collider>()->WorldBounds());
    }
    std::optional<WallPropStack> nearest;
    for (const Bounds& landing : obstacles) {
        const Vec3 size = landing.Size();
        if (!isLanding(size) || landing.min.y > 12.0f) {
            continue;
        }
        const Vec3 out = size.x < size.z ? axis::Right : axis::Forward;
        for (const Vec3& normal : {out, -out}) {
            const std::optional<RaycastHit> wall =
                Physics::Raycast({landing.Center(), -normal}, 1.2f, LayerMask::Of({"Environment"}));
            const Vec3 foot{landing.Center().x, 0.0f, landing.Center().z};
            const LayerMask solid = LayerMask::Of({"Environment", "stage"});
            if (!wall || Dot(wall->normal, normal) < 0.99f ||
                !Physics::OverlapSphere(foot + normal * 3.0f + axis::Up, 0.6f, solid).empty() ||
                Physics::Raycast({foot + normal * 3.0f + axis::Up, -normal}, 2.9f, solid)) {
                continue;
            }
            WallPropStack stack{{}, landing, *wall};
            for (const Bounds& part : obstacles) {
                const bool isAbove = part.max.x > landing.min.x && part.min.x < landing.max.x &&
                                     part.max.z > landing.min.z && part.min.z < landing.max.z;
                if (isAbove && part.max.y > landing.min.y - 4.0f) {
                    stack.parts.push_back(part);
                }
            }
            const float distance = Distance(foot, game_view::MissionPosition());
            if (!nearest || distance < Distance(Vec3{nearest->lowest.Center().x, 0.0f,
                                                     nearest->lowest.Center().z},
                                                game_view::MissionPosition())) {
                nearest = stack;
            }
        }
    }
    return nearest;
}

// Pushed straight up a street front under a stack of balconies or fire escapes, the climber is
// stopped by the lowest one, or goes round it, or runs up the wall where he has no room to take
// hold: from his feet to his head no part of him is ever in one. He ends on the roof, or lets go
// and is back on the street.
TEST_F(ClimbingTest, AClimberUpAFrontWithBalconiesNeverPassesIntoThem) {
    const std::optional<WallPropStack> stack = FindWallPropStack();
    ASSERT_TRUE(stack) << "no balcony or fire escape over an open street";
    const Vec3 normal = stack->wall.normal;
    const Vec3 foot{stack->wall.point.x, 0.0f, stack->wall.point.z};
    Hero()->Transform().SetPositionAndRotation(foot + normal * 3.0f, LookRotation(-normal));
    // The camera looks at the front, as a player who climbs it would have it: the push is up on the
    // stick.
    IThirdPersonCamera& camera = *game_view::Resolve<ICameraManager>().PlayerCamera();
    camera.SetAxisRotations(
        {SignedAngle(axis::Forward, -normal, axis::Up), camera.AxisRotations().y});
    RunFor(0.5f);

    FrameStrip strip("climb_past_a_balcony");
    float nextPicture = 0.0f;
    float seconds = 0.0f;
    bool wasClimbing = false;
    bool isPushing = true;
    int framesInside = 0;
    float highestHead = 0.0f;
    int standingFrames = 0;
    const auto isInAProp = [&](Vec3 point) {
        return std::ranges::any_of(stack->parts, [&](const Bounds& part) {
            const Vec3 nearestPoint = glm::clamp(point, part.min, part.max);
            return Distance(nearestPoint, point) < 0.15f;
        });
    };
    const bool isDone = RunUntil(
        [&] {
            IUnit& hero = *Hero();
            const bool isClimbing = hero.State().IsClimbing();
            wasClimbing = wasClimbing || isClimbing;
            // Along the wall while he climbs, out of it on a run up it, upright otherwise.
            const Vec3 along = isClimbing ? hero.Transform().Forward() : hero.Transform().Up();
            for (float reach = 0.1f; reach <= 1.7f; reach += 0.2f) {
                if (isInAProp(hero.Position() + along * reach)) {
                    ++framesInside;
                    break;
                }
            }
            if (isClimbing) {
                highestHead = std::max(highestHead, hero.Position().y + along.y * 1.7f);
            }
            // Once he lets go, a push would take hold again.
            if (wasClimbing && !isClimbing) {
                isPushing = false;
            }
            // Up on the stick is up the wall, whichever way the camera looks.
            if (isClimbing) {
                Push({});
                Engine::Get<Input>().SendKey(Key::W, true);
            } else {
                Push(isPushing ? -normal : Vec3{});
            }
            seconds += 1.0f / 60.0f;
            if (seconds >= nextPicture) {
                strip.Take();
                nextPicture += 0.6f;
            }
            const bool isStanding = wasClimbing && !isClimbing && hero.State().IsOnGround() &&
                                    hero.Transform().Up().y > 0.99f &&
                                    !hero.CombatManager().ActiveSkills().HasActive();
            standingFrames = isStanding ? standingFrames + 1 : 0;
            return standingFrames > 30;
        },
        40.0f);
    Push({});
    strip.Take();
    ASSERT_TRUE(wasClimbing) << Hero()->GetInfo();
    EXPECT_TRUE(isDone) << Hero()->GetInfo();
    EXPECT_EQ(framesInside, 0) << "his body passed into a balcony";
    const bool isOnRoof = Hero()->Position().y > stack->lowest.max.y;
    const bool isOnStreet = Hero()->Position().y < 0.2f;
    EXPECT_TRUE(isOnRoof || isOnStreet) << Hero()->GetInfo();
    if (isOnStreet) {
        const float underside =
            std::ranges::min(stack->parts, {}, [](const Bounds& part) { return part.min.y; }).min.y;
        EXPECT_GT(highestHead, underside - 0.6f) << "he climbed up to it";
    }
}

// A glancing run at the front beside the stack runs up the wall into it: the runner stands out from
// the wall, from his feet on it to his head, and no part of him ever passes into a balcony or fire
// escape. He runs round it, or springs off the wall before it.
TEST_F(ClimbingTest, AWallRunTowardsBalconiesNeverPassesIntoThem) {
    // The gang comes out onto the pavement, where one of them may stand in the way of a run-up.
    ClearTheFight();
    const std::optional<WallPropStack> stack = FindWallPropStack();
    ASSERT_TRUE(stack) << "no balcony or fire escape over an open street";
    const Vec3 normal = stack->wall.normal;
    const Vec3 across = Normalized(Cross(normal, axis::Up));
    const float underside =
        std::ranges::min(stack->parts, {}, [](const Bounds& part) { return part.min.y; }).min.y;
    const Vec3 column{stack->wall.point.x, 0.0f, stack->wall.point.z};
    int runs = 0;
    // From either side, setting off so far from the stack's middle that he meets the wall under it
    // or beside it.
    for (const auto& [side, offset] : {std::pair{1.0f, 2.5f}, std::pair{1.0f, 3.5f},
                                       std::pair{-1.0f, 2.5f}, std::pair{-1.0f, 3.5f}}) {
        SCOPED_TRACE(testing::Message() << side << ", " << offset);
        const Vec3 start = column - across * side * offset + normal * 3.0f;
        const Vec3 look = Euler(0.0f, 40.0f * side, 0.0f) * -normal;
        Hero()->Transform().SetPositionAndRotation(start, LookRotation(look));
        Hero()->Body().SetVelocity({});
        IThirdPersonCamera& camera = *game_view::Resolve<ICameraManager>().PlayerCamera();
        camera.SetAxisRotations(
            {SignedAngle(axis::Forward, look, axis::Up), camera.AxisRotations().y});
        RunFor(0.3f);

        bool wasRunning = false;
        float nearestAlong = 1.0e9f;
        int framesInside = 0;
        (void)RunUntil(
            [&] {
                IUnit& hero = *Hero();
                const bool isRunning = hero.State().IsWallRunning();
                wasRunning = wasRunning || isRunning;
                if (isRunning) {
                    for (float reach = 0.1f; reach <= 1.7f; reach += 0.2f) {
                        const Vec3 point = hero.Position() + hero.Transform().Up() * reach;
                        if (std::ranges::any_of(stack->parts, [&](const Bounds& part) {
                                return Distance(glm::clamp(point, part.min, part.max), point) <
                                       0.15f;
                            })) {
                            ++framesInside;
                            break;
                        }
                    }
                    if (hero.Position().y > underside - 1.0f) {
                        nearestAlong =
                            std::min(nearestAlong, std::abs(Dot(hero.Position() - column, across)));
                    }
                }
                Engine::Get<Input>().SendKey(Key::W, !wasRunning || isRunning);
                return wasRunning && !isRunning;
            },
            6.0f);
        Engine::Get<Input>().SendKey(Key::W, false);
        RunFor(2.0f);
        if (!wasRunning) {
            continue;
        }
        ++runs;
        EXPECT_EQ(framesInside, 0) << "his body passed into a balcony";
        // The stack is 3 m wide round its middle.
        EXPECT_LT(nearestAlong, 1.5f) << "the run came up to it";
    }
    EXPECT_GT(runs, 0) << "no glancing push ran up the wall";
}

} // namespace
} // namespace korvath
