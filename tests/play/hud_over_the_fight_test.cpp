#include "engine/assets/image_data.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "levels/enemies/brain/bots_brain.h"
#include "play/whole_game.h"
#include "support/engine/picture_difference.h"

namespace korvath {
namespace {

using game_view::Resolve;

/// A part of an on-screen control, as a ring about its middle: from `inner` to `outer` times its
/// half width.
struct Plate {
    const char* widget;
    float inner;
    float outer;
};

void PrintTo(const Plate& plate, std::ostream* out) {
    *out << plate.widget;
}

class HudOverTheFightTest : public WholeGameTest, public testing::WithParamInterface<Plate> {};

/// An enemy stands in the fight where the control lies over him on the screen: drawn over the
/// world, the control hides him, rather than letting him show through as if he lay on it.
TEST_P(HudOverTheFightTest, AnEnemyBehindAControlIsHiddenByIt) {
    const Plate& plate = GetParam();
    LaunchToBattle();
    JumpOffThePerch();
    Resolve<IBotsBrainProvider>().Current().SetPlay(false);
    Display display(WindowSettings{.size = {1280, 720}, .offscreen = true});
    Step(2);

    const Handle<SceneObject> widget = Engine::Get<CanvasSystem>().FindWidget(plate.widget);
    ASSERT_TRUE(widget && widget->IsActiveInHierarchy()) << plate.widget;
    const Rect area = RectTransform::WorldRectOf(*widget);
    const Vec2 middle = area.Center();
    const float half = area.width * 0.5f;

    // His chest on the line from the lens through the control's middle.
    const Camera& camera = *Camera::Main();
    const Ray ray = camera.ScreenPointToRay(middle);
    const auto ground = Physics::Raycast(ray, 100.0f, LayerMask::Of({"Environment", "stage"}));
    ASSERT_TRUE(ground.has_value());
    const float down = std::max(-ray.direction.y, 0.05f);
    const Vec3 chest = ray.origin + ray.direction * (ground->distance - 1.2f / down);
    const Handle<IUnit> enemy = game_view::LivingEnemies().front();
    enemy->Transform().SetPosition(Vec3(chest.x, ground->point.y, chest.z));
    Step();

    const std::vector<Handle<Renderer>> figure = enemy->Transform().GetAllInChildren<Renderer>();
    std::vector<Handle<Canvas>> canvases = World::Current().FindAll<Canvas>();
    const auto draw = [&](bool withHim, bool withTheControls) {
        for (const Handle<Renderer>& part : figure) {
            part->SetEnabled(withHim);
        }
        for (const Handle<Canvas>& canvas : canvases) {
            canvas->SetEnabled(withTheControls);
        }
        ImageData picture = display.Screenshot();
        for (const Handle<Canvas>& canvas : canvases) {
            canvas->SetEnabled(true);
        }
        return picture;
    };
    const ImageData bare = draw(true, false);
    const ImageData bareWithout = draw(false, false);
    const ImageData covered = draw(true, true);
    const ImageData coveredWithout = draw(false, true);

    // Of the change that he makes to the world there, the share that shows through the control.
    double through = 0.0;
    int pixels = 0;
    for (int y = 0; y < 720; ++y) {
        for (int x = 0; x < 1280; ++x) {
            const float off = Length(Vec2(float(x) + 0.5f, 719.5f - float(y)) - middle) / half;
            const int his = ColourDifference(bare, bareWithout, x, y);
            if (off < plate.inner || off > plate.outer || his < 60) {
                continue;
            }
            through +=
                std::min(float(ColourDifference(covered, coveredWithout, x, y)) / float(his), 1.0f);
            ++pixels;
        }
    }
    ASSERT_GT(pixels, 200) << "He stood elsewhere";
    const float share = float(through / pixels);
    std::cout << plate.widget << ": " << pixels << " pixels of him behind it, " << share * 100.0f
              << "% of him showing through\n";
    EXPECT_LT(share, 0.12f);
}

INSTANTIATE_TEST_SUITE_P(TheButtonsAndTheStick, HudOverTheFightTest,
                         testing::Values(Plate{"UltimateButton", 0.0f, 0.8f},
                                         Plate{"EvadeButton", 0.0f, 0.8f},
                                         Plate{"StickBase", 0.55f, 0.9f}),
                         [](const testing::TestParamInfo<Plate>& info) {
                             return std::string(info.param.widget);
                         });

} // namespace
} // namespace korvath
