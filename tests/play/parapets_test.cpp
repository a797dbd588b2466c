#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "play/whole_game.h"
#include "presentation/cameras/camera_manager.h"
#include "units/body/unit_body.h"
#include "units/contracts/active_skill.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/unit_state/unit_state.h"

namespace korvath {
namespace {

using game_view::Hero;

/// The hero on the ground of the first level's plaza, with the camera behind him.
class ParapetsTest : public WholeGameTest {
protected:
    void SetUp() override {
        LaunchToBattle();
        // Wherever the jump ends, the hero is then put down by the plaza's parapets.
        JumpOffThePerch();
        RunFor(0.5f);
    }

    /// A parapet near the hero with clear ground between it and a place a few metres back along
    /// the camera's line, and that place.
    std::pair<Handle<SceneObject>, Vec3> ParapetAhead() const {
        Vec3 ahead = Camera::Main()->Object().Forward();
        ahead = Normalized(Vec3{ahead.x, 0.0f, ahead.z});
        const LayerMask solid = LayerMask::Of({"Environment", "stage"});
        for (const Handle<SceneObject>& parapet :
             World::Current().Find("City/Parapets")->Children()) {
            const Vec3 target{parapet->Position().x, 0.0f, parapet->Position().z};
            if (Distance(target, game_view::MissionPosition()) > 40.0f) {
                continue;
            }
            const Vec3 start = target - ahead * 5.0f;
            const std::optional<RaycastHit> hit =
                Physics::Raycast({start + axis::Up * 0.4f, ahead}, 5.0f, solid);
            if (hit && &hit->collider->Object() == &*parapet &&
                Physics::OverlapSphere(start + axis::Up * 0.6f, 0.5f, solid).empty()) {
                return {parapet, start};
            }
        }
        return {};
    }

    static void LookAlong(Vec3 look) {
        IThirdPersonCamera& camera = *game_view::Resolve<ICameraManager>().PlayerCamera();
        camera.SetAxisRotations(
            {SignedAngle(axis::Forward, look, axis::Up), camera.AxisRotations().y});
    }
};

TEST_F(ParapetsTest, AHeroWhoRunsIntoAParapetJumpsOverIt) {
    const auto [parapet, start] = ParapetAhead();
    ASSERT_TRUE(parapet) << "No parapet with room before it";
    Hero()->Transform().SetPosition(start);
    Engine::Get<Input>().SendKey(Key::W, true);
    const auto jumping = [] {
        const IActiveSkillsManager& skills = Hero()->CombatManager().ActiveSkills();
        return skills.HasActive() && skills.ActiveSkill()->Key().starts_with("hero_jump");
    };
    EXPECT_TRUE(RunUntil(jumping, 3.0f));
    EXPECT_TRUE(RunUntil([] { return !Hero()->State().IsOnGround(); }, 1.0f));
    Engine::Get<Input>().SendKey(Key::W, false);
}

// The perch's column stands on a broad plinth. A hero who runs at the column jumps onto the plinth,
// and pushing on at the column from there he does not jump again, only to drop back onto the
// plinth.
TEST_F(ParapetsTest, AHeroOnTopOfAParapetDoesNotJumpItAgain) {
    Handle<SceneObject> plinth;
    for (const Handle<SceneObject>& parapet : World::Current().Find("City/Parapets")->Children()) {
        const Bounds box = parapet->Get<Collider>()->WorldBounds();
        if (box.Size().x > 2.5f && box.Size().z > 2.5f && box.Size().y > 0.9f &&
            Distance(parapet->Position(), game_view::MissionPosition()) < 40.0f) {
            plinth = parapet;
        }
    }
    ASSERT_TRUE(plinth) << "No column near the plaza";
    const Bounds box = plinth->Get<Collider>()->WorldBounds();
    const Vec3 middle = box.Center();
    // On the plinth's top, facing the column.
    const Vec3 feet{middle.x, box.max.y, middle.z - box.Size().z * 0.5f + 0.45f};
    Hero()->Transform().SetPositionAndRotation(feet, LookRotation(axis::Forward));
    ASSERT_TRUE(RunUntil([] { return Hero()->State().IsOnGround(); }, 1.0f));
    Push(axis::Forward);
    int framesJumping = 0;
    (void)RunUntil(
        [&] {
            const IActiveSkillsManager& skills = Hero()->CombatManager().ActiveSkills();
            framesJumping +=
                skills.HasActive() && skills.ActiveSkill()->Key().starts_with("hero_jump");
            return false;
        },
        1.5f);
    Push({});
    EXPECT_EQ(framesJumping, 0) << Hero()->GetInfo();
}

// The benches along the plaza's edge are knee high: a hero who runs at one, square or at a slant,
// from the plaza or from the pavement behind, jumps it as he jumps a planter, and never runs
// through it.
TEST_F(ParapetsTest, AHeroWhoRunsAtABenchJumpsItAndNeverPassesThroughIt) {
    ClearTheFight();
    const LayerMask solid = LayerMask::Of({"Environment", "stage", "StreetPost"});
    int runs = 0;
    for (const Handle<SceneObject>& parapet : World::Current().Find("City/Parapets")->Children()) {
        const Bounds box = parapet->Get<Collider>()->WorldBounds();
        const Vec3 size = box.Size();
        const bool isBench = std::abs(size.y - 0.9f) < 0.05f &&
                             std::abs(std::max(size.x, size.z) - 2.0f) < 0.05f &&
                             std::abs(std::min(size.x, size.z) - 0.6f) < 0.05f;
        if (!isBench || Distance(box.Center(), game_view::MissionPosition()) > 40.0f) {
            continue;
        }
        const Vec3 across = size.x < size.z ? axis::Right : axis::Forward;
        const Vec3 middle{box.Center().x, box.min.y, box.Center().z};
        for (const Vec3& out : {across, -across}) {
            for (const float angle : {0.0f, 40.0f, -40.0f}) {
                const Vec3 way = Euler(0.0f, angle, 0.0f) * -out;
                const Vec3 start = middle - way * 3.0f;
                if (!Physics::OverlapSphere(start + axis::Up, 0.6f, solid).empty() ||
                    !Physics::Raycast({start + axis::Up * 0.5f, axis::Down}, 1.0f, solid)) {
                    continue;
                }
                SCOPED_TRACE(testing::PrintToString(middle) + " from " +
                             testing::PrintToString(out) + " at " + std::to_string(angle));
                ++runs;
                Push({});
                (void)RunUntil([] { return !Hero()->Has(attr::UsingSkill); }, 4.0f);
                Hero()->Transform().SetPositionAndRotation(start, LookRotation(way));
                Hero()->Body().SetVelocity({});
                ASSERT_TRUE(RunUntil([] { return Hero()->State().IsOnGround(); }, 2.0f));
                LookAlong(way);
                RunFor(0.2f);
                Push(way);
                int framesInside = 0;
                const auto isPast = [&] {
                    const Vec3 at = Hero()->Position();
                    const bool isOver = at.x > box.min.x && at.x < box.max.x && at.z > box.min.z &&
                                        at.z < box.max.z;
                    framesInside += isOver && at.y < box.max.y - 0.1f;
                    return Dot(at - middle, -out) > 1.0f;
                };
                EXPECT_TRUE(RunUntil(isPast, 3.0f)) << Hero()->GetInfo();
                EXPECT_EQ(framesInside, 0) << "ran through the bench";
            }
        }
    }
    EXPECT_GE(runs, 6) << "No bench with room round it near the plaza";
}

} // namespace
} // namespace korvath
