#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/effects/line_renderer.h"
#include "play/whole_game.h"
#include "presentation/web_strands/math_web.h"
#include "presentation/web_strands/web_cone_effect.h"
#include "units/body/unit_body.h"
#include "units/contracts/unit_animator.h"
#include "units/unit.h"

namespace korvath {
namespace {

using game_view::Hero;

/// What the player sees of the hero, frame by frame.
struct Sight {
    int frames = 0;
    int chestHidden = 0;
    int lensInside = 0;
    int lensInHero = 0;
    float nearest = 1.0e9f;

    void Look() {
        const Handle<IUnit> hero = Hero();
        if (!hero || !hero->IsActive()) {
            return;
        }
        // The city's solid colliders, crates among them; no trigger, and nobody's body.
        const QueryFilter solid(LayerMask::Of({"Environment", "stage", "DestroyableObject"}),
                                Triggers::Ignore);
        const Vec3 lens = Camera::Main()->Object().Position();
        const Vec3 chest = hero->Animator().GetBone(HumanoidBone::Chest)->Position();
        ++frames;
        chestHidden += Physics::Linecast(lens, chest, solid).has_value() ? 1 : 0;
        lensInside += Physics::OverlapSphere(lens, 0.05f, solid).empty() ? 0 : 1;
        const float distance = Distance(lens, chest);
        lensInHero += distance < hero->Body().Radius() + 0.2f ? 1 : 0;
        nearest = std::min(nearest, distance);
    }
};

void PrintTo(const Sight& sight, std::ostream* out) {
    *out << sight.frames << " frames, chest hidden in " << sight.chestHidden
         << ", lens inside a collider in " << sight.lensInside << ", in the hero in "
         << sight.lensInHero << ", nearest " << sight.nearest;
}

class CameraSightTest : public WholeGameTest {
protected:
    /// Every frame of a fight is looked at, from the first one of each level on, whatever steps
    /// the frames: the start of a level is over before anything else gets a turn.
    void LaunchWatching() {
        Launch();
        _watching = Engine::Current().OnPhase(FramePhase::EndOfFrame, [this] {
            if (game_view::IsFighting()) {
                sight.Look();
            }
        });
        ReachBattle();
    }

    void Watch(float seconds) { RunFor(seconds); }

    void ExpectClearView(std::string_view when) {
        SCOPED_TRACE(when);
        EXPECT_GT(sight.frames, 30);
        EXPECT_LE(sight.chestHidden, sight.frames / 100) << testing::PrintToString(sight);
        EXPECT_EQ(sight.lensInside, 0) << testing::PrintToString(sight);
        EXPECT_EQ(sight.lensInHero, 0) << testing::PrintToString(sight);
        sight = {};
    }

    Sight sight;

private:
    Subscription _watching;
};

TEST_F(CameraSightTest, TheLensStaysOutOfTheHeroAtEveryLevelsStartTheFirstSwingAndARetry) {
    LaunchWatching();
    Watch(1.0f);
    ExpectClearView("the first level's start");

    Engine::Get<Input>().SendKey(Key::Space, true);
    Watch(2.5f);
    Engine::Get<Input>().SendKey(Key::Space, false);
    Watch(2.0f);
    ExpectClearView("the first swing");

    for (const char* level :
         {"the second level's start", "the third level's start", "the fourth level's start"}) {
        KillAllEnemies();
        sight = {};
        ReachBattle();
        Watch(1.5f);
        ExpectClearView(level);
    }

    KillHero();
    sight = {};
    Tap("Retry");
    ReachBattle();
    Watch(1.5f);
    ExpectClearView("a retry");
}

TEST_F(CameraSightTest, EveryStrandOfASwingRunsFromTheHerosHandToSomethingSolid) {
    LaunchToBattle();
    const Subscription seen = Engine::Current().Watch();
    const auto& spawner = dynamic_cast<const MathWebSpawner&>(game_view::Resolve<IWebSpawner>());
    IUnitAnimator& animator = Hero()->Animator();
    const std::array hands{animator.GetBone(HumanoidBone::LeftHand),
                           animator.GetBone(HumanoidBone::RightHand)};
    const QueryFilter anything(QueryFilter().layers, Triggers::Ignore);
    int strandFrames = 0;
    // From the perch and along the street, swing after swing, with a pause between.
    Engine::Get<Input>().SendKey(Key::W, true);
    for (int frame = 0; frame < 60 * 12; ++frame) {
        Engine::Get<Input>().SendKey(Key::Space, frame % 100 < 70);
        Step();
        for (const Handle<MathWeb>& web : spawner.Webs()) {
            const std::vector<Vec3>& points = web->Line->points;
            if (points.size() < 2) {
                continue;
            }
            ++strandFrames;
            const float fromHand = std::min(Distance(points.front(), hands[0]->Position()),
                                            Distance(points.front(), hands[1]->Position()));
            ASSERT_LT(fromHand, 0.3f) << frame;
            if (web->State() != WebState::Spawn) {
                const Vec3 tip = points.back();
                const float reach = web->WebCone->Height() + 0.5f;
                ASSERT_FALSE(Physics::OverlapSphere(tip, reach, anything).empty())
                    << "A strand ends in the air at " << testing::PrintToString(tip) << " in frame "
                    << frame;
            }
        }
    }
    Engine::Get<Input>().SendKey(Key::W, false);
    EXPECT_GT(strandFrames, 120);
}

} // namespace
} // namespace korvath
