#include "drive/drive_options.h"
#include "drive/save_preparation.h"
#include "engine/assets/image_data.h"
#include "engine/canvas/canvas_element.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/scene/world.h"
#include "levels/enemies/brain/bots_brain.h"
#include "play/plazas.h"
#include "play/whole_game.h"
#include "presentation/cameras/camera_manager.h"
#include "support/engine/picture_difference.h"
#include "ui/views/battle/indicators_popup.h"
#include "units/unit.h"

namespace korvath {
namespace {

using game_view::Hero;
using game_view::Resolve;

/// The hero at the edge of a plaza, well inside the fight's reach, looking out of it along every
/// bearing, the enemies standing where they are. Wherever none of them is in the picture, the
/// fight's marker is, to say which way they are: its drawing changes the picture.
class MarkerNearTheFightTest : public WholeGameTest, public testing::WithParamInterface<Plaza> {
protected:
    static constexpr PixelSize PictureSize{640, 360};

    static bool IsAnyEnemyInView() {
        const Camera& lens = *Camera::Main();
        return std::ranges::any_of(game_view::LivingEnemies(), [&](const Handle<IUnit>& enemy) {
            const Vec3 at = lens.WorldToViewportPoint(enemy->Position() + axis::Up * 1.2f);
            return at.z > 0.0f && at.x > 0.0f && at.x < 1.0f && at.y > 0.0f && at.y < 1.0f;
        });
    }

    /// Pixels that the fight's marker changes in the picture drawn now.
    static int PixelsOfTheMarker(Display& display) {
        Handle<IndicatorView> marker;
        for (const Handle<IndicatorView>& each : World::Current().FindAll<IndicatorView>()) {
            if (each->LeadsToTheFight() && each->Object().IsActiveInHierarchy()) {
                marker = each;
            }
        }
        if (!marker) {
            return 0;
        }
        CanvasGroup& group = *marker->Object().Get<CanvasGroup>();
        const ImageData with = display.Screenshot();
        const float alpha = std::exchange(group.alpha, 0.0f);
        const ImageData without = display.Screenshot();
        group.alpha = alpha;
        return ChangedPixels(with, without, 60);
    }

    /// Where he can stand on the plaza's floor, that far out from its middle, or nothing.
    static std::optional<Vec3> StandingPlace(Vec3 middle, Vec3 out, float away) {
        const Vec3 feet = middle + out * away;
        const auto floor =
            Physics::Raycast({feet + axis::Up * 0.6f, axis::Down}, 1.2f, SolidScenery());
        const bool hasRoom =
            floor && floor->normal.y > 0.9f &&
            Physics::OverlapSphere(floor->point + axis::Up * 0.9f, 0.35f, SolidScenery()).empty();
        return hasRoom ? std::optional(floor->point) : std::nullopt;
    }
};

TEST_P(MarkerNearTheFightTest, WithNoEnemyInThePictureTheFightsMarkerIsInIt) {
    ASSERT_NO_FATAL_FAILURE(
        LaunchIntoFight(DriveOptions{.hero = "Vornik", .level = GetParam().level}));
    RunFor(1.0f);
    JumpOffThePerch();
    Resolve<IBotsBrainProvider>().Current().SetPlay(false);
    Display display(WindowSettings{.size = PictureSize, .offscreen = true});
    IThirdPersonCamera& camera = *Resolve<ICameraManager>().PlayerCamera();

    const Vec3 middle = game_view::MissionPosition();
    int looked = 0;
    std::vector<std::string> unmarked;
    for (float bearing = 0.0f; bearing < 360.0f; bearing += 45.0f) {
        const Vec3 out = Euler(0.0f, bearing, 0.0f) * axis::Forward;
        // Within the 22 m inside which the marker used to vanish, with the plaza behind him.
        for (const float away : {10.0f, 18.0f}) {
            const std::optional<Vec3> feet = StandingPlace(middle, out, away);
            if (!feet) {
                continue;
            }
            Hero()->Transform().SetPositionAndRotation(*feet, LookRotation(out));
            camera.SetAxisRotations({SignedAngle(axis::Forward, out, axis::Up), 0.3f});
            RunFor(0.5f);
            if (IsAnyEnemyInView()) {
                continue;
            }
            ++looked;
            if (const int pixels = PixelsOfTheMarker(display); pixels < 200) {
                unmarked.push_back(fmt::format("{} m out at {} degrees: {} pixels of the marker",
                                               away, bearing, pixels));
            }
        }
    }
    std::cout << GetParam().missionPoint << ": " << looked
              << " places with no enemy in the picture\n";
    EXPECT_GE(looked, 4) << "too few places with the fight out of the picture";
    EXPECT_THAT(unmarked, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryPlaza, MarkerNearTheFightTest, testing::ValuesIn(Plazas),
                         [](const testing::TestParamInfo<Plaza>& info) {
                             return std::string(info.param.missionPoint);
                         });
// A boss's fight has a marker of its own.
INSTANTIATE_TEST_SUITE_P(ABossFight, MarkerNearTheFightTest, testing::Values(Plaza{"MissionA", 5}));

} // namespace
} // namespace korvath
