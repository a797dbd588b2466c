#include "engine/camera/camera_stages.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "play/camera_drawn_sight.h"
#include "play/whole_game.h"
#include "presentation/cameras/camera_manager.h"
#include "support/game/frame_strip.h"
#include "units/contracts/unit_animator.h"
#include "units/unit.h"
#include "units/unit_state/unit_state.h"

namespace korvath {
namespace {

using game_view::Hero;

QueryFilter Solid() {
    return QueryFilter(LayerMask::Of({"Environment", "stage", "DestroyableObject"}),
                       Triggers::Ignore);
}

/// How the lens moves about the hero, frame by frame, in the tight spots of the city: where the
/// walls of a plaza's corner close in on both sides, or a swing carries him past a building's
/// corner.
struct LensPath {
    int frames = 0;
    int chestHidden = 0;
    int lensInside = 0;
    /// Frames in which the lens went through something solid on its way from the frame before.
    int cuts = 0;
    float steepest = -90.0f;
    std::optional<Vec3> last;

    void Look() {
        const Handle<IUnit> hero = Hero();
        if (!hero || !hero->IsActive()) {
            return;
        }
        const Vec3 lens = Camera::Main()->Object().Position();
        const Vec3 chest = hero->Animator().GetBone(HumanoidBone::Chest)->Position();
        ++frames;
        // Whatever the lens can meet counts, however thin: a post that hides his chest hides it.
        chestHidden += Physics::Linecast(lens, chest, Solid()) ? 1 : 0;
        lensInside += Physics::OverlapSphere(lens, 0.05f, Solid()).empty() ? 0 : 1;
        if (last && Distance(*last, lens) > 1e-3f && Physics::Linecast(*last, lens, Solid())) {
            ++cuts;
        }
        steepest = std::max(steepest, PitchBelowHorizon(Camera::Main()->Object().Forward()));
        last = lens;
    }
};

void PrintTo(const LensPath& path, std::ostream* out) {
    *out << path.frames << " frames, chest hidden in " << path.chestHidden
         << ", lens inside a collider in " << path.lensInside << ", through one in " << path.cuts
         << ", " << path.steepest << " degrees down at most";
}

class TightSpotsTest : public WholeGameTest {
protected:
    void SetUp() override {
        WholeGameTest::SetUp();
        Launch();
        _watching = Engine::Current().OnPhase(FramePhase::EndOfFrame, [this] {
            if (game_view::IsFighting()) {
                path.Look();
                if (drawn && Hero()) {
                    drawn->Look("corner", Hero()->Transform().GetAllInChildren<Renderer>());
                }
            }
        });
        ReachBattle();
        JumpOffThePerch();
        path = {};
    }

    void ExpectClearView() {
        std::cout << testing::PrintToString(path) << "\n";
        EXPECT_GT(path.frames, 300);
        EXPECT_LE(path.chestHidden, path.frames / 100) << testing::PrintToString(path);
        EXPECT_EQ(path.lensInside, 0) << testing::PrintToString(path);
        EXPECT_EQ(path.cuts, 0) << testing::PrintToString(path);
    }

    /// Turns the camera's heading by `degrees`, or towards `direction` by at most `most`, as a
    /// drag does.
    static void TurnCameraBy(float degrees) {
        IThirdPersonCamera& camera = *game_view::Resolve<ICameraManager>().PlayerCamera();
        camera.SetAxisRotations(camera.AxisRotations() + Vec2(degrees, 0.0f));
    }
    static void TurnCamera(Vec3 direction, float most) {
        const Vec2 axes = game_view::Resolve<ICameraManager>().PlayerCamera()->AxisRotations();
        const float wanted = SignedAngle(axis::Forward, Horizontal(direction), axis::Up);
        TurnCameraBy(Clamp(DeltaAngle(axes.x, wanted), -most, most));
    }

    static std::optional<RaycastHit> WallFrom(Vec3 from, Vec3 direction, float reach) {
        const auto hit = Physics::Raycast({from, direction}, reach, LayerMask::Of({"Environment"}));
        return hit && std::abs(hit->normal.y) < 0.1f ? hit : std::nullopt;
    }

    struct Corner {
        Vec3 feet;
        Vec3 out; ///< Into the plaza, between the two walls' normals.
    };

    /// An inner corner of the plaza: a wall seen from its middle, and the one that meets it.
    static std::optional<Corner> PlazaCorner() {
        const Vec3 middle = game_view::MissionPosition() + axis::Up;
        for (float angle = 0.0f; angle < 360.0f; angle += 22.5f) {
            const auto first = WallFrom(middle, Euler(0.0f, angle, 0.0f) * axis::Forward, 60.0f);
            if (!first) {
                continue;
            }
            const Vec3 one = Normalized(Horizontal(first->normal));
            const Vec3 along = Cross(axis::Up, one);
            for (const Vec3& side : {along, -along}) {
                const auto second = WallFrom(first->point + one * 0.5f, side, 40.0f);
                if (!second) {
                    continue;
                }
                const Vec3 other = Normalized(Horizontal(second->normal));
                if (std::abs(Dot(other, one)) < 0.2f) {
                    const Vec3 feet = second->point + other * 1.2f + one * 0.7f;
                    return Corner{{feet.x, game_view::MissionPosition().y, feet.z},
                                  Normalized(one + other)};
                }
            }
        }
        return std::nullopt;
    }

    LensPath path;
    /// What the player sees of him in the picture, where a test draws it.
    std::optional<DrawnSight> drawn;

private:
    Subscription _watching;
};

TEST_F(TightSpotsTest, AFightInAPlazasCornerWithTheCameraDraggedRoundKeepsTheHeroInSight) {
    const std::optional<Corner> corner = PlazaCorner();
    ASSERT_TRUE(corner);
    Hero()->Transform().SetPositionAndRotation(corner->feet, LookRotation(corner->out));
    RunFor(0.1f);
    path = {};
    drawn.emplace();
    FrameStrip strip("corner_fight");
    Input& input = Engine::Get<Input>();
    // Six seconds looking out over the plaza, then six more with the camera dragged right round
    // him, into both walls, as the enemies come.
    for (int step = 0; step < 60 * 12; ++step) {
        if (step < 60 * 6) {
            TurnCamera(corner->out, 3.0f);
        } else {
            TurnCameraBy(1.0f);
        }
        // His blows carry him out into the plaza; a player who wants to fight there steps back.
        if (step % 30 == 0 && Distance(Hero()->Position(), corner->feet) > 0.8f &&
            Hero()->State().IsOnGround()) {
            Hero()->Transform().SetPosition(corner->feet);
        }
        input.SendKey(Key::J, step % 20 < 3);
        Step();
        if (step == 60 * 6 - 1) {
            // With the walls leaving no room behind him, the lens keeps its distance up the walls
            // and looks down on him, but not straight down.
            std::cout << "looking out, " << path.steepest << " degrees down at most\n";
            EXPECT_LE(path.steepest, 72.0f);
        }
        if (step % 60 == 0) {
            strip.Take();
        }
    }
    input.SendKey(Key::J, false);
    ExpectClearView();
    drawn->Expect(0.97f);
}

TEST_F(TightSpotsTest, SwingsThatTurnAtRandomPastTheBuildingsCornersNeverTakeTheLensThroughThem) {
    Input& input = Engine::Get<Input>();
    FrameStrip strip("swing_corners");
    Random random(11);
    Vec3 way = axis::Forward;
    for (int step = 0; step < 60 * 40; ++step) {
        if (step % 90 == 0) {
            way = Euler(0.0f, random.Range(-120.0f, 120.0f), 0.0f) * way;
        }
        TurnCamera(way, 4.0f);
        Push(way);
        input.SendKey(Key::Space, step % 90 < 70);
        Step();
        if (step % 200 == 0) {
            strip.Take();
        }
    }
    Push({});
    input.SendKey(Key::Space, false);
    ExpectClearView();
}

} // namespace
} // namespace korvath
