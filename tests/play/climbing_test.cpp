#include "drive/bot/climber.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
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

    /// Holds the keys that push the hero that way, as the camera looks now.
    static void Push(Vec3 direction) {
        const Vec2 look = game_view::Resolve<ICameraManager>().PlayerCamera()->Forward();
        const Vec3 way = Normalized(Horizontal(direction));
        const float ahead = way.x * look.x + way.z * look.y;
        const float right = way.x * look.y - way.z * look.x;
        Input& input = Engine::Get<Input>();
        input.SendKey(Key::W, ahead > 0.38f);
        input.SendKey(Key::S, ahead < -0.38f);
        input.SendKey(Key::D, right > 0.38f);
        input.SendKey(Key::A, right < -0.38f);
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
            Push(-wall->normal);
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
    EXPECT_LT(Dot(Hero()->Position() - wall->point, wall->normal), -0.3f) << "beyond the edge";
    EXPECT_THAT(Hero()->Transform().Up(), IsNear(axis::Up, 0.01f));
    EXPECT_TRUE(Hero()->Body().Gravity());
    EXPECT_LT(farthestFromWall, 0.7f) << "the climber keeps close to the wall";
    EXPECT_GT(handMeasures, 0);
    EXPECT_LT(farthestHandFromEdge, 0.15f) << "the hands hold the edge";
    EXPECT_EQ(framesOutOfView, 0) << "the camera keeps the climber in view";
}

} // namespace
} // namespace korvath
