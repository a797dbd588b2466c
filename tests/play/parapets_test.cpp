#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "play/whole_game.h"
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

} // namespace
} // namespace korvath
