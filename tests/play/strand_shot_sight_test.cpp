#include "drive/drive_options.h"
#include "drive/save_preparation.h"
#include "engine/assets/image_data.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/renderer.h"
#include "levels/enemies/brain/bots_brain.h"
#include "metagame/core/content.h"
#include "metagame/models/content_model.h"
#include "metagame/services/game_service.h"
#include "play/plazas.h"
#include "play/whole_game.h"
#include "support/engine/picture_difference.h"
#include "units/contracts/unit_animator.h"
#include "units/unit.h"

namespace korvath {
namespace {

using game_view::Hero;
using game_view::Resolve;

/// The strand shot, once bought, pressed with K at an enemy a few strides ahead: the player must
/// see it land. The wrap that it ties the enemy up in is judged on the drawn picture, by how much
/// of it changes when the wrap is left out.
class StrandShotSightTest : public WholeGameTest {
protected:
    static constexpr PixelSize PictureSize{640, 360};

    void Begin(const char* hero, const char* skill) {
        Launch();
        ASSERT_TRUE(RunUntil([] { return game_view::StateName() == "PreloadedState"; }, 30.0f));
        PrepareSave(DriveOptions{.hero = hero, .level = 1});
        Resolve<IContentModel>().ApplyContent(Resolve<IGameService>().Get(),
                                              SkillContent(SkillId(skill), 1));
        ReachBattle();
        RunFor(1.0f);
        JumpOffThePerch();
        Resolve<IBotsBrainProvider>().Current().SetPlay(false);
    }

    static Vec3 FloorUnder(Vec3 at) {
        const auto hit = Physics::Raycast({at + axis::Up * 3.0f, axis::Down}, 6.0f, SolidScenery());
        return hit ? hit->point : at;
    }

    /// Pixels of the picture drawn now that change when the part is left out.
    static int PixelsOf(Display& display, Renderer& part) {
        const ImageData with = display.Screenshot();
        part.SetEnabled(false);
        const ImageData without = display.Screenshot();
        part.SetEnabled(true);
        return ChangedPixels(with, without, 60);
    }
};

TEST_F(StrandShotSightTest, KAtAnEnemyAFewStridesAwayTiesHimUpInAWrapThatShowsInThePicture) {
    for (const auto& [hero, skill] : {std::pair{"Vornik", "WebShot"}, {"Zeffa", "ZeffaWebShot"}}) {
        Begin(hero, skill);
        ASSERT_FALSE(HasFatalFailure());
        Display display(WindowSettings{.size = PictureSize, .offscreen = true});
        const Vec3 feet = FloorUnder(game_view::MissionPosition() + Vec3(2.0f, 0.0f, 2.0f));
        const UnitList enemies = game_view::LivingEnemies();
        const float distances[] = {1.5f, 3.0f, 5.0f, 8.0f};
        ASSERT_GE(enemies.size(), std::size(distances));
        for (std::size_t index = 0; index < std::size(distances); ++index) {
            SCOPED_TRACE(fmt::format("{} {} m from him", hero, distances[index]));
            Hero()->Transform().SetPosition(feet);
            RunFor(0.7f);
            const Vec3 ahead = Normalized(Horizontal(Camera::Main()->Object().Forward()));
            // Each time another, who is not tied up yet; the rest well behind the lens.
            const Handle<IUnit> target = enemies[index];
            for (const Handle<IUnit>& other : enemies) {
                if (other != target) {
                    other->Transform().SetPosition(FloorUnder(feet - ahead * 15.0f));
                }
            }
            for (int frame = 0; frame < 20; ++frame) {
                Hero()->Transform().SetPositionAndRotation(feet, LookRotation(ahead));
                target->Transform().SetPosition(FloorUnder(feet + ahead * distances[index]));
                Step();
            }

            Input& keys = Engine::Get<Input>();
            keys.SendKey(Key::K, true);
            Step(2);
            keys.SendKey(Key::K, false);
            const AvatarElementContainer* wrap =
                target->Animator().GetElementContainer(AvatarMeshElement::Web);
            ASSERT_TRUE(wrap && wrap->element && wrap->mesh);
            const auto isWrapped = [&] { return wrap->element->IsActiveInHierarchy(); };
            EXPECT_TRUE(RunUntil(isWrapped, 1.0f)) << "the shot did not land within a second";
            if (!isWrapped()) {
                continue;
            }
            // Seen for the while that he stays tied up, not only as it lands.
            int leastSeen = std::numeric_limits<int>::max();
            for (const float wait : {0.2f, 0.8f, 1.0f}) {
                RunFor(wait);
                ASSERT_TRUE(isWrapped());
                leastSeen = std::min(leastSeen, PixelsOf(display, *wrap->mesh));
            }
            std::cout << hero << " at " << distances[index] << " m: the wrap showed in "
                      << leastSeen << " pixels or more\n";
            EXPECT_GT(leastSeen, 150);
        }
    }
}

} // namespace
} // namespace korvath
