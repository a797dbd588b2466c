#include "drive/drive_options.h"
#include "engine/platform/input.h"
#include "levels/enemies/brain/bots_brain.h"
#include "play/camera_drawn_sight.h"
#include "play/whole_game.h"
#include "presentation/cameras/camera_manager.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/unit.h"
#include "units/unit_state/unit_state.h"
#include "units/unit_utils.h"

namespace korvath {
namespace {

using game_view::Hero;

/// Each hero's finisher, pressed with R in the plaza's middle with the lens behind him as the
/// game leaves it: its leap and its landing stay in the picture.
class FinisherFramingTest : public WholeGameTest {
protected:
    /// The fight's enemies round his front: three in a crowd at arm's length, or one 3 m ahead
    /// with the rest behind it. They are kept alive for the next try.
    static void StandThem(Vec3 middle, bool isCrowd) {
        const UnitList enemies = game_view::LivingEnemies();
        for (std::size_t index = 0; index < enemies.size(); ++index) {
            UnitUtils::MadeInvulnerable(*enemies[index]);
            const Vec3 aside = Euler(0.0f, -40.0f + 40.0f * float(index), 0.0f) * axis::Forward;
            const Vec3 place = isCrowd ? (index < 3 ? aside * 1.8f : axis::Forward * 30.0f)
                                       : axis::Forward * (3.0f + 2.0f * float(index));
            enemies[index]->Transform().SetPosition(middle + place);
        }
    }
};

TEST_F(FinisherFramingTest, EachHerosFinisherKeepsHimInThePicture) {
    for (const char* hero : {"Vornik", "Zeffa", "Zubrikan", "Bramor", "Ruxmar", "Thessor"}) {
        ASSERT_NO_FATAL_FAILURE(LaunchIntoFight(DriveOptions{.hero = hero, .allSkills = true}));
        RunFor(1.0f);
        JumpOffThePerch();
        game_view::Resolve<IBotsBrainProvider>().Current().SetPlay(false);
        UnitUtils::MadeInvulnerable(*Hero());
        const Vec3 middle = game_view::MissionPosition();
        IThirdPersonCamera& camera = *game_view::Resolve<ICameraManager>().PlayerCamera();
        DrawnSight drawn;
        for (const bool isCrowd : {true, false}) {
            const std::string route = fmt::format("{}_{}", hero, isCrowd ? "crowd" : "3m");
            for (const Handle<IActiveSkill>& skill :
                 Hero()->CombatManager().ActiveSkills().AllSkills()) {
                skill->Reset();
            }
            for (int frame = 0; frame < 40; ++frame) {
                camera.SetAxisRotations({0.0f, 0.5f});
                Hero()->Transform().SetPositionAndRotation(middle, LookRotation(axis::Forward));
                StandThem(middle, isCrowd);
                Step();
            }
            Hero()->State().ReceiveAttackPower(float(Hero()->State().AttackPowerForUltimate()));
            Step();
            Input& keys = Engine::Get<Input>();
            keys.SendKey(Key::R, true);
            Step(2);
            keys.SendKey(Key::R, false);
            int frames = 0;
            for (; frames < 400 && Hero()->CombatManager().ActiveSkills().ActiveSkill(); ++frames) {
                if (frames % 2 == 0) {
                    drawn.Judge(route, Hero()->Transform().GetAllInChildren<Renderer>());
                }
                Step();
            }
            EXPECT_GT(frames, 30) << route << ": no finisher ran";
            const auto& faults = drawn.routes[route].faults;
            EXPECT_FALSE(faults.contains(DrawnSight::Fault::CutAtTop)) << route;
            EXPECT_FALSE(faults.contains(DrawnSight::Fault::TooTall)) << route;
            RunFor(1.5f);
        }
        // An enemy of the crowd may stand for a moment between the lens and his chest.
        drawn.Expect(0.9f);
    }
}

} // namespace
} // namespace korvath
